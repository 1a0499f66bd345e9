#include <gtest/gtest.h>

#include <algorithm>

#include "CommandLine.h"
#include "app/FurrowProcess.h"

namespace furrow::apptest {
namespace {

using test::ScratchDir;

TEST(CommandLine, HelpPrintsTheUsageAndVersionTheVersionWithTheLicence) {
    ScratchDir dir;
    for (const char* help : {"--help", "-h"}) {
        FurrowRun run = RunFurrow({help}, dir);
        EXPECT_EQ(run.status, 0) << help;
        for (const char* word : {"furrow script FILE...", "furrow validate", "furrow autoplay [--level N]",
                                 "furrow replay FILE", "--record FILE", "furrow --help | --version", "--data-dir DIR",
                                 "--seed N", "--offline", "--feed URL", "`--name=value`; `--` ends them"})
            EXPECT_NE(run.out.find(word), std::string::npos) << help << ": " << word;
    }
    FurrowRun run = RunFurrow({"--version"}, dir);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "furrow " FURROW_VERSION "\nCopyright (c) 2027 The Furrow developers\n"
                       "Licence MIT: free to use, change and share; there is no warranty.\n");
}

// A value follows its option as the next word or after "="; "--" makes every later word a
// command or an argument, even one that looks like an option.
TEST(CommandLine, TakesGnuOptionSyntax) {
    const struct {
        std::vector<std::string> args;
        std::string command;
        std::vector<std::string> arguments;
        std::optional<std::filesystem::path> dataDir;
        std::optional<int> level;
        bool offline;
    } cases[] = {
        {{"--data-dir=/d", "autoplay", "--level=3"}, "autoplay", {}, "/d", 3, false},
        {{"autoplay", "--data-dir", "/d", "--level", "3"}, "autoplay", {}, "/d", 3, false},
        {{"--data-dir=a=b", "--offline"}, "", {}, "a=b", std::nullopt, true},
        // With "=" the value is taken as written, however it starts.
        {{"--data-dir=--offline"}, "", {}, "--offline", std::nullopt, false},
        {{"script", "--", "--offline", "-", "--level=2"}, "script", {"--offline", "-", "--level=2"}, std::nullopt,
         std::nullopt, false},
        {{"--offline", "--", "--"}, "--", {}, std::nullopt, std::nullopt, true},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& a : c.args) shown += " " + a;
        SCOPED_TRACE("furrow" + shown);
        std::string error;
        std::optional<CommandLine> line = ParseCommandLine(c.args, error);
        ASSERT_TRUE(line) << error;
        EXPECT_EQ(line->command, c.command);
        EXPECT_EQ(line->arguments, c.arguments);
        EXPECT_EQ(line->host.dataDir, c.dataDir);
        EXPECT_EQ(line->level, c.level);
        EXPECT_EQ(line->host.offline, c.offline);
    }
}

TEST(CommandLine, TheWindowsSizeIsWxHNoSmallerThanItsFloor) {
    const struct {
        std::vector<std::string> args;
        std::optional<int> width, height;
        bool fullscreen;
        const char* error;
    } cases[] = {
        {{"--window", "1920x1080"}, 1920, 1080, false, ""},
        {{"--window=960x540", "--fullscreen"}, 960, 540, true, ""},
        {{"--fullscreen"}, std::nullopt, std::nullopt, true, ""},
        {{"--window", "800x600"}, std::nullopt, std::nullopt, false, "--window needs a size WxH of at least 960x540"},
        {{"--window", "1280"}, std::nullopt, std::nullopt, false, "--window needs a size WxH"},
        {{"--window", "x720"}, std::nullopt, std::nullopt, false, "--window needs a size WxH"},
        {{"--fullscreen=yes"}, std::nullopt, std::nullopt, false, "--fullscreen takes no value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        std::string error;
        std::optional<CommandLine> line = ParseCommandLine(c.args, error);
        if (*c.error) {
            EXPECT_FALSE(line);
            EXPECT_TRUE(error.starts_with(c.error)) << error;
            continue;
        }
        ASSERT_TRUE(line) << error;
        EXPECT_EQ(line->windowWidth, c.width);
        EXPECT_EQ(line->windowHeight, c.height);
        EXPECT_EQ(line->fullscreen, c.fullscreen);
    }
}

TEST(CommandLine, WithoutACommandTheBotPlaysAndTheStatusSaysWhetherItCompleted) {
    ScratchDir dir;
    // Options without a command word are taken as a bot run. The data directory is the scratch
    // one, so the run starts without stored progress.
    FurrowRun run = RunFurrow({"--level", "3", "--data-dir", dir.path().string()}, dir);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("Level 3 completed"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("level 3: completed in "), std::string::npos) << run.out;

    // No gameplay scene to play: the closing line says so and the status is 1.
    FurrowRun missing = RunFurrow({"autoplay", "--level", "1", "--content", dir.path().string()}, dir);
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.out.find("level 1: not completed (the gameplay scene did not load)"), std::string::npos)
        << missing.out;
}

TEST(CommandLine, ABadCommandLineIsOneLineAndThePointerToHelpOnStderr) {
    ScratchDir dir;
    for (std::vector<std::string> args : {std::vector<std::string>{"dance"}, {"script", "--colour", "x.scn"},
                                          {"script"}, {"script", "--seed"}, {"script", "--seed", "-3", "x.scn"},
                                          {"autoplay", "--level", "0"}, {"autoplay", "--level=10"}, {"replay"}}) {
        FurrowRun run = RunFurrow(args, dir);
        EXPECT_EQ(run.status, 2) << args[0];
        EXPECT_TRUE(run.err.starts_with("furrow: ")) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err;
        EXPECT_TRUE(run.err.ends_with("\nTry 'furrow --help'.\n")) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
}  // namespace furrow::apptest

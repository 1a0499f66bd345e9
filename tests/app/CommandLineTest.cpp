#include <gtest/gtest.h>

#include "app/FurrowProcess.h"

namespace furrow::apptest {
namespace {

using test::ScratchDir;

TEST(CommandLine, HelpPrintsTheUsageAndVersionTheVersion) {
    ScratchDir dir;
    for (const char* help : {"--help", "-h"}) {
        FurrowRun run = RunFurrow({help}, dir);
        EXPECT_EQ(run.status, 0) << help;
        for (const char* word : {"furrow script FILE...", "furrow validate", "furrow autoplay [--level N]",
                                 "furrow replay FILE", "--record FILE", "furrow --help | --version", "--data-dir DIR", "--seed N", "--offline", "--feed URL"})
            EXPECT_NE(run.out.find(word), std::string::npos) << help << ": " << word;
    }
    FurrowRun run = RunFurrow({"--version"}, dir);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "furrow " FURROW_VERSION "\n");
}

TEST(CommandLine, WithoutACommandTheBotPlaysAndTheStatusSaysWhetherItCompleted) {
    ScratchDir dir;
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

TEST(CommandLine, RejectsUnknownCommandsAndOptionsWithTheUsageOnStderr) {
    ScratchDir dir;
    for (std::vector<std::string> args : {std::vector<std::string>{"dance"}, {"script", "--colour", "x.scn"},
                                          {"script"}, {"script", "--seed"}, {"script", "--seed", "-3", "x.scn"},
                                          {"autoplay", "--level", "0"}, {"autoplay", "--level", "10"}}) {
        FurrowRun run = RunFurrow(args, dir);
        EXPECT_EQ(run.status, 2) << args[0];
        EXPECT_NE(run.err.find("furrow script FILE..."), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
}  // namespace furrow::apptest

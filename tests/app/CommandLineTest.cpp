#include <gtest/gtest.h>

#include "app/FurrowProcess.h"

namespace furrow::apptest {
namespace {

TEST(CommandLine, HelpPrintsTheUsageAndVersionTheVersion) {
    ScratchDir dir;
    for (const char* help : {"--help", "-h"}) {
        FurrowRun run = RunFurrow({help}, dir);
        EXPECT_EQ(run.status, 0) << help;
        for (const char* word : {"furrow script FILE...", "furrow validate", "furrow autoplay [--level N]",
                                 "furrow --help | --version", "--data-dir DIR", "--seed N", "--offline", "--feed URL"})
            EXPECT_NE(run.out.find(word), std::string::npos) << help << ": " << word;
    }
    FurrowRun run = RunFurrow({"--version"}, dir);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "furrow " FURROW_VERSION "\n");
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

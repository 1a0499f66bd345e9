// Bad command lines given to the real executable: status 2, nothing on stdout, the error line on
// stderr and the pointer to --help after it.
#include <gtest/gtest.h>

#include "app/FurrowProcess.h"

namespace furrow::apptest {
namespace {

using test::ScratchDir;

TEST(BadArguments, EachIsRefusedWithItsOwnLineBeforeAnythingStarts) {
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"dance"}, "unknown command dance"},
        {{"autoplay", "--colour"}, "unknown option --colour"},
        {{"autoplay", "--level"}, "--level needs a value"},
        {{"autoplay", "--level", "0"}, "--level needs a level from 1 to 9, got \"0\""},
        {{"autoplay", "--level", "10"}, "--level needs a level from 1 to 9, got \"10\""},
        {{"autoplay", "--level", "-1"}, "--level needs a level from 1 to 9, got \"-1\""},
        {{"autoplay", "--level", "abc"}, "--level needs a whole number, got \"abc\""},
        {{"autoplay", "--level", "3x"}, "--level needs a whole number, got \"3x\""},
        {{"autoplay", "--level", "99999999999999999999"}, "--level needs a whole number, got \"99999999999999999999\""},
        {{"autoplay", "--seed", "abc"}, "--seed needs a whole number, got \"abc\""},
        {{"autoplay", "--seed", "-3"}, "--seed needs a whole number, got \"-3\""},
        {{"autoplay", "--seed", "4294967296"}, "--seed needs a whole number, got \"4294967296\""},
        {{"--after", "nan"}, "--after needs a number of seconds, got \"nan\""},
        {{"--after", "1e300"}, "--after needs a number of seconds, got \"1e300\""},
        // An option where a value should be is a missing value, not a directory named "--offline".
        {{"autoplay", "--data-dir", "--offline", "--level", "1"}, "--data-dir needs a value"},
        {{"autoplay", "--data-dir", "", "--level", "1"}, "--data-dir needs a value"},
        {{"autoplay", "--level", "1", "--feed"}, "--feed needs a value"},
        {{"script"}, "script needs at least one FILE"},
        {{"autoplay", "--level="}, "--level needs a value"},
        {{"autoplay", "--level=x"}, "--level needs a whole number, got \"x\""},
        {{"autoplay", "--data-dir="}, "--data-dir needs a value"},
        {{"autoplay", "--offline=yes"}, "--offline takes no value"},
        {{"autoplay", "--colour=red"}, "unknown option --colour=red"},
        {{"autoplay", "-x"}, "unknown option -x"},
        // What would be ignored without a word: a stray argument, an option given twice or one
        // of another command.
        {{"autoplay", "extra", "args"}, "autoplay takes no arguments, got \"extra\""},
        {{"replay", "a.rec", "b.rec"}, "replay takes one FILE, got \"b.rec\" as well"},
        {{"autoplay", "--level", "3", "--level", "4"}, "--level is given twice"},
        {{"autoplay", "--offline", "--offline"}, "--offline is given twice"},
        {{"validate", "--level", "3"}, "--level is not an option of validate"},
        {{"script", "a.scn", "--level", "3"}, "--level is not an option of script"},
        {{"autoplay", "--state"}, "--state is not an option of autoplay"},
        {{"autoplay", "--record", "x.rec"}, "--record is not an option of autoplay"},
        {{"--state"}, "--state belongs to a command; play takes only window and common options"},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& a : c.args) shown += " '" + a + "'";
        SCOPED_TRACE("furrow" + shown);
        ScratchDir dir;
        FurrowRun run = RunFurrow(c.args, dir);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, std::string("furrow: ") + c.error + "\nTry 'furrow --help'.\n");
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "--offline"));
    }
}

}  // namespace
}  // namespace furrow::apptest

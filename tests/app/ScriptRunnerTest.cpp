#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/FurrowProcess.h"

namespace furrow::apptest {
namespace {

using test::ScratchDir;

// A field with two zones, a disabled zone, an inactive one and a marker, plus a few widgets.
constexpr const char* kField = R"({"name": "Field", "objects": [
  {"name": "Mover", "components": [{"type": "BoxCollider"}]},
  {"name": "A", "tag": "Zone", "position": [10, 0, 0], "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}}]},
  {"name": "Off", "tag": "Zone", "active": false, "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}}]},
  {"name": "B", "tag": "Zone", "position": [20, 0, 0], "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}}]},
  {"name": "Post", "tag": "Zone"},
  {"name": "Sign", "components": [{"type": "Text", "fields": {"text": "A"}}, {"type": "Slider"}]}
]})";

struct Case {
    const char* name;
    const char* script;
    int status;
    const char* message;  // the whole line written to stderr for the script
};

// GoogleTest finds this by argument-dependent lookup, so it has to sit in Case's namespace;
// without it a parameter is printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ScriptRunner : public ::testing::TestWithParam<Case> {};

TEST_P(ScriptRunner, EndsWithTheStatusAndTheLocatedMessage) {
    ScratchDir dir;
    dir.Write("field.json", kField);
    std::filesystem::create_directory(dir.path() / "folder.json");
    dir.Write("s.scn", std::string("load field.json\n") + GetParam().script);
    FurrowRun run = RunFurrow({"script", "s.scn"}, dir);
    EXPECT_EQ(run.status, GetParam().status) << run.err;
    // A newline added before the error text and after the message makes the match cover a whole
    // line, even the first one, while other lines may surround it.
    EXPECT_NE(("\n" + run.err).find(std::string("\ns.scn:") + GetParam().message + "\n"), std::string::npos)
        << "stderr:\n" << run.err;
    EXPECT_EQ(run.out.find("passed"), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptRunner,
    ::testing::Values(
        // The first failed expectation ends the run: the bad command after it is never read.
        Case{"FailedExpectation", "expect scene Elsewhere\ndance\n", 1, "2: expected scene Elsewhere got Field"},
        Case{"FailedText", "# comment\n\nexpect text /Sign \"B b\"\n", 1, "4: expected /Sign text \"B b\" got \"A\""},
        Case{"FailedEvent", "expect event level_start\n", 1, "2: expected event level_start got no events"},
        Case{"FailedActive", "expect active /Sign no\n", 1, "2: expected /Sign active no got yes"},
        Case{"UnknownCommand", "dance\n", 2, "2: unknown command `dance`"},
        Case{"UnknownExpectation", "expect colour red\n", 2, "2: unknown command `expect colour`"},
        Case{"UnresolvedPath", "expect active /Nobody yes\n", 2, "2: no root object `Nobody` in the loaded scenes"},
        Case{"UnresolvedChild", "expect active /Sign/#0 yes\n", 2, "2: /Sign has 0 children, no #0"},
        Case{"UnresolvedTag", "touch /Mover tag:Cow\n", 2, "2: no active object tagged `Cow`"},
        Case{"UnresolvedType", "press @Combine\n", 2, "2: unknown component type `Combine`"},
        Case{"TooFewArguments", "wait\n", 2, "2: wrong number of arguments (0): usage is `wait SECONDS`"},
        Case{"TooManyArguments", "prefs int coin 1 2\n", 2, "2: wrong number of arguments (3): usage is `prefs int KEY N`"},
        Case{"OperationArity", "call Slider.SetValue\n", 2, "2: Slider.SetValue takes 1 argument(s), got 0"},
        Case{"BadNumber", "frames soon\n", 2, "2: expected a number, got \"soon\""},
        Case{"UnclosedQuote", "print \"abc\n", 2, "2: unclosed quote"},
        Case{"NoButton", "press /Sign\n", 2, "2: /Sign has no Button"},
        Case{"BadScene", "load missing.json\n", 2, "2: no scene file missing.json"},
        Case{"SceneIsADirectory", "load folder.json\n", 2,
             "2: cannot load scene folder.json ([scene] folder.json: cannot be read: a directory, not a file)"},
        Case{"WaitBeyondItsLimit", "wait 3600.01\n", 2, "2: wait runs at most 3600 seconds at a time"},
        Case{"WaitForEver", "wait 1e300\n", 2, "2: wait runs at most 3600 seconds at a time"},
        Case{"FramesBeyondTheirLimit", "frames 216001\n", 2, "2: frames runs at most 216000 frames at a time"},
        Case{"FramesForEver", "frames 2147483647\n", 2, "2: frames runs at most 216000 frames at a time"},
        Case{"FloatBeyondItsRange", "set /Sign Slider.maxValue 3.5e38\n", 2,
             "2: Slider.maxValue: 3.5e+38 is outside the range of a float"},
        Case{"FloatNotFinite", "set /Sign Slider.maxValue inf\n", 2, "2: Slider.maxValue: expected a number, got \"inf\""}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(ScriptRun, PassesWithTheCountOfEveryFileAsItsLastLine) {
    ScratchDir dir;
    dir.Write("field.json", kField);
    dir.Write("a.scn", "load field.json\nexpect scene Field\nexpect text /Sign A\n");
    // After C++ unescaping the script still has a backslash before the inner quote, which its own
    // rules turn into a plain quote. Double spaces survive inside quotes, the # within x#y is
    // text, and a # after a space starts a comment.
    dir.Write("b.scn", "print \"two  words\" and\\\"more x#y # a comment\nexpect timescale 1\n");
    FurrowRun run = RunFurrow({"script", "a.scn", "b.scn"}, dir);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "two  words and\"more x#y\n3 passed, 0 failed\n");
}

TEST(ScriptRun, WaitsAndFramesUpToTheirLimits) {
    ScratchDir dir;
    dir.Write("field.json", kField);
    // Both limits are inclusive, the counterpart of the refused 3600.01 and 216001. At 60 frames a
    // second, 216000 frames are also 3600 seconds.
    dir.Write("s.scn", "load field.json\nwait 3600\nframes 216000\nexpect scene Field\n");
    FurrowRun run = RunFurrow({"script", "s.scn"}, dir);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "1 passed, 0 failed\n");
}

// An operation's parameter that cannot hold the number: logged as any scene error, and the run goes on.
TEST(ScriptRun, RefusesAnArgumentOutsideItsParametersRange) {
    ScratchDir dir;
    dir.Write("field.json", kField);
    // 1e39 does not fit a float. Through call this is a logged error that the next line can
    // expect, unlike set, where a value out of range ends the script with status 2.
    dir.Write("s.scn", "load field.json\ncall /Sign Slider.SetValue 1e39\nexpect log \"bad argument: 1e+39 is out of range\"\n");
    FurrowRun run = RunFurrow({"script", "s.scn"}, dir);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "1 passed, 0 failed\n");
}

// A script is read whole, and only from a regular file within the size limit: a directory no
// longer "passes" with nothing run, and a FIFO does not block (the suite runs under a CTest time-out).
TEST(ScriptLimits, ReadsOnlyRegularFilesWithinTheSizeLimit) {
    constexpr std::size_t kMaxScriptBytes = 1 << 20;
    ScratchDir dir;
    const std::string line = "# a comment line of the largest script\n";
    std::string atLimit;
    while (atLimit.size() + line.size() <= kMaxScriptBytes) atLimit += line;
    // Lines of 39 bytes fit 26886 times into 1048576, leaving 22 bytes, which # characters fill.
    // The filler is itself a comment, so size is the sole reason for beyond.scn, one byte longer,
    // to be refused.
    atLimit += std::string(kMaxScriptBytes - atLimit.size(), '#');
    dir.Write("at.scn", atLimit);
    dir.Write("beyond.scn", atLimit + "#");
    std::filesystem::create_directory(dir.path() / "folder.scn");
    // Fatal on failure, because without the pipe the last row would meet a missing file. Mode 0600
    // lets the owner read it, so permissions are not the reason for the refusal.
    ASSERT_EQ(mkfifo((dir.path() / "pipe.scn").c_str(), 0600), 0);

    FurrowRun at = RunFurrow({"script", "at.scn"}, dir);
    EXPECT_EQ(at.status, 0) << at.err;
    EXPECT_EQ(at.out, "0 passed, 0 failed\n");
    struct Refused {
        const char* file;
        std::string why;
    };
    const Refused refused[] = {
        {"beyond.scn", "larger than the limit of " + std::to_string(kMaxScriptBytes) + " bytes"},
        {"folder.scn", "a directory, not a file"},
        {"pipe.scn", "not a regular file"},
    };
    for (const Refused& r : refused) {
        FurrowRun run = RunFurrow({"script", r.file}, dir);
        EXPECT_EQ(run.status, 2) << r.file;
        EXPECT_EQ(run.err, std::string(r.file) + ": cannot be read: " + r.why + "\n");
        EXPECT_EQ(run.out, "");
    }
}

TEST(ScriptRun, SweepTouchesEveryZoneOnceThenTheFallbacks) {
    ScratchDir dir;
    dir.Write("field.json", kField);
    // A, B (enabled zones), then Post (no collider); the inactive one is never found.
    dir.Write("s.scn", "load field.json\nsweep /Mover Zone\nsweep /Mover Nothing\n");
    // A tag that matches nothing gives a count of 0 and the run goes on, whereas touch with an
    // unknown tag ends it with status 2. Sweeps are not expectations, hence 0 passed.
    FurrowRun run = RunFurrow({"script", "s.scn"}, dir);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "sweep Zone: 3 touched\nsweep Nothing: 0 touched\n0 passed, 0 failed\n");
}

TEST(ScriptRun, KeepsTheStoreInTheDataDirectoryAndAFreshOneWithout) {
    ScratchDir dir;
    dir.Write("write.scn", "prefs int coin 7\n");
    dir.Write("read.scn", "expect pref coin 7\n");
    dir.Write("absent.scn", "expect nopref coin\n");
    std::string data = (dir.path() / "data").string();

    // Written and read by separate runs, so the value has to survive in the data directory. The
    // option is accepted before and after the script's name.
    EXPECT_EQ(RunFurrow({"script", "--data-dir", data, "write.scn"}, dir).status, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "data" / "prefs.sqlite"));
    EXPECT_EQ(RunFurrow({"script", "read.scn", "--data-dir", data}, dir).status, 0);

    // This run sets coin without a data directory, and the next one finds no coin: neither the
    // earlier store nor this run's is picked up.
    EXPECT_EQ(RunFurrow({"script", "write.scn"}, dir).status, 0);
    FurrowRun fresh = RunFurrow({"script", "absent.scn"}, dir);
    EXPECT_EQ(fresh.status, 0) << fresh.err;
}

TEST(ScriptRun, LoadsScenesByNameAndBuildIndexFromTheContentDirectory) {
    ScratchDir dir;
    dir.Write("content/scenes/Consent.json", R"({"name": "Consent", "objects": []})");
    dir.Write("content/scenes/MainMenu.json",
              R"({"name": "MainMenu", "objects": [{"name": "Music", "components": [{"type": "AudioSource"}]}]})");
    dir.Write("content/assets.json", R"({"clips": ["moo"]})");
    // MainMenu is looked up by name and Consent by index 0. The clip moo is declared in
    // assets.json, and nolog checks that playing it left no log line with that word.
    dir.Write("s.scn",
              "load MainMenu\nexpect scene MainMenu\ncall AudioSource.PlayOneShot moo\nexpect nolog moo\n"
              "load 0\nexpect scene Consent\n");
    FurrowRun run = RunFurrow({"script", "--content", (dir.path() / "content").string(), "s.scn"}, dir);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "3 passed, 0 failed\n");
}

}  // namespace
}  // namespace furrow::apptest

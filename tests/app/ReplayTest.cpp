#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "FurrowProcess.h"
#include "GameHost.h"
#include "Recording.h"
#include "StateHash.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "support/ShippedContent.h"

namespace furrow {
namespace {
using apptest::RunFurrow;
using desktop::InputEvent;
using test::ScratchDir;
using Kind = InputEvent::Kind;

RecordedInput Event(Kind kind, KeyCode key = KeyCode::None, std::string text = {}, Vector2 at = {}, int w = 0,
                    int h = 0) {
    RecordedInput input;
    input.event.kind = kind;
    input.event.key = key;
    input.event.text = std::move(text);
    input.event.at = at;
    input.event.width = w;
    input.event.height = h;
    return input;
}

RecordedInput Stick(int stick, Vector2 at) { return {0, InputEvent::StickAt(stick, at)}; }
RecordedInput Moved(Kind kind, float amount) { return {0, InputEvent::Moved(kind, amount)}; }

TEST(RecordingFormat, ReadsBackWhatItWrites) {
    RecordingHeader header;
    header.seed = 4294967295u;
    header.level = 9;
    header.offline = true;
    header.screenWidth = 1920;
    header.screenHeight = 1080;
    header.store = {{"coin", -2147483647 - 1}, {"name with \"quotes\"", std::string("line\nbreak \\ é")}, {"", 0}};
    RecordedInput steps;
    steps.steps = 3600;
    const std::vector<RecordedInput> inputs = {
        Event(Kind::KeyDown, KeyCode::UpArrow), Event(Kind::KeyRepeat, KeyCode::Backspace),
        Event(Kind::KeyUp, KeyCode::E),         Event(Kind::Text, KeyCode::None, "a \"b\" \\ ü"),
        steps,
        // Floats that print long: they must come back bit for bit, or a click may land a pixel off.
        Event(Kind::PointerMove, KeyCode::None, {}, {0.1f, 1e-7f}),
        Event(Kind::PointerPress, KeyCode::None, {}, {640.5f, -3.25f}),
        Event(Kind::PointerRelease, KeyCode::None, {}, {1279.99f, 719.5f}),
        Event(Kind::FocusLost),
        Event(Kind::Resize, KeyCode::None, {}, {}, 800, 600),
        Event(Kind::KeyDown, KeyCode::GamepadStart),
        Event(Kind::KeyUp, KeyCode::Q),
        Stick(1, {-0.3f, 1}),
        Moved(Kind::Look, -12.75f),
        Moved(Kind::Zoom, 0.1f),
    };
    std::string text = FormatHeader(header);
    for (const RecordedInput& input : inputs) text += FormatInput(input) + "\n";
    std::istringstream in(text);
    std::string error;
    auto read = ParseRecording(in, error);
    ASSERT_TRUE(read) << error << "\n" << text;
    EXPECT_EQ(read->header.seed, header.seed);
    EXPECT_EQ(read->header.level, header.level);
    EXPECT_EQ(read->header.offline, header.offline);
    EXPECT_EQ(read->header.screenWidth, 1920);
    EXPECT_EQ(read->header.screenHeight, 1080);
    EXPECT_EQ(read->header.store, header.store);
    ASSERT_EQ(read->inputs.size(), inputs.size());
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const RecordedInput& a = inputs[i];
        const RecordedInput& b = read->inputs[i];
        SCOPED_TRACE(FormatInput(a));
        EXPECT_EQ(b.steps, a.steps);
        EXPECT_EQ(b.event.kind, a.event.kind);
        EXPECT_EQ(b.event.key, a.event.key);
        EXPECT_EQ(b.event.text, a.event.text);
        EXPECT_EQ(b.event.at.x, a.event.at.x);
        EXPECT_EQ(b.event.at.y, a.event.at.y);
        EXPECT_EQ(b.event.width, a.event.width);
        EXPECT_EQ(b.event.height, a.event.height);
        EXPECT_EQ(b.event.stick, a.event.stick);
        EXPECT_EQ(b.event.amount, a.event.amount);
    }
}

TEST(ReplayCommand, RefusesMalformedRecordingsWithTheirLine) {
    ScratchDir dir;
    const std::string head = "furrow-recording 1\nseed 1\nlevel none\noffline no\nscreen 1280 720\nbegin\n";
    struct Case {
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"", "not a furrow recording"},
        {"\x89PNG\r\n", "line 1: not a furrow recording"},
        {"furrow-recording 2\n", "line 1: recording version 2 is not known"},
        {"furrow-recording 1\nseed 1\nscreen 1280 720\n", "the header ends before its \"begin\" line"},
        {"furrow-recording 1\nscreen 1280 720\nbegin\n", "the header gives no seed"},
        {"furrow-recording 1\nseed -1\n", "line 2: seed needs a whole number"},
        {"furrow-recording 1\nlevel 10\n", "line 2: level needs 1 to 9 or none"},
        {"furrow-recording 1\nscreen 0 720\n", "line 2: a screen size needs two whole numbers"},
        {"furrow-recording 1\npref int coin 3000000000\n", "line 2: pref int needs a 32-bit whole number"},
        {"furrow-recording 1\npref string \"name\n", "line 2: a quote is not closed"},
        {head + "step 0\n", "line 7: step needs a count from 1"},
        {head + "step 99999999999999999999\n", "line 7: step needs a count from 1"},
        {head + "down F13\n", "line 7: unknown key \"F13\""},
        {head + "press 10 nan\n", "line 7: press needs a screen position"},
        {head + "move 1e999 5\n", "line 7: move needs a screen position"},
        {head + "click 1 2\n", "line 7: unknown input \"click\""},
        {head + "size 100000 5\n", "line 7: a screen size needs two whole numbers"},
        {head + "stick middle 0 0\n", "line 7: stick needs left or right"},
        {head + "look\n", "line 7: look needs one amount"},
        // Twenty such lines once ran for minutes.
        {head + "step 5184000\nstep 1\n", "line 8: the steps add up to more than 5184000 (a day of game time)"},
        {head + std::string(Recording::kMaxBytes, '#'),
         "bad.rec: cannot be read: larger than the limit of 16777216 bytes"},
    };
    for (const Case& c : cases) {
        dir.Write("bad.rec", c.text);
        auto run = RunFurrow({"replay", "bad.rec"}, dir);
        EXPECT_EQ(run.status, 2) << c.error;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << "expected: " << c.error << "\ngot: " << run.err;
        EXPECT_EQ(run.out.find("state hash"), std::string::npos) << run.out;
    }
    EXPECT_EQ(RunFurrow({"replay", "no-such.rec"}, dir).status, 2);
    ASSERT_EQ(mkfifo((dir.path() / "fifo.rec").c_str(), 0644), 0);
    auto fifo = RunFurrow({"replay", "fifo.rec"}, dir);
    EXPECT_EQ(fifo.status, 2);
    EXPECT_EQ(fifo.err, "furrow: fifo.rec: cannot be read: not a regular file\n");
    EXPECT_EQ(RunFurrow({"replay"}, dir).status, 2);
    // --record belongs to window play.
    auto record = RunFurrow({"--record", "x.rec", "autoplay"}, dir);
    EXPECT_EQ(record.status, 2);
    EXPECT_NE(record.err.find("--record"), std::string::npos) << record.err;
}

// Level 1 played on the keys through the window (tests/window/RecordedPlayTest.cpp made it). When a
// change to the game moves the hash, `furrow replay tests/replays/level1.rec` prints the new one for
// level1.hash; when the recording no longer finishes the level, it is made again (docs/replay.md).
TEST(ReplayCommand, TheRecordedLevelOneCompletesWithItsKnownHash) {
    ScratchDir dir;
    const std::string file = FURROW_TEST_DIR "/replays/level1.rec";
    auto run = RunFurrow({"replay", file, "--state"}, dir);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("pref UnlockedLevelNumber = 2\n"), std::string::npos) << "level 2 was not unlocked";
    EXPECT_NE(run.out.find("pref coin = 200\n"), std::string::npos);
    std::string expected = apptest::ReadAll(FURROW_TEST_DIR "/replays/level1.hash");
    EXPECT_NE(run.out.find(expected), std::string::npos) << "expected " << expected;
    // Every run agrees.
    auto again = RunFurrow({"replay", file}, dir);
    EXPECT_EQ(again.out, expected);
}

// A level started straight away (--level N) has an ad service without the consent scene's panels:
// pausing, which asks for an interstitial behind its notice, writes no error.
TEST(ReplayCommand, PausingInALevelStartedPastTheConsentSceneWritesNoError) {
    ScratchDir dir;
    dir.Write("pause.rec",
              "furrow-recording 1\nseed 1\nlevel 2\noffline no\nscreen 1280 720\nbegin\nstep 120\n"
              "down Escape\nup Escape\nstep 180\n");
    auto run = RunFurrow({"replay", "pause.rec", "--state"}, dir);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("object /GamePlay/Panels/PausePanel active "), std::string::npos) << "it did not pause";
    EXPECT_EQ(run.err.find("error:"), std::string::npos) << run.err;
}

// A replay into a data directory the player names replaces its store with the recording's; the
// store it held is kept beside it first.
TEST(ReplayCommand, TheStoreOfANamedDataDirectoryIsKeptAsideBeforeTheRecordingReplacesIt) {
    ScratchDir dir;
    const std::filesystem::path data = dir.path() / "data";
    {
        PreferenceStore store(data);
        store.SetInt("coin", 777);
        store.Save();
    }
    auto run = RunFurrow({"replay", FURROW_TEST_DIR "/replays/level1.rec", "--data-dir", data.string()}, dir);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(PreferenceStore(data).GetInt("coin"), 200) << "the recording's store and its play";
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(data))
        if (entry.path().filename().string().starts_with("prefs.sqlite.replaced-")) kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(run.err.find("warning: [replay] the store of " + data.string() +
                           " is replaced by the recording's; kept it as " + kept[0].filename().string() + "\n"),
              std::string::npos)
        << run.err;
    const std::filesystem::path reread = dir.path() / "reread";
    std::filesystem::create_directories(reread);
    std::filesystem::copy_file(kept[0], reread / PreferenceStore::fileName);
    EXPECT_EQ(PreferenceStore(reread).GetInt("coin"), 777);
}

// What the hash covers: each change a replay could get wrong moves it; a position's noise below
// half a millimetre does not.
TEST(StateHash, MovesWithTheStoreTheObjectsAndTheirFields) {
    EXPECT_EQ(Fnv1a64(""), 0xcbf29ce484222325ull);
    EXPECT_EQ(Fnv1a64("a"), 0xaf63dc4c8601ec8cull);

    GameHost host(ShippedContent(), HostMode::Scenario);
    Engine& engine = host.engine();
    ASSERT_TRUE(engine.LoadSceneNow("GamePlay"));
    engine.RunFrames(2);
    GameObject* player = engine.activeScene().Find("/GamePlay/Player");
    GameObject* pause = engine.activeScene().Find("/GamePlay/canves/PauseButton");
    ASSERT_TRUE(player && pause && pause->GetComponent<Button>());
    player->transform().SetPosition({2.25f, 0, -7.5f});
    auto nudge = [&](float dx) {
        return [&, dx] { player->transform().SetPosition(player->transform().position() + Vector3{dx, 0, 0}); };
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        bool moves;
    };
    const Case cases[] = {
        {"a stored value", [&] { host.prefs().SetInt("coin", host.prefs().GetInt("coin") + 1); }, true},
        {"a new key", [&] { host.prefs().SetString("replay-test", ""); }, true},
        {"an object hidden", [&] { pause->SetActive(false); }, true},
        {"a field", [&] { pause->GetComponent<Button>()->interactable = false; }, true},
        {"a fifth of a millimetre", nudge(0.0002f), false},
        {"a millimetre", nudge(0.001f), true},
    };
    for (const Case& c : cases) {
        const std::string before = StateHashLine(StateText(engine, host.prefs()));
        c.change();
        EXPECT_EQ(StateHashLine(StateText(engine, host.prefs())) != before, c.moves) << c.what;
    }
}

}  // namespace
}  // namespace furrow

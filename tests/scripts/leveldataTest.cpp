#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/SceneText.h"

#include "platform/Button.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/SceneLoader.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"
#include "scripts/GameManager.h"
#include "scripts/GameTypes.h"
#include "scripts/leveldata.h"

namespace furrow {
namespace {

// The headless clock runs 60 frames a second; one typed code unit takes 3 frames.
constexpr double kFrame = 1.0 / 60;

/// One level's task list beside the gameplay manager: the overlay with the task text and the next
/// button, the truck (hidden at the origin), its marker under a moved and turned parent, an
/// inactive cutscene and three inactive checkpoint markers.
class LevelTasks : public ::testing::Test {
protected:
    // Error lines name fields as the types register them.
    static void SetUpTestSuite() { RegisterGameTypesOnce(); }

    Engine engine;
    GameObject& canvas = Make("Canvas");
    Text& text = *Make("Task", &canvas).AddComponent<Text>();
    Button& next = *Make("Next", &canvas).AddComponent<Button>();
    GameObject& truck = Make("Truck", nullptr, false);
    GameObject& markers = Make("Markers");
    GameObject& marker = Make("KivMarker", &markers);
    GameManager& game = *Make("GameManager").AddComponent<GameManager>();
    GameObject& level = Make("Level");
    GameObject& cutscene = Make("Cutscene", &level, false);
    leveldata& data = *level.AddComponent<leveldata>();

    void SetUp() override {
        Debug::ClearCapture();
        Debug::SetEcho(false);
        // The parent's offset puts the marker's world position far from its local (10, 2, 0), and
        // the two turns about Y add up to 120 degrees. Code that copied the local pose to the
        // truck would therefore fail both the position and the rotation check.
        markers.transform().localPosition = {100, 0, 50};
        markers.transform().SetLocalEulerAngles({0, 90, 0});
        marker.transform().localPosition = {10, 2, 0};
        marker.transform().SetLocalEulerAngles({0, 30, 0});
        game.canves = &canvas;
        game.Truck = &truck;
        data.taskText = &text;
        data.nextButton = &next;
        data.KivVehiclePosition = &marker.transform();
        data.cutscene = &cutscene;
        // Created inactive, so a test can tell whether the first frame reveals one.
        for (int i = 0; i < 3; ++i) data.Checkpoints.push_back(&Make("Checkpoint" + std::to_string(i), &level, false));
    }
    void TearDown() override {
        // The Cutscene tests slow the clock down; without this the scale would carry over into
        // later tests, whose frame counts assume a scale of 1.
        Time::SetTimeScale(1);
        Debug::SetEcho(true);
    }

    /// The level's first frame.
    void Play() { engine.Frame(); }
    /// Runs frames for `seconds` of clock time.
    void Run(double seconds) { engine.RunFrames(std::llround(seconds / kFrame)); }

private:
    // Runs inside the member initialisers above, so it may use engine but no member declared after
    // it. A null parent passes no parent transform to the scene.
    GameObject& Make(const std::string& name, GameObject* parent = nullptr, bool active = true) {
        GameObject& o = engine.activeScene().CreateObject(name, parent ? &parent->transform() : nullptr);
        o.SetActive(active);
        return o;
    }
};

/// Whether shown is the start of message cut at a character boundary (valid UTF-8 when message is).
bool IsWholeCharacterPrefix(const std::string& shown, const std::string& message) {
    // compare() clips the range to the message's length, so a shown text longer than the message
    // already differs here and the index below stays in range.
    if (message.compare(0, shown.size(), shown) != 0) return false;
    // UTF-8 continuation bytes have the form 10xxxxxx. A cut is bad when the next byte is one:
    // 0x9F & 0xC0 is 0x80, so a cut after the cow's 0xF0 fails, while 'b' (0x62) gives 0x40 and
    // passes.
    return shown.size() == message.size() || (static_cast<unsigned char>(message[shown.size()]) & 0xC0) != 0x80;
}

TEST_F(LevelTasks, FirstFrameSetsInstanceTypesWiresTheButtonPlacesTheTruckAndPlaysTheCutscene) {
    data.taskMessages = {"Fill the bucket", "Water the field"};
    data.isShowVillegeVehicleAtStart = true;
    data.isShowcutscene = true;
    ASSERT_GT(Vector3::Distance(marker.transform().position(), marker.transform().localPosition), 50)
        << "the marker's world pose must differ from its local one";
    EXPECT_NE(leveldata::instance, &data) << "set on the first frame, not at creation";

    Play();
    EXPECT_EQ(leveldata::instance, &data);
    EXPECT_TRUE(Debug::CaptureContains("errdfgr"));
    // The first character appears in the same frame that starts the typewriter; the wait comes
    // after it.
    EXPECT_EQ(text.text, "F");
    EXPECT_TRUE(data.IsTyping());
    EXPECT_EQ(next.listenerCount(), 1u);
    EXPECT_TRUE(truck.activeSelf());
    EXPECT_LT(Vector3::Distance(truck.transform().position(), marker.transform().position()), 1e-4f);
    EXPECT_LT(Quaternion::Angle(truck.transform().rotation(), marker.transform().rotation()), 0.01f);
    EXPECT_TRUE(cutscene.activeSelf());
    EXPECT_FALSE(canvas.activeSelf());
    for (GameObject* checkpoint : data.Checkpoints)
        EXPECT_FALSE(checkpoint->activeSelf()) << "markers are the task scripts' to reveal";

    next.Click();  // the overlay is hidden during the cutscene, so no player press
    // No frame runs between the click and these checks: the listener moves the index from 0 to 1
    // and starts the new text within the call, so its first letter is there at once.
    EXPECT_EQ(data.CurrentTaskIndex(), 1) << "the button steps to the next text";
    EXPECT_EQ(text.text, "W");
}

TEST_F(LevelTasks, WithoutStartOptionsTheTruckAndOverlayAreLeftAlone) {
    data.taskMessages = {"Fill the bucket"};
    Play();
    // Ten seconds outlast the cutscene's eight, so a delayed step that touched the truck or the
    // overlay would show up too.
    Run(10);
    EXPECT_FALSE(truck.activeSelf());
    EXPECT_EQ(truck.transform().position(), Vector3::zero());
    EXPECT_FALSE(cutscene.activeSelf());
    EXPECT_TRUE(canvas.activeSelf());
}

// A missing reference ends the first frame at its step: the steps before it stay done, the ones
// after it do not run. A missing task text only ends its typewriter.
struct MissingCase {
    // The field to leave null. It is also looked for in the error line and used as the test's name
    // suffix, so it must be spelled as registered and hold just letters, digits or underscores.
    const char* field;
    bool typed;
    bool wired;
    // Stands for the cutscene and the hidden overlay as well, since those steps follow the truck's
    // and none of the cases stops between them.
    bool truckPlaced;
};

class FirstFrameStops : public LevelTasks, public ::testing::WithParamInterface<MissingCase> {};

// The expected flags trace the order of the first frame: typewriter, button, truck, cutscene.
// Without nextButton the text is typed but neither the listener nor the truck follows; without
// KivVehiclePosition the listener is in place and the truck stays hidden.
TEST_P(FirstFrameStops, AtTheMissingReference) {
    const MissingCase& c = GetParam();
    data.taskMessages = {"Fill the bucket"};
    data.isShowVillegeVehicleAtStart = true;
    data.isShowcutscene = true;
    // A std::string makes the comparisons below compare characters; == between a const char* and a
    // literal would compare addresses.
    std::string field = c.field;
    if (field == "taskText") data.taskText = nullptr;
    if (field == "nextButton") data.nextButton = nullptr;
    if (field == "KivVehiclePosition") data.KivVehiclePosition = nullptr;

    Play();
    EXPECT_TRUE(Debug::CaptureContains("`" + field + "`"));
    EXPECT_EQ(leveldata::instance, &data);
    EXPECT_TRUE(Debug::CaptureContains("errdfgr"));
    // text is the fixture's own object, so it can still be read when data.taskText is null; it
    // then stays empty.
    EXPECT_EQ(text.text, c.typed ? "F" : "");
    EXPECT_EQ(next.listenerCount(), c.wired ? 1u : 0u);
    EXPECT_EQ(truck.activeSelf(), c.truckPlaced);
    EXPECT_EQ(cutscene.activeSelf(), c.truckPlaced) << "the cutscene is the last step";
    EXPECT_EQ(canvas.activeSelf(), !c.truckPlaced);
}

// The last argument names each case after its field, which gives a suffix such as
// AtTheMissingReference/taskText instead of an index.
INSTANTIATE_TEST_SUITE_P(LevelTasks, FirstFrameStops,
                         ::testing::Values(MissingCase{"taskText", false, true, true},
                                           MissingCase{"nextButton", true, false, false},
                                           MissingCase{"KivVehiclePosition", true, true, false}),
                         [](const auto& info) { return std::string(info.param.field); });

TEST_F(LevelTasks, FortyCharactersAreTypedInTwoSecondsOfScaledTime) {
    const std::string message = "Take the bucket to the well and fill it.";
    ASSERT_EQ(message.size(), 40u);
    data.taskMessages = {message};
    Play();

    // Each character shows, then its 0.05 s wait runs: the last one shows at 1.95 s and the
    // typewriter ends after its wait, at 2 s.
    struct Step {
        double at;
        std::size_t shown;
        bool typing;
    };
    // Each step runs just the distance from the one before, so the table must stay in ascending
    // order. At time t, 1 + t / 0.05 characters show: 21 at 1.0 s and 40 at 1.95 s. From 2 frames
    // to 0.05 s is one frame, and the rounding in Run() absorbs the floating-point error of the
    // subtraction.
    double now = 0;
    for (Step s : {Step{0, 1, true}, Step{2 * kFrame, 1, true}, Step{0.05, 2, true}, Step{1.0, 21, true},
                   Step{1.95 - kFrame, 39, true}, Step{1.95, 40, true}, Step{2.0 - kFrame, 40, true},
                   Step{2.0, 40, false}, Step{5.0, 40, false}}) {
        Run(s.at - now);
        now = s.at;
        EXPECT_EQ(text.text, message.substr(0, s.shown)) << "at " << s.at << " s";
        EXPECT_EQ(data.IsTyping(), s.typing) << "at " << s.at << " s";
    }
}

TEST_F(LevelTasks, TypingStepsByUtf16UnitsAndNeverShowsHalfACharacter) {
    // "Çiftlik 🐄": Ç is two bytes but one unit; the cow is four bytes and two units.
    const std::string message = "\xC3\x87iftlik \xF0\x9F\x90\x84";
    const std::string cow = "\xF0\x9F\x90\x84";
    data.taskMessages = {message};
    Play();

    // Both lists are filled before the frame advances, so entry 0 is the state right after Play().
    // byStep[n] is taken at frame 3n, when n + 1 units are due: step 7 has the eight units up to
    // the space, step 8 reaches the first half of the cow, and step 9 completes it.
    std::vector<std::string> byStep;
    std::vector<bool> typing;
    for (int frame = 0; frame <= 40; ++frame) {
        ASSERT_TRUE(IsWholeCharacterPrefix(text.text, message)) << "frame " << frame << ": " << text.text;
        if (frame % 3 == 0) byStep.push_back(text.text);
        typing.push_back(data.IsTyping());
        engine.Frame();
    }
    EXPECT_TRUE(typing[29]) << "ten units take 0.5 s";
    EXPECT_FALSE(typing[30]);
    EXPECT_EQ(byStep[0], "\xC3\x87");
    EXPECT_EQ(byStep[1], "\xC3\x87i");
    EXPECT_EQ(byStep[7], "\xC3\x87iftlik ");
    EXPECT_EQ(byStep[8], "\xC3\x87iftlik ") << "the first half of the pair is not shown";
    EXPECT_EQ(byStep[9], message);
}

TEST_F(LevelTasks, MalformedUtf8IsShownAsReplacementCharacters) {
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        std::string input;
        std::string shown;
    };
    // The literals are split before "b" because b is a hex digit and would otherwise be read as
    // part of the escape. In the surrogate case 0xED may not be followed by 0xA0, so each of the
    // three bytes is replaced separately, whereas a valid but cut-off start such as 0xE2 0x82
    // yields a single replacement.
    const std::vector<Case> cases = {
        {"a\x80" "b", "a" + fffd + "b"},                         // stray continuation byte
        {"a\xE2\x82" "b", "a" + fffd + "b"},                     // cut-off sequence: one replacement
        {"\xED\xA0\x80", fffd + fffd + fffd},                    // an encoded surrogate is no character
        {"\xF0\x9F\x90", fffd},                                  // cut off at the end of the text
    };
    for (const Case& c : cases) data.taskMessages.push_back(c.input);
    Play();
    for (const Case& c : cases) {
        // The longest result has three units and needs 0.15 s, so one second finishes each text.
        // The NextTask() after the fourth case finds no further text and leaves the last one
        // standing.
        Run(1);
        EXPECT_EQ(text.text, c.shown);
        data.NextTask();
    }
}

TEST_F(LevelTasks, PastTheLastTextTheNextButtonIsDisabledAndTheTextStays) {
    data.taskMessages = {"One", "Two", "Three"};
    Play();
    Run(1);
    EXPECT_EQ(text.text, "One");
    data.NextTask();
    Run(1);
    EXPECT_EQ(text.text, "Two");
    data.NextTask();
    Run(1);
    EXPECT_EQ(text.text, "Three");
    EXPECT_TRUE(next.interactable) << "reaching the last text does not disable the button yet";

    // Called twice to show that the index stays at 2 however often the end is passed. NextTask()
    // is called directly here, so the disabled button does not stand in its way.
    for (int call = 0; call < 2; ++call) {
        data.NextTask();
        Run(1);
        EXPECT_FALSE(next.interactable);
        EXPECT_EQ(data.CurrentTaskIndex(), 2);
        EXPECT_EQ(text.text, "Three");
    }
    EXPECT_FALSE(next.Press()) << "a player can no longer press it";
}

TEST_F(LevelTasks, AnEmptyListShowsNothingAndTheFirstNextTaskDisablesTheButton) {
    // A known start value, so the last check proves that nothing was written.
    text.text = "";
    Play();
    EXPECT_FALSE(Debug::CaptureContains("errdfgr"));
    EXPECT_FALSE(data.IsTyping());
    data.NextTask();
    EXPECT_FALSE(next.interactable);
    // With an empty list the index stays 0 although no text has that index, so it must not be used
    // as a subscript without checking the size.
    EXPECT_EQ(data.CurrentTaskIndex(), 0);
    EXPECT_EQ(text.text, "");
}

TEST_F(LevelTasks, NextTaskWhileTypingStopsTheEarlierTypewriter) {
    const std::string second = "bbbbb";
    data.taskMessages = {std::string(30, 'a'), second};
    Play();
    // Six frames: characters show at 0, 0.05 and 0.1 s, which makes three.
    Run(0.1);
    EXPECT_EQ(text.text, "aaa");
    data.NextTask();
    EXPECT_EQ(text.text, "b");
    // Two seconds. Thirty characters would keep the first typewriter going until 1.5 s, long after
    // the five b's are done at 0.25 s, so if it were still running its a's would break the prefix
    // check.
    for (int frame = 0; frame < 120; ++frame) {
        engine.Frame();
        ASSERT_TRUE(IsWholeCharacterPrefix(text.text, second)) << "frame " << frame << ": " << text.text;
    }
    EXPECT_EQ(text.text, second);
    EXPECT_FALSE(data.IsTyping());
}

// The overlay stays hidden for 8 s of game time, whatever the time scale.
class Cutscene : public LevelTasks, public ::testing::WithParamInterface<float> {};

TEST_P(Cutscene, HidesTheOverlayForEightSecondsOfGameTime) {
    Time::SetTimeScale(GetParam());
    data.taskMessages = {"Watch"};
    data.isShowcutscene = true;
    Play();
    // Real frames for eight scaled seconds: 480 at scale 1 and 960 at scale 0.5. The loop checks
    // before each frame, so the overlay must still be hidden after the last but one and come back
    // exactly on the last.
    const long long frames = std::llround(8.0 / GetParam() / kFrame);
    for (long long frame = 0; frame < frames; ++frame) {
        ASSERT_FALSE(canvas.activeSelf()) << "frame " << frame;
        ASSERT_TRUE(cutscene.activeSelf()) << "frame " << frame;
        engine.Frame();
    }
    EXPECT_TRUE(canvas.activeSelf());
    EXPECT_FALSE(cutscene.activeSelf());
}

INSTANTIATE_TEST_SUITE_P(LevelTasks, Cutscene, ::testing::Values(1.0f, 0.5f));

TEST(LevelTaskScene, FieldsAndOperationsAreReadFromTheSceneFile) {
    RegisterGameTypesOnce();
    constexpr const char* kScene = R"({"name": "GamePlay", "objects": [{"name": "GamePlay", "children": [
      {"name": "Canvas", "children": [
        {"name": "Task", "components": [{"type": "Text"}]},
        {"name": "Next", "components": [{"type": "Button"}]}]},
      {"name": "Level3", "components": [{"type": "leveldata", "fields": {
         "taskText": "/GamePlay/Canvas/Task", "nextButton": "/GamePlay/Canvas/Next",
         "KivVehiclePosition": "/GamePlay/Level3/Kiv", "cutscene": "/GamePlay/Level3/Intro",
         "taskMessages": ["Ç", "Sell the milk"],
         "Checkpoints": ["/GamePlay/Level3/C2", "/GamePlay/Level3/C0", "/GamePlay/Level3/C1"],
         "isShowVillegeVehicleAtStart": false, "isShowcutscene": false}}],
       "children": [{"name": "Kiv"}, {"name": "Intro", "active": false},
                    {"name": "C0", "active": false}, {"name": "C1", "active": false},
                    {"name": "C2", "active": false}]}]}]})";
    Engine engine;
    Debug::SetEcho(false);
    test::LoadScenesFromText(engine, kScene, "GamePlay.json");
    ASSERT_TRUE(engine.LoadSceneNow("GamePlay"));
    engine.Frame();
    auto* data = engine.activeScene().Find("/GamePlay/Level3")->GetComponent<leveldata>();
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->Checkpoints.size(), 3u);
    EXPECT_EQ(data->Checkpoints[0]->name, "C2") << "the level's own order";
    EXPECT_EQ(data->Checkpoints[1]->name, "C0");
    EXPECT_EQ(data->Checkpoints[2]->name, "C1");
    EXPECT_EQ(data->taskText->text, "\xC3\x87");

    TypeRegistry::Instance().Call(*data, "NextTask", {});
    EXPECT_EQ(data->taskText->text, "S");
    engine.RunFrames(60);
    EXPECT_EQ(data->taskText->text, "Sell the milk");
    TypeRegistry::Instance().Call(*data, "TypeText", {std::string("ok")});
    engine.RunFrames(30);
    EXPECT_EQ(data->taskText->text, "ok") << "a sequence operation starts on the component";
    Debug::SetEcho(true);
}

}  // namespace
}  // namespace furrow

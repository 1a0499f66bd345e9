#include <gtest/gtest.h>

#include "platform/Button.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/SceneError.h"
#include "platform/SceneLoader.h"

namespace furrow {
namespace {

// Target of the bindings; its operations are found by their registered names, not through C++
// calls.
class ClickProbe : public Component {
public:
    std::vector<std::string> journal;
    GameObject* missing = nullptr;
    void Note(std::string what) { journal.push_back(what); }
    // The pointer stays null, so Ref fails and reports the name given here, which the log check
    // looks for.
    void Fail() { Ref(missing, "missing").SetActive(true); }
};

class Buttons : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        TypeRegistry::Instance().Add<ClickProbe>("ClickProbe").Op("Note", &ClickProbe::Note).Op("Fail", &ClickProbe::Fail);
    }
    void SetUp() override { Debug::ClearCapture(); }

    Engine engine;
    GameObject& panel = engine.activeScene().CreateObject("Panel");
    // A child of the panel, so the panel's active state reaches it and its path in messages is
    // /Panel/Play.
    GameObject& object = engine.activeScene().CreateObject("Play", &panel.transform());
    Button& button = *object.AddComponent<Button>();
    ClickProbe& probe = *object.AddComponent<ClickProbe>();

    ClickBinding Note(std::string what) { return {&object, "ClickProbe", "Note", std::move(what)}; }
};

TEST_F(Buttons, PressClicksOnlyWhenAPlayerCouldReachTheButton) {
    struct Case {
        const char* name;
        bool panelActive, enabled, interactable, clicks;
    };
    const Case cases[] = {
        {"ready", true, true, true, true},
        {"parent inactive", false, true, true, false},
        {"component disabled", true, false, true, false},
        {"not interactable", true, true, false, false},
    };
    // A single binding, so a click that goes through leaves exactly one journal entry.
    button.onClick = {Note("bound")};
    for (const Case& c : cases) {
        probe.journal.clear();
        // Each row sets all three switches, so nothing carries over from the row before.
        panel.SetActive(c.panelActive);
        button.SetEnabled(c.enabled);
        button.interactable = c.interactable;
        EXPECT_EQ(button.Press(), c.clicks) << c.name;
        EXPECT_EQ(probe.journal.size(), c.clicks ? 1u : 0u) << c.name;
    }
    // The last row left the button not interactable; Click runs the binding all the same, unlike
    // Press.
    probe.journal.clear();
    button.Click();
    EXPECT_EQ(probe.journal.size(), 1u) << "code may click a button the player cannot";
}

TEST_F(Buttons, BindingsRunInOrderThenListenersAndAFailureStopsOnlyItself) {
    // The failing entry sits between two good ones, to show that the third still runs.
    button.onClick = {Note("first"), {&object, "ClickProbe", "Fail", {}}, Note("third")};
    button.AddListener([this] { probe.Note("listener"); });
    button.AddListener([] { throw SceneError("listener broke"); });
    button.AddListener([this] { probe.Note("last listener"); });
    ASSERT_TRUE(button.Press());
    EXPECT_EQ(probe.journal, (std::vector<std::string>{"first", "third", "listener", "last listener"}));
    EXPECT_TRUE(Debug::CaptureContains("[scene] Button on /Panel/Play (onClick ClickProbe.Fail()): missing reference `missing`"));
    EXPECT_TRUE(Debug::CaptureContains("listener broke"));

    // Removes what code added and keeps onClick, whose middle binding fails again without leaving
    // an entry.
    button.RemoveAllListeners();
    probe.journal.clear();
    button.Press();
    EXPECT_EQ(probe.journal, (std::vector<std::string>{"first", "third"})) << "the scene's click list stays";
}

TEST_F(Buttons, BindingWhoseTargetLostItsComponentIsLoggedAtClick) {
    GameObject& bare = engine.activeScene().CreateObject("Bare");
    // One target without the component, one null target and one valid binding; the last must run
    // after both failures.
    button.onClick = {{&bare, "ClickProbe", "Note", std::string("x")}, {nullptr, "ClickProbe", "Note", std::string("y")},
                      Note("still runs")};
    button.Press();
    EXPECT_EQ(probe.journal, (std::vector<std::string>{"still runs"}));
    EXPECT_TRUE(Debug::CaptureContains("\"/Bare\" has no ClickProbe"));
    EXPECT_TRUE(Debug::CaptureContains("missing reference `target`"));
}

TEST_F(Buttons, SceneClickListCallsOperationsWithTheirArgument) {
    engine.SetSceneSource([this](const std::string&, int) {
        std::string error;
        auto scene = SceneLoader::Parse(R"({"objects": [
            {"name": "Menu", "components": [{"type": "ClickProbe"}]},
            {"name": "Play", "components": [{"type": "Button", "fields": {"onClick": [
                {"target": "/Menu", "call": "ClickProbe.Note", "arg": "play"},
                {"target": "/Menu", "call": "ClickProbe.Note", "arg": "again"}
            ]}}]}]})",
                                        "Menu.json", -1, error, engine);
        EXPECT_NE(scene, nullptr) << error;
        return scene;
    });
    ASSERT_TRUE(engine.LoadSceneNow("Menu"));
    auto* play = engine.activeScene().Find("/Play")->GetComponent<Button>();
    auto* menu = engine.activeScene().Find("/Menu")->GetComponent<ClickProbe>();
    play->Press();
    EXPECT_EQ(menu->journal, (std::vector<std::string>{"play", "again"}));
}

}  // namespace
}  // namespace furrow

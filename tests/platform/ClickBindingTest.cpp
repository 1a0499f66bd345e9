#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/ClickBindingCodec.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/SceneLoader.h"

namespace furrow {
namespace {

// One operation for each kind of argument, each storing what it received in its own field so that
// a mix-up shows.
class BindingProbe : public Component {
public:
    double number = 0;
    std::string text;
    bool flag = false;
    GameObject* aimed = nullptr;
    void Count(int n) { number = n; }
    void Say(std::string s) { text = s; }
    void Flag(bool b) { flag = b; }
    void Aim(GameObject* o) { aimed = o; }
    // Has no effect to check; for this one, reading and invoking without an exception is the whole
    // test.
    void Ping() {}
    // Registered only to be refused, since a click can pass one argument at most.
    void Pair(int, int) {}
};

class SceneContext : public FieldContext {
public:
    SceneContext(Scene& scene, Engine& engine) : scene_(scene), engine_(engine) {}
    GameObject* ResolveObject(const std::string& ref) override { return scene_.Find(ref); }
    AssetCatalog& assets() override { return engine_.assets(); }

private:
    Scene& scene_;
    Engine& engine_;
};

class ClickBindings : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        TypeRegistry::Instance()
            .Add<BindingProbe>("BindingProbe")
            .Op("Count", &BindingProbe::Count)
            .Op("Say", &BindingProbe::Say)
            .Op("Flag", &BindingProbe::Flag)
            .Op("Aim", &BindingProbe::Aim)
            .Op("Ping", &BindingProbe::Ping)
            .Op("Pair", &BindingProbe::Pair);
    }

    Engine engine;
    GameObject& manager = engine.activeScene().CreateObject("Manager");
    BindingProbe& probe = *manager.AddComponent<BindingProbe>();
    SceneContext context{engine.activeScene(), engine};

    // Throws FieldError on a bad binding, so a caller never gets a half-read one to invoke.
    ClickBinding Read(const char* text) {
        ClickBinding binding;
        FieldCodec<ClickBinding>::Read(binding, nlohmann::json::parse(text), context);
        return binding;
    }
};

TEST_F(ClickBindings, EachArgumentKindReachesTheOperation) {
    Read(R"({"target": "/Manager", "call": "BindingProbe.Count", "arg": 4})").Invoke();
    Read(R"({"target": "/Manager", "call": "BindingProbe.Say", "arg": "Ayesha"})").Invoke();
    Read(R"({"target": "/Manager", "call": "BindingProbe.Flag", "arg": true})").Invoke();
    // The same text form as for Say, but here the operation takes an object, so the string is
    // resolved as a path.
    Read(R"({"target": "/Manager", "call": "BindingProbe.Aim", "arg": "/Manager"})").Invoke();
    Read(R"({"target": "/Manager", "call": "BindingProbe.Ping"})").Invoke();
    EXPECT_EQ(probe.number, 4);
    EXPECT_EQ(probe.text, "Ayesha");
    EXPECT_TRUE(probe.flag);
    EXPECT_EQ(probe.aimed, &manager);
    // The number is shown as 4, without a decimal part.
    EXPECT_EQ(FieldCodec<ClickBinding>::Show(Read(R"({"target": "/Manager", "call": "BindingProbe.Count", "arg": 4})")),
              "/Manager BindingProbe.Count(4)");
}

// GameObject here means the target itself: the panel has no component added, and the binding still
// finds its operation.
TEST_F(ClickBindings, SetActiveShowsAndHidesTheTargetItself) {
    GameObject& panel = engine.activeScene().CreateObject("Panel");
    Read(R"({"target": "/Panel", "call": "GameObject.SetActive", "arg": false})").Invoke();
    EXPECT_FALSE(panel.activeSelf());
    Read(R"({"target": "/Panel", "call": "GameObject.SetActive", "arg": true})").Invoke();
    EXPECT_TRUE(panel.activeSelf());
}

TEST_F(ClickBindings, LoadErrorsSayWhatIsWrong) {
    // Exists, but without a BindingProbe, for the case that must tell a missing component from a
    // missing object.
    engine.activeScene().CreateObject("Empty");
    struct Case {
        const char* json;
        // A part of the expected text; the full message may say more around it.
        const char* message;
    };
    // Arguments are not converted: 1 and 0 are refused for a bool, 3 for a text and "four" for a
    // number. A misspelled key is reported by its own name, "cal", not as a missing call.
    const Case cases[] = {
        {R"({"target": "/Manager", "call": "Tractor.Start"})", "call: unknown component type \"Tractor\""},
        {R"({"target": "/Manager", "call": "BindingProbe.Launch"})", "call: BindingProbe has no operation \"Launch\""},
        {R"({"target": "/Manager", "call": "Ping"})", "call: expected \"Type.operation\", got \"Ping\""},
        {R"({"target": "/Manager", "call": "BindingProbe.Count", "arg": "four"})",
         "arg: BindingProbe.Count takes a number, expected a number, got \"four\""},
        {R"({"target": "/Manager", "call": "BindingProbe.Flag", "arg": 1})", "arg: BindingProbe.Flag takes true or false"},
        {R"({"target": "/Manager", "call": "BindingProbe.Say", "arg": 3})", "arg: BindingProbe.Say takes a text"},
        {R"({"target": "/Manager", "call": "BindingProbe.Aim", "arg": "/Nowhere"})",
         "arg: BindingProbe.Aim takes an object path, no object at \"/Nowhere\""},
        {R"({"target": "/Manager", "call": "BindingProbe.Count"})", "arg: BindingProbe.Count takes a number, none given"},
        {R"({"target": "/Manager", "call": "BindingProbe.Ping", "arg": 2})", "arg: BindingProbe.Ping takes no argument"},
        {R"({"target": "/Manager", "call": "BindingProbe.Pair", "arg": 2})", "takes 2 arguments; a click passes at most one"},
        {R"({"target": "/Empty", "call": "BindingProbe.Ping"})", "target: \"/Empty\" has no BindingProbe"},
        {R"({"target": "/Gone", "call": "BindingProbe.Ping"})", "target: no object at \"/Gone\""},
        {R"({"target": "/Manager", "cal": "BindingProbe.Ping"})", "cal: unknown field"},
        {R"({"target": "/Manager", "call": "GameObject.Destroy"})", "call: GameObject has no operation \"Destroy\""},
        {R"({"target": "/Manager", "call": "GameObject.SetActive"})", "arg: GameObject.SetActive takes true or false, none given"},
        {R"({"target": "/Manager", "call": "GameObject.SetActive", "arg": 0})", "arg: GameObject.SetActive takes true or false"},
    };
    for (const Case& c : cases) {
        try {
            // Not invoked: the error has to come from reading alone.
            Read(c.json);
            // Records the failure and goes on, so one accepted case doesn't hide the results of
            // the others.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const FieldError& e) {
            // An exception of another type isn't caught here and fails the test.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << "got: " << e.what() << "\nwanted: " << c.message;
        }
    }
}

TEST_F(ClickBindings, SceneFileErrorNamesTheButtonAndTheEntry) {
    std::string error;
    auto scene = SceneLoader::Parse(R"({"objects": [{"name": "Menu", "components": [
        {"type": "BindingProbe"},
        {"type": "Button", "fields": {"onClick": [{"target": "/Menu", "call": "BindingProbe.Ping"},
                                                 {"target": "/Menu", "call": "BindingProbe.Count", "arg": "x"}]}}]}]})",
                                    "Menu.json", -1, error, engine);
    EXPECT_EQ(scene, nullptr);
    EXPECT_NE(error.find("Menu.json: /Menu: Button.onClick: [1]: arg: BindingProbe.Count takes a number"), std::string::npos)
        << error;
}

}  // namespace
}  // namespace furrow

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/FieldCodec.h"
#include "platform/Scene.h"
#include "platform/TypeRegistry.h"

namespace furrow {
namespace {

// Registered under names that differ from the members, so a passing case can only have read the
// name from the registry.
class Panels : public Component {
public:
    using Component::Need;
    using Component::NeedAt;

    GameObject* loading = nullptr;
    Handle<GameObject> pause;
    std::vector<GameObject*> levels;
    std::vector<int> counts;
    GameObject* scratch = nullptr;  // not registered
};

class BigPanels : public Panels {};

class NeedField : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        TypeRegistry& r = TypeRegistry::Instance();
        r.Add<Panels>("Panels")
            .Field("loadingpanel", &Panels::loading)
            .Field("pausepanel", &Panels::pause)
            .Field("Levels", &Panels::levels)
            .Field("coinCounts", &Panels::counts);
        // Inherit lets a field registered for Panels be named when the component is a BigPanels,
        // which the "inherited field" case relies on.
        r.Add<BigPanels>("BigPanels").Inherit<Panels>();
    }

    Engine engine;
    GameObject& object = engine.activeScene().CreateObject("Menu");
    Panels& panels = *object.AddComponent<Panels>();
    BigPanels& big = *object.AddComponent<BigPanels>();
    GameObject& target = engine.activeScene().CreateObject("Target");
};

TEST_F(NeedField, ReturnsTheTargetOrTheEntry) {
    panels.loading = &target;
    panels.pause = &target;
    panels.levels = {&target};
    panels.counts = {4, 7};
    EXPECT_EQ(&panels.Need(&Panels::loading), &target);
    EXPECT_EQ(&panels.Need(&Panels::pause), &target);
    EXPECT_EQ(&panels.NeedAt(&Panels::levels, 0), &target);
    EXPECT_EQ(panels.NeedAt(&Panels::counts, 1), 7);
}

TEST_F(NeedField, NamesTheFieldAsRegistered) {
    panels.levels = {&target, nullptr};
    panels.counts = {4, 7};
    struct Case {
        const char* name;
        std::function<void()> reach;
        const char* message;
    };
    // The static forms put the component's type before the field, the member forms give the field
    // alone. Both lists hold two entries, so index 2 is the first one outside, while `Levels[1]`
    // is inside but null and reports a missing reference instead of a bad index.
    const Case cases[] = {
        {"unset", [this] { panels.Need(&Panels::loading); }, "missing reference `loadingpanel`"},
        {"unset handle", [this] { panels.Need(&Panels::pause); }, "missing reference `pausepanel`"},
        {"index outside", [this] { panels.NeedAt(&Panels::counts, 3); },
         "index 3 outside `coinCounts` (2 entries)"},
        {"negative index", [this] { panels.NeedAt(&Panels::levels, -1); },
         "index -1 outside `Levels` (2 entries)"},
        {"unset entry", [this] { panels.NeedAt(&Panels::levels, 1); }, "missing reference `Levels[1]`"},
        {"inherited field", [this] { big.Need(&Panels::loading); }, "missing reference `loadingpanel`"},
        {"another component's", [this] { Panels::Need(big, &Panels::loading); },
         "missing reference `BigPanels.loadingpanel`"},
        {"another component's list", [this] { Panels::NeedAt(panels, &Panels::counts, 2); },
         "index 2 outside `Panels.coinCounts` (2 entries)"},
        {"not registered", [this] { panels.Need(&Panels::scratch); },
         "missing reference `a field Panels does not register`"},
    };
    for (const Case& c : cases) {
        try {
            c.reach();
            // Reached only when nothing was thrown; without it a lookup that wrongly succeeds
            // would pass unnoticed.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const SceneError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.name;
        }
    }
}

TEST_F(NeedField, SaysWhenTheTargetWasDestroyed) {
    panels.pause = &target;
    GameObject::Destroy(target);
    // Destroy takes effect at the end of a frame, so the handle's target is gone only after this
    // call.
    engine.Frame();
    try {
        panels.Need(&Panels::pause);
        ADD_FAILURE() << "no error";
    } catch (const SceneError& e) {
        EXPECT_EQ(std::string(e.what()), "reference `pausepanel` to a destroyed object");
    }
}

}  // namespace
}  // namespace furrow

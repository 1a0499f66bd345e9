#include "scripts/UIActionManager.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace furrow {
namespace {

/// A button inside a panel: the button carries the effect, the panel takes the press bounce.
class UiAction : public ::testing::Test {
protected:
    // Drops lines logged by earlier tests, which could otherwise satisfy CaptureContains.
    void SetUp() override { Debug::ClearCapture(); }

    Engine engine;
    GameObject& panel = engine.activeScene().CreateObject("Panel");
    GameObject& button = engine.activeScene().CreateObject("PlayButton", &panel.transform());

    UIActionManager& Add(UIActionManager::ActionType type, GameObject* on = nullptr) {
        auto& action = *(on ? on : &button)->AddComponent<UIActionManager>();
        action.actionType = type;
        return action;
    }
    /// The largest distance from the start of an object's position and scale over `frames`.
    std::pair<float, float> Largest(int frames, GameObject* of = nullptr) {
        Transform& t = (of ? of : &button)->transform();
        // The baseline is the pose at the moment of the call, not the rest pose; called in
        // mid-shake, the distances are from that shaken pose.
        const Vector3 position = t.localPosition, scale = t.localScale;
        float moved = 0, scaled = 0;
        for (int i = 0; i < frames; ++i) {
            engine.Frame();
            moved = std::max(moved, Vector3::Distance(t.localPosition, position));
            scaled = std::max(scaled, Vector3::Distance(t.localScale, scale));
        }
        return {moved, scaled};
    }
};

TEST_F(UiAction, EachEffectMovesWhatItNamesOnly) {
    struct Case {
        UIActionManager::ActionType type;
        bool moves, scales;
    };
    const Case cases[] = {{UIActionManager::ActionType::DoNothing, false, false},
                          {UIActionManager::ActionType::ShakeScale, false, true},
                          {UIActionManager::ActionType::ShakePosition, true, false},
                          {UIActionManager::ActionType::PUNCH, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // A name per case, so the log check at the end can only be met by this case's button.
        // Buttons of earlier cases stay in the scene, but only this one is measured.
        std::string name = "Button" + std::to_string(static_cast<int>(c.type));
        GameObject& b = engine.activeScene().CreateObject(name, &panel.transform());
        Add(c.type, &b);
        auto [moved, scaled] = Largest(60, &b);
        // The 0.01 threshold keeps rounding noise from counting as movement.
        EXPECT_EQ(moved > 0.01f, c.moves);
        EXPECT_EQ(scaled > 0.01f, c.scales);
        EXPECT_TRUE(Debug::CaptureContains(name));
    }
}

TEST_F(UiAction, APunchGoesAlongXOnly) {
    Add(UIActionManager::ActionType::PUNCH);
    float largestX = 0;
    for (int i = 0; i < 48; ++i) {
        engine.Frame();
        EXPECT_EQ(button.transform().localPosition.get().y, 0);
        EXPECT_EQ(button.transform().localPosition.get().z, 0);
        largestX = std::max(largestX, std::abs(button.transform().localPosition.get().x));
    }
    EXPECT_GT(largestX, 5);
    EXPECT_LE(largestX, 10.01f);
}

// The pause screen slows game time almost to a stop: the shake keeps going, for ever, while the
// bounce and its reset wait for game time.
TEST_F(UiAction, OnThePauseScreenAShakeKeepsItsSpeedWhileAPressBounceWaits) {
    UIActionManager& action = Add(UIActionManager::ActionType::ShakeScale);
    engine.Frame();
    Time::SetTimeScale(0.00001f);
    action.DoScale();
    EXPECT_GT(Largest(60).second, 0.03f);
    engine.RunSeconds(4);
    EXPECT_GT(Largest(60).second, 0.03f);  // later cycles too
    EXPECT_LT(panel.transform().localScale.get().x, 1.0001f);
    EXPECT_TRUE(action.IsInvoking("ResetScale"));

    Time::SetTimeScale(1);
    engine.RunSeconds(0.12);
    EXPECT_NEAR(panel.transform().localScale.get().x, 1.01f, 0.0005f);
    engine.RunSeconds(0.1);
    EXPECT_EQ(panel.transform().localScale, Vector3::one());
}

// A reset falls between 0.12 and 0.22 s after its press, as the pause test shows. With presses at
// 0 and 0.1 s, both resets are over by the first check at 0.35 s; the further second shows that
// nothing scales the panel again.
TEST_F(UiAction, TwoPressesWithinTheResetTimeEndAtScaleOne) {
    UIActionManager& action = Add(UIActionManager::ActionType::DoNothing);
    action.DoScale();
    engine.RunSeconds(0.1);
    action.DoScale();
    engine.RunSeconds(0.15);  // the first reset has run, the second bounce is over
    engine.RunSeconds(0.1);
    EXPECT_FALSE(action.IsInvoking("ResetScale"));
    EXPECT_EQ(panel.transform().localScale, Vector3::one());
    engine.RunSeconds(1);
    EXPECT_EQ(panel.transform().localScale, Vector3::one());
}

// The throw must come from the call itself, as no frame runs here. The exception's type is left
// open.
TEST_F(UiAction, ABounceWithoutAParentIsASceneErrorOfThatCall) {
    auto& lone = *engine.activeScene().CreateObject("Lone").AddComponent<UIActionManager>();
    EXPECT_ANY_THROW(lone.DoScale());
}

}  // namespace
}  // namespace furrow

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/Tween.h"

namespace furrow {
namespace {

// 60 virtual frames a second: one second is 60 frames.
class Tweens : public ::testing::Test {
protected:
    Engine engine;
    GameObject& button = engine.activeScene().CreateObject("Button");
    Transform& t = button.transform();

    static void ExpectNear(Vector3 got, Vector3 want, float tolerance = 1e-4f) {
        EXPECT_LT(Vector3::Distance(got, want), tolerance) << ToString(got) << " vs " << ToString(want);
    }
};

TEST_F(Tweens, ScaleToEndsExactlyAtItsTargetAndCallsOnCompleteOnce) {
    int completions = 0;
    Tween tween = Tween::ScaleTo(t, 1.5f, 0.5f).OnComplete([&] { ++completions; });
    engine.RunFrames(15);
    EXPECT_GT(t.localScale.get().x, 1.0f);
    EXPECT_LT(t.localScale.get().x, 1.5f);
    EXPECT_TRUE(tween.IsActive());
    engine.RunFrames(20);
    EXPECT_EQ(t.localScale, Vector3::one() * 1.5f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    tween.SetLoops(3).Kill(true);  // an ended tween's handle is harmless
    EXPECT_EQ(engine.tweens().activeCount(), 0u);
}

TEST_F(Tweens, ShakesAndPunchesMoveAndComeBackToWhereTheyStarted) {
    struct Case {
        const char* name;
        Tween (*start)(Transform&);
        LocalValue<Vector3> Transform::*value;
    };
    const Case cases[] = {
        {"shake scale", [](Transform& x) { return Tween::ShakeScale(x, 1, Vector3::one() * 0.1f); }, &Transform::localScale},
        {"shake position", [](Transform& x) { return Tween::ShakePosition(x, 1, Vector3::one() * 0.1f); },
         &Transform::localPosition},
        {"punch position", [](Transform& x) { return Tween::PunchPosition(x, {10, 0, 0}, 0.8f); }, &Transform::localPosition},
        {"punch scale", [](Transform& x) { return Tween::PunchScale(x, Vector3::one() * 0.2f, 0.5f); }, &Transform::localScale},
    };
    for (const Case& c : cases) {
        t.localPosition = {3, 4, 0};
        t.localScale = Vector3::one();
        Vector3 rest = t.*c.value;
        c.start(t);
        float furthest = 0;
        for (int i = 0; i < 50; ++i) {
            engine.Frame();
            furthest = std::max(furthest, Vector3::Distance(t.*c.value, rest));
        }
        EXPECT_GT(furthest, 0.02f) << c.name << " never moved";
        engine.RunFrames(20);
        EXPECT_EQ(t.*c.value, rest) << c.name;
        EXPECT_EQ(engine.tweens().activeCount(), 0u) << c.name;
    }
}

TEST_F(Tweens, LoopsRepeatFromTheStartAndInfiniteOnesRunUntilKilled) {
    Tween three = Tween::ScaleTo(t, 2.0f, 0.25f).SetEase(Ease::Linear).SetLoops(3);
    engine.RunFrames(20);  // a third of a second: second cycle, a third of the way
    EXPECT_EQ(three.CompletedLoops(), 1);
    EXPECT_NEAR(t.localScale.get().x, 1.0f + 1.0f / 3.0f, 1e-3);
    engine.RunFrames(30);
    EXPECT_FALSE(three.IsActive());
    EXPECT_EQ(t.localScale, Vector3::one() * 2.0f);

    t.localScale = Vector3::one();
    Tween forever = Tween::ShakeScale(t, 0.5f, Vector3::one() * 0.1f).SetLoops(-1);
    engine.RunFrames(590);
    EXPECT_TRUE(forever.IsActive());
    EXPECT_EQ(forever.CompletedLoops(), 19);
    forever.Kill();
    Vector3 left = t.localScale;
    engine.RunFrames(5);
    EXPECT_EQ(t.localScale, left) << "a killed tween leaves the value where it was";
}

TEST_F(Tweens, UnscaledTweensKeepFullSpeedOnThePauseScreen) {
    GameObject& other = engine.activeScene().CreateObject("Other");
    Time::SetTimeScale(0.00001f);
    Tween::ScaleTo(t, 2.0f, 0.5f).SetUpdate(true);
    Tween held = Tween::ScaleTo(other.transform(), 2.0f, 0.5f);
    engine.RunFrames(40);
    EXPECT_EQ(t.localScale, Vector3::one() * 2.0f);
    EXPECT_TRUE(held.IsActive());
    EXPECT_LT(other.transform().localScale.get().x, 1.001f);
}

TEST_F(Tweens, DestroyingTheObjectKillsItsTweens) {
    GameObject& panel = engine.activeScene().CreateObject("Panel");
    GameObject& child = engine.activeScene().CreateObject("Icon", &panel.transform());
    GameObject& hidden = engine.activeScene().CreateObject("Hidden", &panel.transform());
    hidden.SetActive(false);  // its components never wake, so never hear OnDestroy
    Tween a = Tween::ShakeScale(child.transform(), 1, Vector3::one()).SetLoops(-1);
    Tween b = Tween::PunchPosition(hidden.transform(), {1, 0, 0}, 1).SetLoops(-1);
    Tween c = Tween::ScaleTo(t, 2.0f, 10);
    engine.RunFrames(3);
    GameObject::Destroy(panel);
    engine.RunFrames(3);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_TRUE(c.IsActive());
    EXPECT_EQ(engine.tweens().activeCount(), 1u);
}

TEST(TweenEngines, EachEngineRunsItsOwnTweens) {
    for (int run = 0; run < 2; ++run) {
        Engine engine;  // the second engine may sit where the first one was
        Transform& t = engine.activeScene().CreateObject("Button").transform();
        Tween::ScaleTo(t, 3.0f, 0.1f);
        EXPECT_EQ(engine.tweens().activeCount(), 1u) << "run " << run;
        engine.RunFrames(10);
        EXPECT_EQ(t.localScale, Vector3::one() * 3.0f) << "run " << run;
    }
}

}  // namespace
}  // namespace furrow

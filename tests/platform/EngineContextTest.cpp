#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/AnalyticsService.h"
#include "platform/Application.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/ExpectNear.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/InputState.h"
#include "platform/Physics.h"
#include "platform/PlayerPrefs.h"
#include "platform/QualitySettings.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "platform/Screen.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/WalkController.h"

namespace furrow {
namespace {

TEST(EngineContext, TwoEnginesOneAfterTheOtherShareNothing) {
    float firstDraw = 0;
    {
        Engine first;
        Time::SetTimeScale(0.5f);
        Input::SetKey(KeyCode::Space, true);
        Input::SetAxis("Vertical", 1);
        PlayerPrefs::SetInt("coin", 900);
        Application::SetInternetReachability(NetworkReachability::NotReachable);
        Application::Quit();
        Screen::SetSize(640, 360);
        QualitySettings::SetQualityLevel(5);
        Services::Analytics().SetCollectionEnabled(true);
        Services::Analytics().LogEvent("first_run");
        first.assets().Add<Texture2D>("only_in_the_first");
        GameObject& shaken = GameObject::Create("Shaken");
        Tween::ShakeScale(shaken.transform(), 5, Vector3::one());
        first.RunFrames(30);
        firstDraw = Random::value();
        ASSERT_TRUE(Input::GetKey(KeyCode::Space));
    }

    Engine second;
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0);
    EXPECT_EQ(Time::timeScale(), 1);
    second.Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("coin"));
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::kDefaultLevel);
    EXPECT_TRUE(Services::Analytics().Events().empty());
    EXPECT_EQ(second.assets().Find<Texture2D>("only_in_the_first"), nullptr);
    EXPECT_EQ(second.tweens().activeCount(), 0u);
    EXPECT_EQ(second.activeScene().Find("/Shaken"), nullptr);
    Engine third;
    EXPECT_EQ(Random::value(), firstDraw) << "each engine starts the generator from the same seed";
}

TEST(EngineContext, ObjectsReachTheEngineOfTheirOwnScene) {
    Engine outer;
    GameObject& inOuter = GameObject::Create("InOuter");
    auto& component = *inOuter.AddComponent<Component>();
    {
        Engine inner;
        EXPECT_EQ(&Engine::Current(), &inner);
        EXPECT_EQ(&component.engine(), &outer) << "not the engine that happens to be current";
        component.Invoke("later", 1, [] {});
        EXPECT_TRUE(outer.scheduler().IsInvoking(component, "later"));
        EXPECT_FALSE(inner.scheduler().IsInvoking(component, "later"));
    }
    EXPECT_EQ(&Engine::Current(), &outer);
}

// Two runs alive at once: an engine's own components read that engine's input and time, never
// those of the engine that happens to be current (the newer one).
TEST(EngineContext, EachLiveEngineMovesItsWalkerByItsOwnInputAndTime) {
    Engine first;
    Engine second;
    auto walker = [](Engine& engine) -> Transform& {
        GameObject& farmer = engine.activeScene().CreateObject("Farmer");
        farmer.AddComponent<WalkController>();
        return farmer.transform();
    };
    Transform& firstWalker = walker(first);
    Transform& secondWalker = walker(second);
    first.input().SetAxis("Vertical", 1);
    second.input().SetAxis("Horizontal", 1);
    second.time().timeScale = 0.5f;

    first.RunFrames(30);  // half a second at 3.5 m/s
    test::ExpectNear(firstWalker.position(), {0, 0, 1.75f});
    EXPECT_EQ(secondWalker.position(), Vector3::zero()) << "its engine has not stepped";
    EXPECT_THAT(first.physics().transformWrites().writes(), ::testing::Contains(&firstWalker));
    EXPECT_THAT(second.physics().transformWrites().writes(), ::testing::Not(::testing::Contains(&firstWalker)))
        << "each engine's physics reads only its own transforms' writes";

    second.RunFrames(30);  // half a second of clock time, a quarter of game time
    test::ExpectNear(secondWalker.position(), {0.875f, 0, 0});
    test::ExpectNear(firstWalker.position(), {0, 0, 1.75f});
}

// A run that overlaps the next one (a host torn down after its successor was made) leaves the
// newest live engine current, never a dangling or empty one.
TEST(EngineContext, TheNewestLiveEngineStaysCurrentWhicheverEndsFirst) {
    auto first = std::make_unique<Engine>();
    Engine second;
    first.reset();
    EXPECT_EQ(&Engine::Current(), &second);
    GameObject::Create("AfterTheFirstEnded");
    second.Frame();
    EXPECT_NE(second.activeScene().Find("/AfterTheFirstEnded"), nullptr);
}

}  // namespace
}  // namespace furrow

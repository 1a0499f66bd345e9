#include <gtest/gtest.h>

#include <memory>

#include "platform/AnalyticsService.h"
#include "platform/Application.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/PlayerPrefs.h"
#include "platform/QualitySettings.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "platform/Screen.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "platform/Tween.h"

namespace furrow {
namespace {

TEST(EngineContext, TwoEnginesOneAfterTheOtherShareNothing) {
    float firstDraw = 0;
    {
        Engine first{ClockKind::Virtual};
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

    Engine second{ClockKind::Virtual};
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
    EXPECT_EQ(Tween::activeCount(), 0u);
    EXPECT_EQ(second.activeScene().Find("/Shaken"), nullptr);
    Engine third{ClockKind::Virtual};
    EXPECT_EQ(Random::value(), firstDraw) << "each engine starts the generator from the same seed";
}

TEST(EngineContext, ObjectsReachTheEngineOfTheirOwnScene) {
    Engine outer{ClockKind::Virtual};
    GameObject& inOuter = GameObject::Create("InOuter");
    auto& component = *inOuter.AddComponent<Component>();
    {
        Engine inner{ClockKind::Virtual};
        EXPECT_EQ(&Engine::Current(), &inner);
        EXPECT_EQ(&component.engine(), &outer) << "not the engine that happens to be current";
        component.Invoke("later", 1, [] {});
        EXPECT_TRUE(outer.scheduler().IsInvoking(component, "later"));
        EXPECT_FALSE(inner.scheduler().IsInvoking(component, "later"));
    }
    EXPECT_EQ(&Engine::Current(), &outer);
}

// A run that overlaps the next one (a host torn down after its successor was made) leaves the
// newest live engine current, never a dangling or empty one.
TEST(EngineContext, TheNewestLiveEngineStaysCurrentWhicheverEndsFirst) {
    auto first = std::make_unique<Engine>(ClockKind::Virtual);
    Engine second{ClockKind::Virtual};
    first.reset();
    EXPECT_EQ(&Engine::Current(), &second);
    GameObject::Create("AfterTheFirstEnded");
    second.Frame();
    EXPECT_NE(second.activeScene().Find("/AfterTheFirstEnded"), nullptr);
}

}  // namespace
}  // namespace furrow

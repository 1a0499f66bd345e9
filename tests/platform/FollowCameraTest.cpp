#include <gtest/gtest.h>

#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/FollowCamera.h"
#include "platform/InputState.h"
#include "platform/Scene.h"

namespace furrow {
namespace {

TEST(FollowCamera, SitsBehindAndAboveItsTargetLookingAtIt) {
    Engine engine;
    GameObject& truck = engine.activeScene().CreateObject("Truck");
    GameObject& tractor = engine.activeScene().CreateObject("Tractor");
    auto& follow = *engine.activeScene().CreateObject("RccCamera").AddComponent<FollowCamera>();
    follow.distance = 5;
    follow.height = 2;
    truck.transform().SetPosition({10, 0, 10});
    tractor.transform().SetPosition({-4, 1, 0});
    tractor.transform().SetEulerAngles({0, 90, 0});  // facing +x

    engine.Frame();
    EXPECT_EQ(follow.transform().position(), Vector3::zero()) << "no target: the camera stays";

    follow.SetTarget(&truck.transform());
    engine.Frame();
    EXPECT_LT(Vector3::Distance(follow.transform().position(), {10, 2, 5}), 1e-4f);

    follow.SetTargetObject(&tractor);
    engine.Frame();
    Transform& cam = follow.transform();
    EXPECT_LT(Vector3::Distance(cam.position(), {-9, 3, 0}), 1e-4f);
    Vector3 toTarget = (tractor.transform().position() - cam.position()).normalized();
    EXPECT_GT(Vector3::Dot(cam.forward(), toTarget), 0.9999f);
}

TEST(FollowCamera, ADestroyedTargetLeavesTheCameraWhereItWas) {
    Engine engine;
    GameObject& truck = engine.activeScene().CreateObject("Truck");
    auto& follow = *engine.activeScene().CreateObject("RccCamera").AddComponent<FollowCamera>();
    truck.transform().SetPosition({10, 0, 10});
    follow.SetTarget(&truck.transform());
    engine.Frame();
    const Vector3 last = follow.transform().position();

    GameObject::Destroy(truck);
    engine.RunFrames(2);  // the object's memory is gone after the first
    EXPECT_EQ(follow.target.get(), nullptr);
    EXPECT_TRUE(follow.target.gone());
    EXPECT_EQ(follow.transform().position(), last);
}

TEST(FollowCamera, ANewTargetIsJoinedAtOnceAMovingOneFollowedSmoothly) {
    Engine engine;
    GameObject& truck = engine.activeScene().CreateObject("Truck");
    auto& follow = *engine.activeScene().CreateObject("RccCamera").AddComponent<FollowCamera>();
    follow.distance = 5;
    follow.height = 2;
    follow.smoothTime = 0.2f;
    follow.SetTarget(&truck.transform());
    engine.Frame();
    EXPECT_LT(Vector3::Distance(follow.transform().position(), {0, 2, -5}), 1e-4f) << "a new target: at once";

    truck.transform().SetPosition({0, 0, 10});
    engine.Frame();
    const float afterOneFrame = follow.transform().position().z;
    EXPECT_GT(afterOneFrame, -5);
    EXPECT_LT(afterOneFrame, 0) << "closing on the truck, not jumping";
    engine.RunSeconds(2);  // ten smoothing times
    EXPECT_NEAR(follow.transform().position().z, 5, 1e-3);
}

/// The on-foot view on `farmer`, placed at once every frame.
FollowCamera& OnFootCamera(Engine& engine, GameObject& farmer) {
    auto& follow = *engine.activeScene().CreateObject("PlayerCamera").AddComponent<FollowCamera>();
    follow.turnable = true;
    follow.smoothTime = 0;
    follow.SetTarget(&farmer.transform());
    return follow;
}

// The on-foot view: a player who walks round never swings it; only the turn and drag controls do.
TEST(FollowCamera, ATurnableCameraKeepsItsHeadingUntilThePlayerTurnsIt) {
    Engine engine;
    GameObject& farmer = engine.activeScene().CreateObject("Player");
    FollowCamera& follow = OnFootCamera(engine, farmer);
    engine.Frame();
    EXPECT_NEAR(follow.heading(), 0, 1e-3) << "a new target: behind its nose";

    farmer.transform().SetEulerAngles({0, 90, 0});
    engine.RunFrames(30);
    EXPECT_NEAR(follow.heading(), 0, 1e-3) << "the farmer turned, the view did not";

    engine.input().SetAxis("Camera Turn", 1);
    engine.RunSeconds(0.5);
    engine.input().SetAxis("Camera Turn", 0);
    engine.Frame();
    EXPECT_NEAR(follow.heading(), follow.turnSpeed * 0.5f, 3);
    const float turned = follow.heading();
    engine.input().AddDelta("Look X", -100);
    engine.RunFrames(2);
    EXPECT_NEAR(follow.heading(), turned - 100 * follow.dragDegrees, 1e-3) << "a drag is turned once";
}

TEST(FollowCamera, TheWheelZoomsWithinItsLimits) {
    Engine engine;
    GameObject& farmer = engine.activeScene().CreateObject("Player");
    FollowCamera& follow = OnFootCamera(engine, farmer);
    follow.distance = 6;
    follow.height = 0;
    engine.Frame();
    auto away = [&] { return Vector3::Distance(follow.transform().position(), farmer.transform().position()); };
    struct Case {
        float steps, distance;
    } cases[] = {{1, 6 * 0.9f}, {-1, 6}, {50, follow.minDistance}, {-100, follow.maxDistance}};
    for (const Case& c : cases) {
        engine.input().AddDelta("Zoom", c.steps);
        engine.Frame();
        EXPECT_NEAR(away(), c.distance, 1e-3) << c.steps << " steps";
    }
}

TEST(FollowCamera, AWallBetweenTheCameraAndItsTargetPullsItInInFrontOfTheWall) {
    Engine engine;
    GameObject& farmer = engine.activeScene().CreateObject("Player");
    farmer.AddComponent<BoxCollider>();  // its own body is never in the way
    GameObject& wall = engine.activeScene().CreateObject("Wall");
    wall.transform().SetPosition({0, 2, -3});
    wall.AddComponent<BoxCollider>()->size = {10, 4, 0.5f};
    GameObject& zone = engine.activeScene().CreateObject("Zone");
    zone.transform().SetPosition({0, 2, -1.5f});
    auto& trigger = *zone.AddComponent<BoxCollider>();
    trigger.size = {10, 4, 0.5f};
    trigger.isTrigger = true;  // a zone hides nothing
    auto& follow = *engine.activeScene().CreateObject("PlayerCamera").AddComponent<FollowCamera>();
    follow.distance = 6;
    follow.height = 2;
    follow.SetTarget(&farmer.transform());
    engine.Frame();
    const Vector3 at = follow.transform().position();
    EXPECT_GT(at.z, -2.75f) << "in front of the wall's face";
    EXPECT_LT(at.z, -1.5f) << "as far back as the wall allows";

    wall.SetActive(false);
    engine.RunSeconds(2);
    EXPECT_NEAR(follow.transform().position().z, -6, 1e-2) << "the way clear: back at its distance";
}

}  // namespace
}  // namespace furrow

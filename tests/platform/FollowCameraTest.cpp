#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/FollowCamera.h"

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

}  // namespace
}  // namespace furrow

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/ExpectNear.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/VehicleController.h"
#include "platform/WalkController.h"

namespace furrow {
namespace {

using test::ExpectNear;

/// Counts the trigger callbacks its object receives.
struct Contacts : Component {
    int enters = 0, exits = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerExit(Collider&) override { ++exits; }
};

struct Movement : ::testing::Test {
    Engine engine;
    Scene& scene = engine.activeScene();

    GameObject& Box(const std::string& name, Vector3 at, Vector3 size, bool trigger) {
        GameObject& o = scene.CreateObject(name);
        o.transform().SetPosition(at);
        auto& box = *o.AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return o;
    }
};

struct Walking : Movement {
    GameObject& farmer = Box("Player", Vector3::zero(), {0.6f, 1.8f, 0.6f}, false);
    WalkController& walk = *farmer.AddComponent<WalkController>();
    Contacts& contacts = *farmer.AddComponent<Contacts>();
};

TEST_F(Walking, WalksThroughAZoneWithOneEnterAndOneExit) {
    // The zone spans z = 2.75 to 3.25 and is passed completely, so its exit must be reported as
    // well.
    Box("Well", {0, 0, 3}, {2, 2, 0.5f}, true);
    Input::SetAxis("Vertical", 1);
    engine.RunSeconds(2.5);
    EXPECT_GT(farmer.transform().position().z, 5) << "zones never stop the farmer";
    EXPECT_EQ(contacts.enters, 1);
    EXPECT_EQ(contacts.exits, 1);
}

TEST_F(Walking, AWallStopsTheFarmerAndHeSlidesAlongIt) {
    Box("Wall", {0, 0, 2}, {10, 2, 1}, false);  // its near face at z = 1.5
    Input::SetAxis("Vertical", 1);
    engine.RunSeconds(2);
    EXPECT_NEAR(farmer.transform().position().z, 1.2f, 0.06f) << "against the face, half his depth away";
    EXPECT_EQ(contacts.enters, 0) << "two solids never trigger";

    // Vertical stays at 1, so the wall must cancel just the z part of the push.
    Input::SetAxis("Horizontal", 1);  // into the wall and to the right: he slides right
    engine.RunSeconds(1);
    EXPECT_GT(farmer.transform().position().x, 1.5f);
    EXPECT_NEAR(farmer.transform().position().z, 1.2f, 0.06f);
}

TEST_F(Walking, TheStickFollowsTheCameraAndTheFarmerTurnsToFaceHisWay) {
    GameObject& camera = scene.CreateObject("PlayerCamera");
    camera.transform().SetEulerAngles({30, 90, 0});  // looking down and along +x
    walk.view = &camera.transform();
    Input::SetAxis("Vertical", 1);
    engine.RunSeconds(1);
    // One second at full speed along +x: the camera's 30 degree tilt neither slows the farmer nor
    // moves him off the ground.
    ExpectNear(farmer.transform().position(), {walk.speed, 0, 0});
    ExpectNear(farmer.transform().forward(), Vector3::right());
    EXPECT_TRUE(walk.walking());

    Input::SetAxis("Vertical", 0);
    engine.Frame();
    engine.Frame();
    EXPECT_FALSE(walk.walking());
}

TEST_F(Walking, TheAnimatorWalksWhileHeWalksAndLeavesOtherStatesAlone) {
    auto& walkMoves = engine.assets().Add<RuntimeAnimatorController>("walk");
    walkMoves.states = {"Idle", "Walk", "Pick_Mid"};
    auto& animator = *farmer.AddComponent<Animator>();
    animator.SetRuntimeAnimatorController(&walkMoves);
    ASSERT_TRUE(animator.IsInState("Idle"));
    Input::SetAxis("Vertical", 1);
    engine.RunFrames(2);
    EXPECT_TRUE(animator.IsInState("Walk"));
    // The farmer goes on walking here, so there is no fresh start of a walk to react to, and an
    // animator put back in Idle has to return to Walk all the same.
    animator.SetRuntimeAnimatorController(&walkMoves);  // a task row swaps the controller mid-walk
    engine.RunFrames(2);
    EXPECT_TRUE(animator.IsInState("Walk"));
    Input::SetAxis("Vertical", 0);
    engine.RunFrames(2);
    EXPECT_TRUE(animator.IsInState("Idle"));
    animator.Play("Pick_Mid");
    Input::SetAxis("Vertical", 1);
    engine.RunFrames(2);
    EXPECT_TRUE(animator.IsInState("Pick_Mid")) << "a row's own state plays on";
}

struct Driving : Movement {
    GameObject& tractor = Box("Tractor", Vector3::zero(), {2, 2, 3}, false);
    Rigidbody& body = *tractor.AddComponent<Rigidbody>();
    VehicleController& controller = *tractor.AddComponent<VehicleController>();
    Contacts& contacts = *tractor.AddComponent<Contacts>();
    void SetUp() override {
        controller.acceleration = 1000;  // at top speed at once
        controller.StartEngine();
        Input::SetAxis("Vertical", 1);
    }
};

TEST_F(Driving, AtTopSpeedEveryZoneOnTheWayIsReported) {
    controller.maxSpeed = 40;  // two-thirds of a metre a frame
    std::vector<Contacts*> zones;
    // The tiles stand 2 apart and the tractor is 3 long, so it can be inside two at once and must
    // still count each separately.
    for (int i = 0; i < 10; ++i) zones.push_back(Box("Tile" + std::to_string(i), {0, 0, 6.0f + i * 2}, {2, 2, 0.1f}, true)
                                                     .AddComponent<Contacts>());
    engine.RunSeconds(1.5);
    EXPECT_GT(tractor.transform().position().z, 30);
    for (Contacts* zone : zones) EXPECT_EQ(zone->enters, 1) << zone->gameObject().name;
    EXPECT_EQ(contacts.enters, 10);
}

TEST_F(Driving, AnImplementAtTopSpeedTouchesEveryTileOfItsPass) {
    GameObject& plough = scene.CreateObject("Plough", &tractor.transform());
    plough.transform().localPosition = {0, 0, -2};
    auto& blade = *plough.AddComponent<BoxCollider>();
    blade.isTrigger = true;
    blade.size = {1.5f, 0.5f, 0.3f};
    auto& ploughed = *plough.AddComponent<Contacts>();
    constexpr int kTiles = 185;
    for (int i = 0; i < kTiles; ++i) Box("Tile" + std::to_string(i), {0, 0, 4.0f + i * 0.5f}, {1, 0.2f, 0.2f}, true);
    engine.RunSeconds(12);
    // The last tile is at 4 + 184 * 0.5 = 96, and this bound of 96.5 shows that the blade has
    // passed it. At 12 m/s for 12 seconds the tractor covers about 144.
    EXPECT_GT(plough.transform().position().z, 4.0f + kTiles * 0.5f);
    EXPECT_EQ(ploughed.enters, kTiles) << "thin tiles, 0.3 m apart, passed at 12 m/s";
}

TEST_F(Driving, ASolidStopsTheVehicle) {
    Box("Barn", {0, 0, 10}, {8, 4, 2}, false);
    engine.RunSeconds(2);
    // The barn's near face is at 10 - 1 = 9, less half the tractor's length of 3.
    EXPECT_NEAR(tractor.transform().position().z, 7.5f, 0.3f) << "its front against the barn";
    EXPECT_NEAR(controller.speed(), 0, 1e-3);
}

// A part of the mover shown between two moves takes part in the next: it stops at the wall.
TEST_F(Movement, APartShownBetweenMovesIsStoppedByAWall) {
    // The wall's face is at 4.5. After the first move the pole's tip is at 3, so the second can go
    // just 1.5 of its 3, leaving the pole's centre at 4. The cart alone would end with its front
    // at 4 and miss the wall, so a stop proves that the pole took part.
    Box("Wall", {0, 0, 5}, {10, 4, 1}, false);
    GameObject& cart = Box("Cart", {0, 0, 0}, {1, 1, 1}, false);
    GameObject& pole = Box("Pole", {0, 0, 2}, {0.2f, 0.2f, 1}, false);
    pole.transform().SetParent(&cart.transform());
    pole.SetActive(false);
    engine.physics().Move(cart, {0, 0, 0.5f});
    ExpectNear(cart.transform().position(), {0, 0, 0.5f});
    pole.SetActive(true);
    engine.physics().Move(cart, {0, 0, 3});
    EXPECT_NEAR(pole.transform().position().z, 4, 0.1f) << "the pole's tip against the wall";
}

}  // namespace
}  // namespace furrow

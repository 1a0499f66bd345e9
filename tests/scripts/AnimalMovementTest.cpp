#include "scripts/AnimalMovement.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/ExpectNear.h"
#include "platform/Quaternion.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"
#include "scripts/GameTypes.h"

namespace furrow {
namespace {

using test::ExpectNear;

// At the default 3 units a second, one headless frame (1/60 s) walks 0.05.
constexpr float kStep = 3.0f / 60;

/// A cow at the origin facing +Z, with the waypoints each test lays out.
class AnimalWalk : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterGameTypesOnce(); }
    void SetUp() override {
        Debug::ClearCapture();
        Debug::SetEcho(false);
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        Debug::SetEcho(true);
    }

    Engine engine;
    GameObject& cow = engine.activeScene().CreateObject("Cow");
    AnimalMovement& walk = *cow.AddComponent<AnimalMovement>();

    /// Appends a waypoint at world position `at`, under `parent` when given.
    Transform& Waypoint(Vector3 at, Transform* parent = nullptr) {
        GameObject& w = engine.activeScene().CreateObject("Waypoint" + std::to_string(walk.waypoints.size()), parent);
        w.transform().SetPosition(at);
        walk.waypoints.push_back(&w.transform());
        return w.transform();
    }
    /// The waypoint being walked to, as a scenario's `expect field` reads it.
    int Current() const {
        return std::stoi(TypeRegistry::Instance().Find("AnimalMovement")->FindField("currentWaypoint")->show(walk));
    }
    Vector3 Position() const { return cow.transform().position(); }
};

TEST_F(AnimalWalk, WalksTheLoopInOrderAtItsSpeedAndStartsOverAfterTheLast) {
    // Grouped under a moved parent, as scenes keep them: the walk goes by world positions.
    GameObject& pasture = engine.activeScene().CreateObject("Pasture");
    pasture.transform().localPosition = {100, 0, 50};
    cow.transform().SetPosition({100, 0, 50});
    for (Vector3 at : {Vector3{0, 0, 4}, Vector3{4, 0, 4}, Vector3{4, 0, 0}, Vector3{0, 0, 0}})
        Waypoint(Vector3{100, 0, 50} + at, &pasture.transform());
    std::vector<int> visited{Current()};
    for (int frame = 0; frame < 60 * 20 && visited.size() < 6; ++frame) {
        const Vector3 before = Position();
        engine.Frame();
        // Each waypoint is left 0.5 before reaching it, so no frame lands short of a full step.
        ASSERT_NEAR(Vector3::Distance(before, Position()), kStep, 1e-4) << "frame " << frame;
        if (Current() != visited.back()) visited.push_back(Current());
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3, 0, 1}));
}

struct StartCase {
    float firstWaypointX;
    int walkingTo;
    Vector3 afterOneFrame;
};

TEST_F(AnimalWalk, StartingWithinHalfAUnitOfTheFirstWaypointHeadsForTheSecondAtOnce) {
    // Exactly 0.5 away is not within reach: the cow walks to waypoint 0 first.
    for (StartCase c : {StartCase{0.3f, 1, {0, 0, kStep}}, StartCase{0.5f, 0, {kStep, 0, 0}}}) {
        SCOPED_TRACE(c.firstWaypointX);
        Engine fresh;
        GameObject& animal = fresh.activeScene().CreateObject("Cow");
        auto& movement = *animal.AddComponent<AnimalMovement>();
        for (Vector3 at : {Vector3{c.firstWaypointX, 0, 0}, Vector3{0, 0, 5}}) {
            GameObject& w = fresh.activeScene().CreateObject("Waypoint");
            w.transform().SetPosition(at);
            movement.waypoints.push_back(&w.transform());
        }
        fresh.Frame();
        ExpectNear(animal.transform().position(), c.afterOneFrame);
        EXPECT_EQ(TypeRegistry::Instance().Find("AnimalMovement")->FindField("currentWaypoint")->show(movement),
                  std::to_string(c.walkingTo));
    }
}

TEST_F(AnimalWalk, WalksToALoneWaypointByItsWorldPositionAndStaysFacingItsLastHeading) {
    GameObject& path = engine.activeScene().CreateObject("Path");
    path.transform().localPosition = {10, 2, -3};
    path.transform().SetLocalEulerAngles({0, 90, 0});
    const Transform& only = Waypoint({3, 0, 4}, &path.transform());

    engine.RunSeconds(2);  // 5 units at 3 a second
    EXPECT_EQ(Position(), only.position());
    EXPECT_LT(Vector3::Angle(cow.transform().forward(), {3, 0, 4}), 0.1f);

    const Quaternion facing = cow.transform().rotation();
    engine.RunSeconds(2);
    EXPECT_EQ(Position(), only.position());
    const Quaternion now = cow.transform().rotation();
    EXPECT_EQ((std::vector<float>{now.x, now.y, now.z, now.w}), (std::vector<float>{facing.x, facing.y, facing.z, facing.w}));
    EXPECT_EQ(Current(), 0);
}

TEST_F(AnimalWalk, AStepLongerThanTheWayLeftLandsExactlyOnTheWaypoint) {
    Waypoint({4, 0, 0});
    Waypoint({4, 0, -20});
    Time::SetTimeScale(120);  // one frame of 2 s: a step of 6
    engine.Frame();
    EXPECT_EQ(Position(), (Vector3{4, 0, 0}));
    // On the waypoint there is no heading left, so the cow has not turned.
    EXPECT_TRUE(cow.transform().rotation() == Quaternion::identity());

    engine.Frame();
    EXPECT_EQ(Current(), 1);
    ExpectNear(Position(), {4, 0, -6});
}

TEST_F(AnimalWalk, TurnsGraduallyTowardsItsHeadingPitchingForHeight) {
    // Each frame closes 5/60 of the angle left; the heading includes any climb.
    for (Vector3 target : {Vector3{50, 0, 0}, Vector3{0, 30, 40}}) {
        SCOPED_TRACE(ToString(target));
        cow.transform().SetPosition({0, 0, 0});
        cow.transform().SetRotation(Quaternion::identity());
        walk.waypoints.clear();
        Waypoint(target);
        const float angle = Vector3::Angle(Vector3::forward(), target);

        engine.Frame();
        EXPECT_NEAR(Vector3::Angle(Vector3::forward(), cow.transform().forward()), angle * 5 / 60, 0.05f);
        engine.RunSeconds(2);
        EXPECT_LT(Vector3::Angle(cow.transform().forward(), target), 0.1f);
    }
}

TEST_F(AnimalWalk, AnEmptyLoopOrAnUnsetWaypointIsReportedAndTheAnimalStays) {
    struct Case {
        std::vector<Handle<Transform>> waypoints;
        const char* error;
    };
    for (const Case& c : {Case{{}, "index 0 outside `waypoints` (0 entries)"},
                          Case{{nullptr}, "missing reference `waypoints[0]`"}}) {
        SCOPED_TRACE(c.error);
        Debug::ClearCapture();
        walk.waypoints = c.waypoints;
        engine.RunFrames(3);
        EXPECT_TRUE(Debug::CaptureContains(c.error));
        EXPECT_EQ(Position(), Vector3::zero());
    }
}

// The farmer stands on the loop: the cow goes round him at its clearance, and a farmer who
// walks into it pushes it aside; it never stands inside his reach.
TEST_F(AnimalWalk, KeepsItsClearanceFromTheFarmer) {
    GameObject& farmer = engine.activeScene().CreateObject("Player");
    walk.keepClearOf = &farmer.transform();
    walk.clearance = 1;
    Waypoint({0, 0, 6});
    Waypoint({0, 0, 0});
    farmer.transform().SetPosition({0.2f, 0, 3});
    float nearest = 10;
    bool past = false;  // it reached the far end of the loop, beyond him
    for (int frame = 0; frame < 240; ++frame) {
        engine.Frame();
        past = past || Position().z > 5.4f;
        Vector3 gap = Position() - farmer.transform().position();
        gap.y = 0;
        nearest = std::min(nearest, gap.magnitude());
    }
    EXPECT_GT(nearest, 0.99f);
    EXPECT_TRUE(past) << "he stopped it";

    farmer.transform().SetPosition(Position());  // he walks straight into it
    engine.Frame();
    Vector3 gap = Position() - farmer.transform().position();
    gap.y = 0;
    EXPECT_NEAR(gap.magnitude(), 1, 1e-3);
}

}  // namespace
}  // namespace furrow

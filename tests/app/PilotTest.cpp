#include <gtest/gtest.h>

#include "PathPlanner.h"
#include "Pilot.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/VehicleController.h"
#include "platform/WalkController.h"

namespace furrow {
namespace {

/// The pilot only writes the stick; the walk and vehicle controllers move the bodies, and solid
/// walls stop them, so a mover that arrives went the planned way.
struct PilotWalking : ::testing::Test {
    Engine engine;
    Scene& scene = engine.activeScene();
    Pilot pilot;

    GameObject& Box(const std::string& name, Vector3 at, Vector3 size) {
        GameObject& o = scene.CreateObject(name);
        o.transform().SetPosition(at);
        o.AddComponent<BoxCollider>()->size = size;
        return o;
    }
    double now() { return engine.time().time; }

    /// Frames until the pilot reports arrival, at most `seconds`; the statuses seen on the way.
    std::vector<Pilot::Status> Run(double seconds, const std::function<Pilot::Status()>& steer) {
        std::vector<Pilot::Status> seen;
        // Time is counted at 60 frames a second, so 30 seconds allow 1800 frames.
        for (int frame = 0; frame < seconds * 60; ++frame) {
            Pilot::Status s = steer();
            // The status is stored before the loop can end, so the last entry is Arrived on
            // success and something else when time runs out.
            seen.push_back(s);
            if (s == Pilot::Status::Arrived) break;
            engine.Frame();
        }
        return seen;
    }
};

TEST_F(PilotWalking, AWalkerFollowsAPlanRoundAWallWhateverWayHisCameraLooks) {
    // The walker is steered through his camera's view, so the same route asks for a different
    // stick direction at each yaw.
    for (float yaw : {0.0f, 90.0f, 225.0f}) {
        GameObject& farmer = Box("Player", {0, 0, 0}, {0.6f, 1.8f, 0.6f});
        auto& walk = *farmer.AddComponent<WalkController>();
        GameObject& camera = scene.CreateObject("Camera");
        camera.transform().SetEulerAngles({20, yaw, 0});
        walk.view = &camera.transform();
        GameObject& wall = Box("Wall", {0, 0, 5}, {12, 2, 2});

        PlanRequest request;
        request.goal = {-1, 9, 1, 11};
        // The planner knows only what the request lists, so the wall is given again as a box:
        // centre z 5 and depth 2 make z 4 to 6, and width 12 makes x -6 to 6.
        request.solids = {{-6, 4, 6, 6}};
        pilot.Follow(PathPlanner().Plan(request), now());
        auto seen = Run(30, [&] { return pilot.SteerWalker(engine.input(), farmer.transform(), walk.view.get(), now()); });
        EXPECT_EQ(seen.back(), Pilot::Status::Arrived) << "camera yaw " << yaw;
        EXPECT_TRUE(request.goal.Contains(farmer.transform().position().x, farmer.transform().position().z)) << yaw;
        // Each round builds its own objects, so the old ones are removed and a frame is run before
        // the next farmer stands at the same spot.
        for (GameObject* o : {&farmer, &camera, &wall}) engine.Destroy(*o);
        engine.Frame();
    }
}

struct PilotDriving : PilotWalking {
    GameObject& truck = Box("Truck", {0, 0, 0}, {2, 2, 4});
    VehicleController& vehicle = *truck.AddComponent<VehicleController>();
    // Vehicles need a running engine before the pilot's steering can move them.
    PilotDriving() { vehicle.StartEngine(); }
    std::vector<Pilot::Status> Drive(double seconds) {
        return Run(seconds, [&] { return pilot.SteerVehicle(engine.input(), vehicle, now()); });
    }
    float DistanceTo(Vector3 p) {
        Vector3 d = truck.transform().position() - p;
        // Height is left out, so only the distance along the ground counts.
        d.y = 0;
        return d.magnitude();
    }
};

TEST_F(PilotDriving, ReachesPointsAheadAsideAndBehindItsNose) {
    // Behind and beside lie inside the turning circle: it must back up to get there.
    for (Vector3 point : {Vector3{0, 0, 40}, Vector3{30, 0, 10}, Vector3{3, 0, 0}, Vector3{-2, 0, -8}}) {
        // Only place and heading are reset here. The speed is already near 0, because the previous
        // round ended with braking.
        truck.transform().SetPosition(Vector3::zero());
        truck.transform().SetRotation(Quaternion::identity());
        pilot.Follow({point}, now());
        auto seen = Drive(60);
        EXPECT_EQ(seen.back(), Pilot::Status::Arrived) << point.x << " " << point.z;
        EXPECT_LT(DistanceTo(point), 1.0f) << point.x << " " << point.z;
        // Steering goes on for two seconds after arrival, since it is the pilot that brakes.
        for (int frame = 0; frame < 120; ++frame) {  // it brakes to a stop there
            pilot.SteerVehicle(engine.input(), vehicle, now());
            engine.Frame();
        }
        EXPECT_NEAR(vehicle.speed(), 0, 0.5f);
    }
}

TEST_F(PilotDriving, BacksOffAWallThatHoldsItAndDrivesRoundIt) {
    Box("Wall", {0, 0, 6}, {8, 2, 1});
    pilot.Follow({{0, 0, 12}}, now());  // straight through the wall: the plan is wrong
    // Eight seconds are enough to run into the wall and be reported as stuck; the truck never gets
    // through, so the whole time is used.
    auto seen = Drive(8);
    EXPECT_NE(std::find(seen.begin(), seen.end(), Pilot::Status::Stuck), seen.end());
    // The wall's near face is at z 5.5 and the truck reaches 2 units ahead of its centre, so a
    // centre below 4.5 means it is still on the near side.
    EXPECT_LT(truck.transform().position().z, 4.5f);

    PlanRequest request;
    // The new plan starts from wherever the truck ended up after backing off, not from the origin.
    request.from = truck.transform().position();
    request.goal = {-1, 11, 1, 13};
    request.solids = {{-4, 5.5f, 4, 6.5f}};
    // The truck is 2 wide, so 1.3 leaves 0.3 beyond its half width on each side.
    request.clearance = 1.3f;
    pilot.Follow(PathPlanner().Plan(request), now());
    seen = Drive(60);
    EXPECT_EQ(seen.back(), Pilot::Status::Arrived);
    // The pilot reports arrival near the last point, not exactly on it, so the goal is widened by
    // 0.5 for this check.
    EXPECT_TRUE(request.goal.Grown(0.5f).Contains(truck.transform().position().x, truck.transform().position().z));
}

}  // namespace
}  // namespace furrow

#include <gtest/gtest.h>

#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/VehicleController.h"

namespace furrow {
namespace {

class Vehicles : public ::testing::Test {
protected:
    // Axis values are set through static calls and could carry over from one test to the next, so
    // they are cleared on both sides.
    void SetUp() override { Input::ReleaseAll(); }
    void TearDown() override { Input::ReleaseAll(); }

    Engine engine;
    GameObject& truck = engine.activeScene().CreateObject("Truck");
    Rigidbody& body = *truck.AddComponent<Rigidbody>();
    VehicleController& controller = *truck.AddComponent<VehicleController>();
};

TEST_F(Vehicles, StandsStillUnlessTheEngineRunsAndTheBodyIsFree) {
    struct Case {
        const char* name;
        bool engine, kinematic, moves;
    };
    const Case cases[] = {
        {"engine off", false, false, false},
        {"parked (kinematic)", true, true, false},
        {"driving", true, false, true},
    };
    Input::SetAxis("Vertical", 1);
    for (const Case& c : cases) {
        truck.transform().localPosition = Vector3::zero();
        // Each case starts from the origin with the engine off, so nothing is carried over from
        // the case before.
        controller.KillEngine();
        if (c.engine) controller.StartEngine();
        body.isKinematic = c.kinematic;
        engine.RunFrames(60);
        EXPECT_EQ(truck.transform().position().z > 1.0f, c.moves) << c.name << ": z " << truck.transform().position().z;
        EXPECT_FLOAT_EQ(truck.transform().position().x, 0) << c.name;
    }
}

TEST_F(Vehicles, ThrottleAcceleratesToMaxSpeedAndSteeringTurnsWhileMoving) {
    controller.StartEngine();
    Input::SetAxis("Horizontal", 1);
    engine.RunFrames(30);
    EXPECT_EQ(truck.transform().rotation(), Quaternion::identity()) << "no turning on the spot";

    Input::SetAxis("Horizontal", 0);
    Input::SetAxis("Vertical", 1);
    engine.RunFrames(180);
    EXPECT_FLOAT_EQ(controller.speed(), controller.maxSpeed);
    EXPECT_NEAR(body.velocity.z, controller.maxSpeed, 1e-3);

    Input::SetAxis("Horizontal", 1);
    engine.RunFrames(60);  // a second at full speed turns by turnRate degrees, to the right
    EXPECT_NEAR(truck.transform().eulerAngles().y, controller.turnRate, 0.5);

    controller.KillEngine();
    // Taken right after the engine is killed: the truck must stop at once, without coasting.
    Vector3 stopped = truck.transform().position();
    engine.RunFrames(10);
    EXPECT_EQ(truck.transform().position(), stopped);
    EXPECT_EQ(body.velocity, Vector3::zero());
}

TEST_F(Vehicles, ThrottleAgainstTheMotionBrakesThenReverses) {
    controller.StartEngine();
    Input::SetAxis("Vertical", 1);
    engine.RunFrames(180);
    ASSERT_FLOAT_EQ(controller.speed(), controller.maxSpeed);

    Input::SetAxis("Vertical", -1);
    // Speed falls by brakeDeceleration each second, so this is the time to reach zero; the
    // tolerance below allows for whole frames.
    engine.RunSeconds(controller.maxSpeed / controller.brakeDeceleration);  // braking, not reversing yet
    EXPECT_NEAR(controller.speed(), 0, 0.25f);
    engine.RunSeconds(3);
    EXPECT_FLOAT_EQ(controller.speed(), -controller.reverseSpeed);
    EXPECT_NEAR(body.velocity.z, -controller.reverseSpeed, 1e-3) << "backwards along its own forward";
    EXPECT_NEAR(body.velocity.x, 0, 1e-4) << "no sideways slip";

    Input::SetAxis("Horizontal", 1);
    engine.RunSeconds(1);
    // Euler angles are read here in the range 0 to 360, so a left turn of turnRate shows as 360
    // minus turnRate.
    EXPECT_NEAR(truck.transform().eulerAngles().y, 360 - controller.turnRate, 0.5)
        << "reversing, the same steering turns the other way";

    Input::SetAxis("Horizontal", 0);
    Input::SetAxis("Vertical", 0);
    engine.RunSeconds(controller.reverseSpeed / controller.drag + 0.1);
    EXPECT_FLOAT_EQ(controller.speed(), 0) << "released, it coasts to a standstill";
}

TEST_F(Vehicles, SteeringGripGrowsWithSpeedUpToTheFullTurnSpeed) {
    controller.StartEngine();
    controller.acceleration = 1000;  // at the throttle's speed at once
    controller.drag = 0;
    Input::SetAxis("Horizontal", 1);
    struct Case {
        float throttle;
        float degreesPerSecond;
    };
    // Throttle sets a share of maxSpeed: if fullTurnSpeed were 4 and maxSpeed 16, this would be
    // 0.125 and give a speed of 2.
    const float slow = controller.fullTurnSpeed / 2 / controller.maxSpeed;  // half the full-turn speed
    for (Case c : {Case{slow, controller.turnRate / 2}, Case{1, controller.turnRate}}) {
        Input::SetAxis("Vertical", c.throttle);
        // One frame brings the truck to its new speed; the rotation is then reset so that the
        // timed second starts from zero degrees.
        engine.Frame();
        truck.transform().localRotation = Quaternion::identity();
        engine.RunSeconds(1);
        EXPECT_NEAR(truck.transform().eulerAngles().y, c.degreesPerSecond, 1) << c.throttle;
    }
}

}  // namespace
}  // namespace furrow

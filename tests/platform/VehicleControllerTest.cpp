#include <gtest/gtest.h>

#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/VehicleController.h"

namespace furrow {
namespace {

class Vehicles : public ::testing::Test {
protected:
    void SetUp() override { Input::ReleaseAll(); }
    void TearDown() override { Input::ReleaseAll(); }

    Engine engine{ClockKind::Virtual};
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
    Vector3 stopped = truck.transform().position();
    engine.RunFrames(10);
    EXPECT_EQ(truck.transform().position(), stopped);
    EXPECT_EQ(body.velocity, Vector3::zero());
}

}  // namespace
}  // namespace furrow

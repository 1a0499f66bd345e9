#pragma once
#include "platform/Component.h"

namespace furrow {

/// Drives a vehicle from the "Vertical" (throttle) and "Horizontal" (steering) input axes while
/// its engine runs and its rigid body, if it has one, is not kinematic. The motion is kinematic:
/// speed approaches throttle times maxSpeed, steering turns in proportion to speed.
class VehicleController : public Component {
public:
    float maxSpeed = 12;      ///< metres per second
    float acceleration = 6;   ///< metres per second, per second
    float turnRate = 60;      ///< degrees per second at full speed
    bool engineRunning = false;

    void StartEngine() { engineRunning = true; }
    /// Stops the engine and the vehicle.
    void KillEngine();
    /// Signed metres per second along the vehicle's forward.
    float speed() const { return speed_; }

    void Update() override;

private:
    bool CanDrive() const;
    float speed_ = 0;
};

}  // namespace furrow

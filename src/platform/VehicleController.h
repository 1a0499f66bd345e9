#pragma once
#include "platform/Component.h"

namespace furrow {

/// Drives a vehicle from the "Vertical" (throttle) and "Horizontal" (steering) input axes while
/// its engine runs and its rigid body, if it has one, is not kinematic. A small arcade model: the
/// throttle speeds up towards maxSpeed; held against the motion it brakes, and from a standstill it
/// reverses towards reverseSpeed; released, the vehicle coasts down. Steering turns the vehicle
/// about its up axis, in proportion to speed up to fullTurnSpeed and at turnRate beyond (the
/// other way round when reversing). The vehicle always moves along its forward: it never slips
/// sideways.
class VehicleController : public Component {
public:
    float maxSpeed = 12;           ///< metres per second, forwards
    float reverseSpeed = 4;        ///< metres per second, backwards
    float acceleration = 6;        ///< metres per second, per second
    float brakeDeceleration = 12;  ///< metres per second, per second, throttle against the motion
    float drag = 3;                ///< metres per second, per second, throttle released
    float turnRate = 60;           ///< degrees per second from fullTurnSpeed on
    float fullTurnSpeed = 4;       ///< metres per second from which steering turns at turnRate
    bool engineRunning = false;

    void StartEngine() { engineRunning = true; }
    /// Stops the engine and the vehicle.
    void KillEngine();
    /// Signed metres per second along the vehicle's forward.
    float speed() const { return speed_; }

    void Update() override;

private:
    bool CanDrive() const;
    /// The speed after dt seconds of `throttle` (-1..1).
    float NextSpeed(float throttle, float dt) const;
    float speed_ = 0;
};

}  // namespace furrow

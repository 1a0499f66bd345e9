#include "platform/VehicleController.h"

#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/InputState.h"
#include "platform/Mathf.h"
#include "platform/Physics.h"
#include "platform/Time.h"

namespace furrow {

void VehicleController::KillEngine() {
    engineRunning = false;
    speed_ = 0;
    if (auto* body = GetComponent<Rigidbody>()) body->velocity = Vector3::zero();
}

bool VehicleController::CanDrive() const {
    if (!engineRunning) return false;
    auto* body = GetComponent<Rigidbody>();
    return !body || !body->isKinematic;
}

float VehicleController::NextSpeed(float throttle, float dt) const {
    if (throttle == 0) return Mathf::MoveTowards(speed_, 0.0f, drag * dt);
    // Against the motion: brake to a standstill first, then drive the other way.
    if ((throttle > 0 && speed_ < 0) || (throttle < 0 && speed_ > 0))
        return Mathf::MoveTowards(speed_, 0.0f, brakeDeceleration * dt);
    float target = throttle > 0 ? throttle * maxSpeed : throttle * reverseSpeed;
    return Mathf::MoveTowards(speed_, target, acceleration * dt);
}

void VehicleController::Update() {
    auto* body = GetComponent<Rigidbody>();
    if (!CanDrive()) {
        // A parked (kinematic) or stopped vehicle stands still; it does not coast.
        speed_ = 0;
        if (body) body->velocity = Vector3::zero();
        return;
    }
    float dt = engine().time().deltaTime;
    float steer = engine().input().Axis("Horizontal");
    speed_ = NextSpeed(engine().input().Axis("Vertical"), dt);
    if (steer != 0 && speed_ != 0) {
        float grip = fullTurnSpeed > 0 ? Mathf::Clamp(speed_ / fullTurnSpeed, -1.0f, 1.0f) : (speed_ > 0 ? 1.0f : -1.0f);
        float yaw = steer * turnRate * dt * grip;
        Transform& t = transform();
        t.SetRotation(Quaternion::AngleAxis(yaw, Vector3::up()) * t.rotation());
    }
    Vector3 velocity = transform().forward() * speed_;
    Vector3 wanted = velocity * dt;
    Vector3 moved = engine().physics().Move(gameObject(), wanted);
    // Against a solid the vehicle stops; sliding along it keeps what is left of the motion.
    if (dt > 0 && (moved - wanted).sqrMagnitude() > 1e-8f) {
        speed_ = Vector3::Dot(moved, transform().forward()) / dt;
        velocity = moved / dt;
    }
    if (body) body->velocity = velocity;
}

}  // namespace furrow

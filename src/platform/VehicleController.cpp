#include "platform/VehicleController.h"

#include "platform/Collider.h"
#include "platform/Input.h"
#include "platform/Mathf.h"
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

void VehicleController::Update() {
    auto* body = GetComponent<Rigidbody>();
    if (!CanDrive()) {
        // A parked (kinematic) or stopped vehicle stands still; it does not coast.
        speed_ = 0;
        if (body) body->velocity = Vector3::zero();
        return;
    }
    float dt = Time::deltaTime();
    float throttle = Input::GetAxis("Vertical");
    float steer = Input::GetAxis("Horizontal");
    speed_ = Mathf::MoveTowards(speed_, throttle * maxSpeed, acceleration * dt);
    if (maxSpeed > 0 && steer != 0) {
        float yaw = steer * turnRate * dt * (speed_ / maxSpeed);
        Transform& t = transform();
        t.SetRotation(Quaternion::AngleAxis(yaw, Vector3::up()) * t.rotation());
    }
    Vector3 velocity = transform().forward() * speed_;
    transform().SetPosition(transform().position() + velocity * dt);
    if (body) body->velocity = velocity;
}

}  // namespace furrow

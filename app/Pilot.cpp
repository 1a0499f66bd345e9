#include "Pilot.h"

#include <algorithm>
#include <cmath>

#include "platform/InputState.h"
#include "platform/Mathf.h"
#include "platform/Transform.h"
#include "platform/VehicleController.h"

namespace furrow {
namespace {

constexpr float kRadiansPerDegree = 3.14159265f / 180;
constexpr double kStuckSeconds = 2;       // this long without getting closer is stuck
constexpr float kProgressMetres = 0.25f;  // closer by this much counts as progress
constexpr double kBackUpSeconds = 1.5;    // how long a held vehicle backs up
constexpr float kVehiclePassRadius = 2.0f;

Vector3 Flat(Vector3 v) {
    v.y = 0;
    return v.sqrMagnitude() > 1e-8f ? v.normalized() : Vector3::zero();
}

/// Degrees from `forward` round to `to` about the up axis, positive to the right.
float SignedAngle(Vector3 forward, Vector3 to) {
    float cross = forward.z * to.x - forward.x * to.z;
    float dot = forward.x * to.x + forward.z * to.z;
    return std::atan2(cross, dot) / kRadiansPerDegree;
}

}  // namespace

void Pilot::Follow(std::vector<Vector3> path, double now) {
    path_ = std::move(path);
    next_ = 0;
    reverseUntil_ = -1;
    bestDistance_ = INFINITY;
    lastProgress_ = now;
}

void Pilot::Release(InputState& input) {
    input.SetAxis("Horizontal", 0);
    input.SetAxis("Vertical", 0);
}

const Vector3* Pilot::Ahead(Vector3 position, float passRadius) {
    while (next_ < path_.size()) {
        Vector3 to = path_[next_] - position;
        to.y = 0;
        const bool last = next_ + 1 == path_.size();
        if (to.magnitude() > (last ? arrivalRadius : passRadius)) return &path_[next_];
        ++next_;
        bestDistance_ = INFINITY;
    }
    return nullptr;
}

bool Pilot::NoProgress(Vector3 position, double now) {
    Vector3 to = path_[next_] - position;
    to.y = 0;
    float distance = to.magnitude();
    if (distance < bestDistance_ - kProgressMetres || bestDistance_ == INFINITY) {
        bestDistance_ = distance;
        lastProgress_ = now;
        return false;
    }
    return now - lastProgress_ > kStuckSeconds;
}

Pilot::Status Pilot::SteerWalker(InputState& input, const Transform& body, const Transform* view, double now) {
    if (path_.empty()) {
        Release(input);
        return Status::Idle;
    }
    const Vector3* target = Ahead(body.position(), waypointRadius);
    if (!target) {
        Release(input);
        return Status::Arrived;
    }
    if (NoProgress(body.position(), now)) {
        Release(input);
        return Status::Stuck;
    }
    // The walk controller reads the stick in the camera's ground-plane frame; answer in the same one.
    Vector3 forward = view ? Flat(view->forward()) : Vector3::forward();
    Vector3 right = view ? Flat(view->right()) : Vector3::right();
    if (forward == Vector3::zero()) forward = Flat(Vector3::Cross(right, Vector3::up()));
    Vector3 wanted = Flat(*target - body.position());
    input.SetAxis("Horizontal", Vector3::Dot(wanted, right));
    input.SetAxis("Vertical", Vector3::Dot(wanted, forward));
    return Status::Moving;
}

Pilot::Status Pilot::SteerVehicle(InputState& input, const VehicleController& vehicle, double now) {
    if (path_.empty()) {
        Release(input);
        return Status::Idle;
    }
    const Transform& body = vehicle.transform();
    const Vector3 position = body.position();
    const Vector3* target = Ahead(position, kVehiclePassRadius);
    if (!target) {
        // Brake to a stop at the end.
        input.SetAxis("Horizontal", 0);
        input.SetAxis("Vertical", std::abs(vehicle.speed()) > 0.2f ? (vehicle.speed() > 0 ? -1.0f : 1.0f) : 0.0f);
        return Status::Arrived;
    }
    const Vector3 forward = Flat(body.forward());
    Vector3 to = *target - position;
    to.y = 0;
    const float distance = to.magnitude();
    const float angle = SignedAngle(forward, to);
    const float side = angle >= 0 ? 1.0f : -1.0f;

    Status status = Status::Moving;
    if (now >= reverseUntil_ && NoProgress(position, now)) {
        // Held by a solid: back up turning the nose towards the point, then try again.
        reverseUntil_ = now + kBackUpSeconds;
        reverseSteer_ = -side;
        bestDistance_ = INFINITY;
        lastProgress_ = now + kBackUpSeconds;
        status = Status::Stuck;
    }
    // The tightest circle it can drive; a point inside it cannot be reached going forwards.
    const float radius = vehicle.fullTurnSpeed / std::max(1e-3f, vehicle.turnRate * kRadiansPerDegree);
    const Vector3 right = Flat(body.right());
    const Vector3 turnCentre = position + right * (side * radius);
    Vector3 fromCentre = *target - turnCentre;
    fromCentre.y = 0;
    if (now >= reverseUntil_ && std::abs(angle) > 60 && fromCentre.magnitude() < radius * 0.95f) {
        reverseUntil_ = now + kBackUpSeconds;
        reverseSteer_ = -side;
    }
    if (now < reverseUntil_) {
        if (std::abs(angle) < 30 && fromCentre.magnitude() >= radius) reverseUntil_ = now;
        else {
            input.SetAxis("Horizontal", reverseSteer_);
            input.SetAxis("Vertical", -1);
            return status;
        }
    }
    input.SetAxis("Horizontal", Mathf::Clamp(angle / 25, -1.0f, 1.0f));
    // Slow for a turn, and so as to stop at the last point; coast or brake down to that speed.
    float wanted = vehicle.maxSpeed * Mathf::Clamp01(1 - std::abs(angle) / 50);
    if (next_ + 1 == path_.size()) wanted = std::min(wanted, std::sqrt(2 * vehicle.drag * distance) + 0.5f);
    wanted = std::max(wanted, std::min(vehicle.fullTurnSpeed, vehicle.maxSpeed) * 0.75f);
    float speed = vehicle.speed();
    float throttle = speed < wanted - 0.2f ? 1.0f : speed > wanted + 1.5f ? -1.0f : 0.0f;
    input.SetAxis("Vertical", throttle);
    return status;
}

}  // namespace furrow

#include "platform/FollowCamera.h"

#include <cmath>
#include <numbers>

#include "platform/Engine.h"
#include "platform/InputState.h"
#include "platform/Mathf.h"
#include "platform/Physics.h"
#include "platform/Time.h"

namespace furrow {
namespace {
constexpr float kDegrees = 180 / std::numbers::pi_v<float>;
// Each wheel step in brings the camera this much closer.
constexpr float kZoomStep = 0.9f;
// Kept between the camera and a solid in its way, so the near plane does not cut into it.
constexpr float kClearance = 0.3f;

float HeadingOf(Vector3 direction) { return std::atan2(direction.x, direction.z) * kDegrees; }
}  // namespace

void FollowCamera::SetTarget(Transform* newTarget) {
    target = newTarget;
    snapNext_ = true;  // a new view starts behind its target, not on a flight across the farm
}

bool FollowCamera::FollowPose(Vector3& position, Vector3& lookAt) const {
    const Transform* followed = target.get();
    if (!followed) return false;
    lookAt = followed->position();
    const float radians = heading_ / kDegrees;
    const Vector3 back{std::sin(radians), 0, std::cos(radians)};
    position = lookAt - back * (distance * zoom_) + Vector3::up() * (height * zoom_);
    return true;
}

void FollowCamera::Steer() {
    const Transform* followed = target.get();
    if (!followed) return;
    if (!turnable || snapNext_) {
        // Behind on the ground plane: a vehicle tipping on a slope must not swing the camera under it.
        Vector3 nose = followed->forward();
        nose.y = 0;
        if (nose.sqrMagnitude() > 1e-8f) heading_ = HeadingOf(nose);
        if (!turnable) return;
    }
    const InputState& input = engine().input();
    heading_ += input.Axis("Camera Turn") * turnSpeed * engine().time().deltaTime +
                input.Delta("Look X") * dragDegrees;
    heading_ = std::remainder(heading_, 360.0f);
    if (distance > 0) {
        zoom_ *= std::pow(kZoomStep, input.Delta("Zoom"));
        zoom_ = Mathf::Clamp(zoom_, minDistance / distance, maxDistance / distance);
    }
}

Vector3 FollowCamera::Clear(Vector3 position, Vector3 lookAt) {
    // From above the target's feet, so the ground it stands on is not in the way.
    const Vector3 pivot = lookAt + Vector3::up() * std::min(1.0f, height * zoom_);
    const Vector3 way = position - pivot;
    const float length = way.magnitude();
    if (length < 1e-4f) return position;
    const float reach = engine().physics().Raycast(pivot, position, &target.get()->gameObject());
    if (reach >= 1) return position;
    return pivot + way * std::max(0.0f, reach - kClearance / length);
}

void FollowCamera::Place(Vector3 position, Vector3 lookAt) {
    transform().SetPosition(Clear(position, lookAt));
    transform().LookAt(lookAt);
}

void FollowCamera::Snap() {
    Steer();
    Vector3 position, lookAt;
    if (!FollowPose(position, lookAt)) return;
    Place(position, lookAt);
    snapNext_ = false;
}

void FollowCamera::LateUpdate() {
    if (snapNext_ || smoothTime <= 0) {
        Snap();
        return;
    }
    Steer();
    Vector3 position, lookAt;
    if (!FollowPose(position, lookAt)) return;
    // Frame-rate independent: the same share of the gap closes per second at any frame rate.
    const float share = 1 - std::exp(-engine().time().deltaTime / smoothTime);
    Place(Vector3::LerpUnclamped(transform().position(), position, share), lookAt);
}

}  // namespace furrow

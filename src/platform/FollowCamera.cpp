#include "platform/FollowCamera.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Time.h"

namespace furrow {

void FollowCamera::SetTarget(Transform* newTarget) {
    target = newTarget;
    snapNext_ = true;  // a new view starts behind its target, not on a flight across the farm
}

bool FollowCamera::FollowPose(Vector3& position, Vector3& lookAt) const {
    const Transform* followed = target.get();
    if (!followed) return false;
    lookAt = followed->position();
    // Behind on the ground plane: a vehicle tipping on a slope must not swing the camera under it.
    Vector3 back = followed->forward();
    back.y = 0;
    back = back.normalized();
    if (back == Vector3::zero()) back = Vector3::forward();
    position = lookAt - back * distance + Vector3::up() * height;
    return true;
}

void FollowCamera::Snap() {
    Vector3 position, lookAt;
    if (!FollowPose(position, lookAt)) return;
    transform().SetPosition(position);
    transform().LookAt(lookAt);
    snapNext_ = false;
}

void FollowCamera::LateUpdate() {
    if (snapNext_ || smoothTime <= 0) {
        Snap();
        return;
    }
    Vector3 position, lookAt;
    if (!FollowPose(position, lookAt)) return;
    // Frame-rate independent: the same share of the gap closes per second at any frame rate.
    const float share = 1 - std::exp(-engine().time().deltaTime / smoothTime);
    transform().SetPosition(Vector3::LerpUnclamped(transform().position(), position, share));
    transform().LookAt(lookAt);
}

}  // namespace furrow

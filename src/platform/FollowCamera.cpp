#include "platform/FollowCamera.h"

namespace furrow {

void FollowCamera::Snap() {
    Transform* followed = target.get();
    if (!followed) return;
    Vector3 at = followed->position();
    // Behind on the ground plane: a vehicle tipping on a slope must not swing the camera under it.
    Vector3 back = followed->forward();
    back.y = 0;
    back = back.normalized();
    if (back == Vector3::zero()) back = Vector3::forward();
    transform().SetPosition(at - back * distance + Vector3::up() * height);
    transform().LookAt(at);
}

}  // namespace furrow

#include "platform/FollowCamera.h"

namespace furrow {

void FollowCamera::Snap() {
    if (!target || target->gameObject().destroyed()) return;
    Vector3 at = target->position();
    // Behind on the ground plane: a vehicle tipping on a slope must not swing the camera under it.
    Vector3 back = target->forward();
    back.y = 0;
    back = back.normalized();
    if (back == Vector3::zero()) back = Vector3::forward();
    transform().SetPosition(at - back * distance + Vector3::up() * height);
    transform().LookAt(at);
}

}  // namespace furrow

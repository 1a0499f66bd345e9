#pragma once
#include "platform/Component.h"

namespace furrow {

/// Keeps its camera `distance` behind and `height` above the target, looking at it. It closes on
/// that pose smoothly (most of the way in `smoothTime` seconds) in LateUpdate, after the target
/// moved in its Update; a new target, or a smoothTime of 0, puts it there at once.
class FollowCamera : public Component {
public:
    Handle<Transform> target;  ///< null once its object is destroyed: the camera then stays put
    float distance = 8;
    float height = 3;
    float smoothTime = 0.15f;  ///< seconds; about 63% of the gap closes in this time

    void SetTarget(Transform* newTarget);
    /// SetTarget by object, for click lists and scripts.
    void SetTargetObject(GameObject* object) { SetTarget(object ? &object->transform() : nullptr); }
    /// Moves to the follow pose at once.
    void Snap();

    void LateUpdate() override;

private:
    /// Where the camera belongs now; false without a live target.
    bool FollowPose(Vector3& position, Vector3& lookAt) const;
    bool snapNext_ = true;
};

}  // namespace furrow

#pragma once
#include "platform/Component.h"

namespace furrow {

/// Keeps its camera `distance` behind and `height` above the target, looking at it. It closes on
/// that pose smoothly (most of the way in `smoothTime` seconds) in LateUpdate, after the target
/// moved in its Update; a new target, or a smoothTime of 0, puts it there at once. Behind means
/// behind the target's nose, unless the camera is `turnable`: then it keeps the heading it took
/// behind its new target until the player turns it (the "Camera Turn" axis, the "Look X" drag)
/// and zooms it (the "Zoom" wheel steps, between `minDistance` and `maxDistance`). It never sits
/// inside a solid: something between it and the target pulls it in in front of that.
class FollowCamera : public Component {
public:
    Handle<Transform> target;  ///< null once its object is destroyed: the camera then stays put
    float distance = 8;
    float height = 3;
    float smoothTime = 0.15f;  ///< seconds; about 63% of the gap closes in this time
    bool turnable = false;
    float turnSpeed = 120;     ///< degrees per second at full "Camera Turn"
    float dragDegrees = 0.3f;  ///< degrees per pixel of "Look X"
    float minDistance = 3;
    float maxDistance = 14;

    void SetTarget(Transform* newTarget);
    /// SetTarget by object, for click lists and scripts.
    void SetTargetObject(GameObject* object) { SetTarget(object ? &object->transform() : nullptr); }
    /// Moves to the follow pose at once.
    void Snap();
    /// The ground heading the camera looks along, in degrees about +Y (0 looks along +Z).
    float heading() const { return heading_; }

    void LateUpdate() override;

private:
    /// Where the camera belongs now; false without a live target.
    bool FollowPose(Vector3& position, Vector3& lookAt) const;
    /// Reads the player's turn and zoom.
    void Steer();
    /// `position` pulled in along the way from the target to it, in front of the first solid.
    Vector3 Clear(Vector3 position, Vector3 lookAt);
    void Place(Vector3 position, Vector3 lookAt);
    bool snapNext_ = true;
    float heading_ = 0;
    float zoom_ = 1;  // distance and height scale
};

}  // namespace furrow

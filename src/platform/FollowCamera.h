#pragma once
#include "platform/Component.h"

namespace furrow {

/// Keeps its camera `distance` behind and `height` above the target, looking at it. Placed in
/// LateUpdate, after the target moved in its Update.
class FollowCamera : public Component {
public:
    Handle<Transform> target;  ///< null once its object is destroyed: the camera then stays put
    float distance = 8;
    float height = 3;

    void SetTarget(Transform* newTarget) { target = newTarget; }
    /// SetTarget by object, for click lists and scripts.
    void SetTargetObject(GameObject* object) { target = object ? &object->transform() : nullptr; }
    /// Moves to the follow pose at once.
    void Snap();

    void LateUpdate() override { Snap(); }
};

}  // namespace furrow

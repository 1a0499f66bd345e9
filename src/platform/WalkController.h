#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace furrow {

/// Walks its object from the "Horizontal" and "Vertical" input axes at `speed`, relative to the
/// view of `view` (the on-foot camera; world axes when unset), turning it to face where it walks.
/// It moves as a solid body: solid colliders stop it, trigger zones never do (Physics::Move).
/// An animator on the object goes from `idleState` to `walkState` while it walks and back when it
/// stops, whichever controller the task rows put on; any other state they play is left alone.
class WalkController : public Component {
public:
    float speed = 3.5f;       ///< metres per second at full stick
    float turnSpeed = 540;    ///< degrees per second towards the walking direction
    Handle<Transform> view;   ///< whose forward is "up" on the stick
    std::string walkState = "Walk";
    std::string idleState = "Idle";

    /// The ground-plane direction the axes ask for, at most 1 long.
    Vector3 WantedDirection() const;
    /// Whether it moved in the last frame.
    bool walking() const { return walking_; }

    void Update() override;

private:
    void Animate();
    bool walking_ = false;
};

}  // namespace furrow

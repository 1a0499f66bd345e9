#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace furrow {

class TypeRegistry;

/// Walks its animal round a loop of waypoints at a steady speed, turning it smoothly to face
/// where it goes (pitching too when a waypoint lies higher or lower).
class AnimalMovement : public Component {
public:
    /// The loop, in walking order; at least one waypoint.
    std::vector<Handle<Transform>> waypoints;
    /// World units per second.
    float moveSpeed = 3;
    /// Someone it never walks into (the farmer): it keeps `clearance` metres from them on the
    /// ground, stepping aside when they come closer. Unset: it walks its loop regardless.
    Handle<Transform> keepClearOf;
    float clearance = 1.2f;

    void Update() override;

    static void Register(TypeRegistry& registry);

private:
    /// Index of the waypoint being walked to.
    int currentWaypoint = 0;

    void MoveTowardsWaypoint();
    /// `position` (a step of `step` towards `target`), or, when that comes within `clearance` of
    /// whom it keeps clear of, a step round them on that circle instead.
    Vector3 Cleared(Vector3 position, Vector3 target, float step) const;
};

}  // namespace furrow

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

    void Update() override;

    static void Register(TypeRegistry& registry);

private:
    /// Index of the waypoint being walked to.
    int currentWaypoint = 0;

    void MoveTowardsWaypoint();
};

}  // namespace furrow

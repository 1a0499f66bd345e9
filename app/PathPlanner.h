#pragma once
#include <vector>

#include "platform/Vector3.h"

namespace furrow {

/// A world-aligned rectangle on the ground plane (x and z).
struct GroundBox {
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;

    bool Contains(float x, float z) const { return x >= minX && x <= maxX && z >= minZ && z <= maxZ; }
    GroundBox Grown(float by) const { return {minX - by, minZ - by, maxX + by, maxZ + by}; }
    Vector3 Centre() const { return {(minX + maxX) / 2, 0, (minZ + maxZ) / 2}; }
};

/// What a mover asks of the ground: where it stands, where it wants to be and what lies between.
struct PlanRequest {
    Vector3 from;
    /// Reached once the mover's reference point lies inside.
    GroundBox goal;
    /// Solid obstacles: never crossed, kept `clearance` away from.
    std::vector<GroundBox> solids;
    /// Zones the mover should not touch on the way (another station, a field not yet due); crossed
    /// only when no way around them exists.
    std::vector<GroundBox> avoid;
    /// Half the mover's width.
    float clearance = 0.5f;
};

/// A* over a grid on the ground plane around the solid colliders. The grid covers the start and
/// the goal with a margin, widened when no way is found inside it.
class PathPlanner {
public:
    /// Metres per grid cell (coarser for long trips, so a plan stays small).
    float cellSize = 0.5f;

    /// Waypoints after `from`, the last inside the goal; straight stretches are merged into one
    /// leg. Empty when the goal cannot be reached (or `from` already lies in it).
    std::vector<Vector3> Plan(const PlanRequest& request) const;
};

}  // namespace furrow

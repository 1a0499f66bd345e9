#pragma once
#include <vector>

#include "platform/Vector3.h"

namespace furrow {

class InputState;
class Transform;
class VehicleController;

/// Turns a path into stick input, as a player's thumb would: the "Horizontal" and "Vertical" axes,
/// never a moved object. A walker is steered towards the next waypoint relative to its camera; a
/// vehicle is steered by its nose, slowed before sharp turns and backed up when the next point is
/// behind it or a solid holds it.
class Pilot {
public:
    enum class Status { Idle, Moving, Arrived, Stuck };

    /// Metres from a waypoint at which it counts as passed; the last one must be met closer.
    float waypointRadius = 0.6f;
    float arrivalRadius = 0.3f;

    /// A new path to follow (the planner's waypoints); empty stops.
    void Follow(std::vector<Vector3> path, double now);
    /// Whether waypoints remain.
    bool following() const { return next_ < path_.size(); }
    const std::vector<Vector3>& path() const { return path_; }

    /// Writes this frame's axes for a walker whose "up" on the stick is `view`'s forward (world
    /// forward when view is null).
    Status SteerWalker(InputState& input, const Transform& body, const Transform* view, double now);
    /// Writes this frame's throttle and steering for a vehicle.
    Status SteerVehicle(InputState& input, const VehicleController& vehicle, double now);
    /// Centres both axes.
    static void Release(InputState& input);

private:
    /// Drops the waypoints already reached; the one to head for, or nothing at the end.
    const Vector3* Ahead(Vector3 position, float passRadius);
    /// Notes progress towards the current waypoint; true when there was none for a while.
    bool NoProgress(Vector3 position, double now);

    std::vector<Vector3> path_;
    std::size_t next_ = 0;
    double reverseUntil_ = -1;
    float reverseSteer_ = 0;
    float bestDistance_ = 0;
    double lastProgress_ = 0;
};

}  // namespace furrow

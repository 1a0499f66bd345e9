#pragma once
#include <vector>

#include "TaskLookout.h"

namespace furrow {

/// A vehicle's way over a field of items, lane by lane along the field's long side: into each lane
/// from a run-up, straight through it until the tool (`sweeper`, which may hang behind) has passed
/// the last item, and round to a lane far enough away to turn into without backing up.
std::vector<Vector3> FieldLanes(const Mover& mover, const Collider& sweeper, const std::vector<Zone>& items);

}  // namespace furrow

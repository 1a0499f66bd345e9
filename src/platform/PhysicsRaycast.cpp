#include <algorithm>
#include <cmath>

#include "platform/Broadphase.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"

namespace furrow {
namespace {
// Entry fraction of the segment into the box (slab test), or above 1 when it misses.
float Entry(const Collider::Bounds& b, Vector3 from, Vector3 delta) {
    float enter = 0, leave = 1;
    const float origin[3] = {from.x, from.y, from.z}, step[3] = {delta.x, delta.y, delta.z};
    const float lo[3] = {b.min.x, b.min.y, b.min.z}, hi[3] = {b.max.x, b.max.y, b.max.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(step[axis]) < 1e-9f) {
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return 2;
            continue;
        }
        float t0 = (lo[axis] - origin[axis]) / step[axis], t1 = (hi[axis] - origin[axis]) / step[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return 2;
    }
    return enter;
}

bool Below(const Collider& collider, const GameObject* ignore) {
    if (!ignore) return false;
    for (const Transform* t = &collider.transform(); t; t = t->parent())
        if (&t->gameObject() == ignore) return true;
    return false;
}
}  // namespace

float Physics::Raycast(Vector3 from, Vector3 to, const GameObject* ignore) {
    engine_.components();  // the collider list as of this frame's walk
    Refresh();             // what was written since the last look
    // Only the colliders in the grid cells along the segment can be hit, as they are kept.
    found_.clear();
    broadphase_->Meeting({Vector3::Min(from, to), Vector3::Max(from, to)}, found_);
    float nearest = 1;
    const Vector3 delta = to - from;
    for (std::uint32_t s : found_) {
        const BroadphaseItem& item = broadphase_->item(s);
        if (!item.trigger && !Below(*slots_[s].collider, ignore))
            nearest = std::min(nearest, Entry(item.shape.bounds, from, delta));
    }
    return nearest;
}

}  // namespace furrow

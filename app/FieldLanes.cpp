/*
 * Lays out a driving path that takes a vehicle's tool over all the given field items. Item
 * positions are grouped into parallel lanes along the field's longer side, the lanes are put in an
 * order that leaves room to turn, and each becomes an entry and an exit point with a turning point
 * before it. The result is a list of points at the mover's height, to be followed in order.
 */
#include "FieldLanes.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/Collider.h"
#include "platform/VehicleController.h"

namespace furrow {
namespace {

Vector3 Middle(const Collider::Bounds& b) { return (b.min + b.max) * 0.5f; }

// While items are gathered, across holds a sum, and it becomes the mean afterwards. The limits
// start the wrong way round so that the first item sets both.
struct Lane {
    float across = 0;  // where the lane runs
    float low = 1e9f, high = -1e9f;
    int items = 0;
};

}  // namespace

std::vector<Vector3> FieldLanes(const Mover& mover, const Collider& sweeper, const std::vector<Zone>& items) {
    if (items.empty()) return {};
    const Transform& body = mover.object->transform();
    const Vector3 here = body.position();
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (const Zone& z : items) {
        Vector3 p = Middle(z.collider->WorldBounds());
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
    }
    // Driving along the longer side means fewer turns; a square field runs along x.
    const bool alongX = maxX - minX >= maxZ - minZ;
    auto along = [&](Vector3 p) { return alongX ? p.x : p.z; };
    auto across = [&](Vector3 p) { return alongX ? p.z : p.x; };
    auto point = [&](float a, float c) { return alongX ? Vector3{a, here.y, c} : Vector3{c, here.y, a}; };

    // The tool's reach: lanes no wider than it, and each driven on until a trailing tool is through.
    const Collider::Bounds tool = sweeper.WorldBounds();
    const float toolWidth = std::min(tool.max.x - tool.min.x, tool.max.z - tool.min.z);
    // A fifth of the tool's width overlaps the next lane: a tool 3 metres wide gives lanes of 2.4.
    // The lower limit keeps the division below from meeting zero.
    const float laneWidth = std::max(0.5f, toolWidth * 0.8f);
    Vector3 forward = body.forward();
    forward.y = 0;
    // How far the tool's middle lies behind the vehicle's position, or 0 when it is level or in
    // front.
    const float trail = std::max(0.0f, -Vector3::Dot(Middle(tool) - here, forward.normalized()));
    const float lowAcross = alongX ? minZ : minX;

    std::map<long, Lane> byIndex;
    for (const Zone& z : items) {
        Vector3 p = Middle(z.collider->WorldBounds());
        // Rounds to the nearest lane: with lanes of 2.4, items 1.0 and 2.5 metres from the edge
        // fall into lanes 0 and 1. Strips without items get no lane.
        Lane& lane = byIndex[std::lround((across(p) - lowAcross) / laneWidth)];
        lane.across += across(p);
        lane.low = std::min(lane.low, along(p));
        lane.high = std::max(lane.high, along(p));
        ++lane.items;
    }
    std::vector<Lane> lanes;
    for (auto& [index, lane] : byIndex) {
        lane.across /= static_cast<float>(lane.items);
        lanes.push_back(lane);
    }
    if (std::abs(across(here) - lanes.back().across) < std::abs(across(here) - lanes.front().across))
        std::reverse(lanes.begin(), lanes.end());
    // Every other lane on the way out, the rest on the way back: the turns at the ends are wide.
    std::vector<Lane> order;
    // Pairs each lane of the first half with one from the second: five lanes are driven in the
    // order 0, 3, 1, 4, 2.
    const std::size_t half = (lanes.size() + 1) / 2;
    for (std::size_t i = 0; i < half; ++i) {
        order.push_back(lanes[i]);
        if (i + half < lanes.size()) order.push_back(lanes[i + half]);
    }

    const VehicleController* vehicle = mover.vehicle;
    // Turning radius as speed over turn rate in radians: 6 metres a second at 90 degrees a second
    // gives about 3.8 metres.
    const float radius = vehicle ? vehicle->fullTurnSpeed / std::max(1e-3f, vehicle->turnRate * 3.14159265f / 180) : 1;
    const float runUp = radius;
    const float runOut = trail + 1;
    // The first lane starts at whichever end is nearer; the direction then flips after each lane.
    float dir = std::abs(along(here) - order.front().low) <= std::abs(along(here) - order.front().high) ? 1.0f : -1.0f;
    std::vector<Vector3> path;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Lane& lane = order[i];
        // With items from 0 to 20, a radius of 4 and a trail of 2, a lane driven upwards is
        // entered at -4 and left at 23.
        float entry = dir > 0 ? lane.low - runUp : lane.high + runUp;
        float exit = dir > 0 ? lane.high + runOut : lane.low - runOut;
        if (i > 0) {
            // Round the end, beyond both the last lane's run-out and this lane's run-up.
            const Lane& last = order[i - 1];
            float far = dir > 0 ? std::min(entry, last.low - runOut) - radius : std::max(entry, last.high + runOut) + radius;
            path.push_back(point(far, (last.across + lane.across) / 2));
        }
        path.push_back(point(entry, lane.across));
        path.push_back(point(exit, lane.across));
        dir = -dir;
    }
    return path;
}

}  // namespace furrow

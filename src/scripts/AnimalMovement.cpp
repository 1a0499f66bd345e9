#include "scripts/AnimalMovement.h"

#include "platform/FieldCodec.h"
#include "platform/GameObject.h"
#include "platform/Quaternion.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"
#include "platform/Vector3.h"

namespace furrow {
namespace {

// Closer than this, a waypoint counts as reached.
constexpr float kArrivalDistance = 0.5f;
// How quickly the animal turns towards its heading, per second.
constexpr float kTurnRate = 5;
// Below this squared length a heading has no usable direction.
constexpr float kMinHeadingSqr = 1e-10f;

}  // namespace

void AnimalMovement::Update() {
    // Checked first: an empty loop is a scene error, never a division by zero below.
    const Transform& target = NeedAt(&AnimalMovement::waypoints, currentWaypoint);
    if (Vector3::Distance(transform().position(), target.position()) < kArrivalDistance)
        currentWaypoint = (currentWaypoint + 1) % static_cast<int>(waypoints.size());
    MoveTowardsWaypoint();
}

Vector3 AnimalMovement::Cleared(Vector3 position, Vector3 target, float step) const {
    const Transform* other = keepClearOf.get();
    if (!other || !other->gameObject().activeInHierarchy()) return position;
    auto flatFrom = [&](Vector3 p) {
        Vector3 v = p - other->position();
        v.y = 0;
        return v;
    };
    if (flatFrom(position).magnitude() >= clearance) return position;
    // In the way: round them along the circle of its clearance, on the side towards the waypoint.
    Vector3 away = flatFrom(transform().position());
    if (away.sqrMagnitude() < 1e-8f) away = transform().right();
    away.y = 0;
    away = away.normalized();
    Vector3 round{away.z, 0, -away.x};
    if (Vector3::Dot(round, target - transform().position()) < 0) round = -round;
    const Vector3 edge = other->position() + flatFrom(transform().position() + round * step).normalized() * clearance;
    return {edge.x, position.y, edge.z};
}

void AnimalMovement::MoveTowardsWaypoint() {
    const Vector3 target = NeedAt(&AnimalMovement::waypoints, currentWaypoint).position();
    const float dt = Time::deltaTime();
    Transform& self = transform();
    const Vector3 position = Cleared(Vector3::MoveTowards(self.position(), target, moveSpeed * dt), target, moveSpeed * dt);
    self.SetPosition(position);

    const Vector3 heading = target - position;
    if (heading.sqrMagnitude() < kMinHeadingSqr) return;  // on the waypoint: keep facing as before
    self.SetRotation(Quaternion::Slerp(self.rotation(), Quaternion::LookRotation(heading, Vector3::up()), dt * kTurnRate));
}

void AnimalMovement::Register(TypeRegistry& registry) {
    registry.Add<AnimalMovement>("AnimalMovement")
        .Field("waypoints", &AnimalMovement::waypoints)
        .Field("moveSpeed", &AnimalMovement::moveSpeed)
        .Field("keepClearOf", &AnimalMovement::keepClearOf).Optional()
        .Field("clearance", &AnimalMovement::clearance)
        .Field("currentWaypoint", &AnimalMovement::currentWaypoint);
}

}  // namespace furrow

#include "platform/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

namespace furrow {
namespace {
unsigned long long nextColliderId = 1;

bool SphereBox(Vector3 c, float r, const Collider::Bounds& b) {
    // Clamping the centre into the box gives the box's nearest point. A centre inside clamps to
    // itself, at distance zero, and so overlaps.
    Vector3 closest{std::clamp(c.x, b.min.x, b.max.x), std::clamp(c.y, b.min.y, b.max.y),
                    std::clamp(c.z, b.min.z, b.max.z)};
    return (closest - c).sqrMagnitude() <= r * r;
}

bool BoxBox(const Collider::Bounds& a, const Collider::Bounds& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}
}  // namespace

Collider::Collider() : id_(nextColliderId++) {}

void Collider::Written() {
    // One the physics has not taken yet is read in full when it is.
    if (slot_ == ~0u) return;
    Scene& scene = gameObject().scene();
    if (scene.live()) scene.engine().physics().ColliderChanged(*this);
}

bool Collider::Shape::Penetrates(const Shape& other) const {
    // Each side gives up 1e-4, so two boxes must share about 0.0002 on each axis to count as
    // penetrating; boxes that only touch pass Overlaps but not this.
    constexpr float kSkin = 1e-4f;
    auto shrunk = [](Shape s) {
        s.bounds.min = s.bounds.min + Vector3{kSkin, kSkin, kSkin};
        s.bounds.max = s.bounds.max - Vector3{kSkin, kSkin, kSkin};
        s.radius = std::max(0.0f, s.radius - kSkin);
        return s;
    };
    return shrunk(*this).Overlaps(shrunk(other));
}

bool Collider::Shape::Overlaps(const Shape& other) const {
    if (sphere && other.sphere)
        return (centre - other.centre).sqrMagnitude() <= (radius + other.radius) * (radius + other.radius);
    if (sphere) return SphereBox(centre, radius, other.bounds);
    if (other.sphere) return SphereBox(other.centre, other.radius, bounds);
    return BoxBox(bounds, other.bounds);
}

const Collider::Shape& BoxCollider::KeptWorldShape() const {
    const Transform& t = transform();
    const Transform::World& pose = t.world();
    const Vector3 size = this->size, center = this->center;
    if (kept_.version == t.worldVersion() && kept_.size == size && kept_.center == center) return kept_.shape;
    const Vector3 scale = pose.scale;
    const Quaternion q = pose.rotation;
    Vector3 half{std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f,
                 std::fabs(size.z * scale.z) * 0.5f};
    Vector3 mid = pose.position + q * Vector3{center.x * scale.x, center.y * scale.y, center.z * scale.z};
    // Extent of the turned box along each world axis: the absolute rotation matrix times the half size.
    Vector3 ax = q * Vector3::right(), ay = q * Vector3::up(), az = q * Vector3::forward();
    Vector3 extent{std::fabs(ax.x) * half.x + std::fabs(ay.x) * half.y + std::fabs(az.x) * half.z,
                   std::fabs(ax.y) * half.x + std::fabs(ay.y) * half.y + std::fabs(az.y) * half.z,
                   std::fabs(ax.z) * half.x + std::fabs(ay.z) * half.y + std::fabs(az.z) * half.z};
    Shape shape;
    shape.bounds = {mid - extent, mid + extent};
    kept_ = {t.worldVersion(), size, center, shape};
    return kept_.shape;
}

Collider::Shape SphereCollider::WorldShape() const {
    const Transform& t = transform();
    Vector3 s = t.lossyScale();
    float r = radius.get() * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    Vector3 c = t.TransformPoint(center);
    return {{c - Vector3{r, r, r}, c + Vector3{r, r, r}}, true, c, r};
}

}  // namespace furrow

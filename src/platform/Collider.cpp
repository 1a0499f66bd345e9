#include "platform/Collider.h"

#include <algorithm>
#include <cmath>

namespace furrow {
namespace {
unsigned long long nextColliderId = 1;

float ClosestOnAxis(float v, float lo, float hi) { return std::clamp(v, lo, hi); }

bool SphereBox(Vector3 c, float r, const Collider::Bounds& b) {
    Vector3 closest{ClosestOnAxis(c.x, b.min.x, b.max.x), ClosestOnAxis(c.y, b.min.y, b.max.y),
                    ClosestOnAxis(c.z, b.min.z, b.max.z)};
    return (closest - c).sqrMagnitude() <= r * r;
}
}  // namespace

Collider::Collider() : id_(nextColliderId++) {}

bool Collider::Overlaps(const Collider& other) const {
    Vector3 c1, c2;
    float r1 = 0, r2 = 0;
    bool s1 = IsSphere(c1, r1), s2 = other.IsSphere(c2, r2);
    if (s1 && s2) return (c1 - c2).sqrMagnitude() <= (r1 + r2) * (r1 + r2);
    if (s1) return SphereBox(c1, r1, other.WorldBounds());
    if (s2) return SphereBox(c2, r2, WorldBounds());
    Bounds a = WorldBounds(), b = other.WorldBounds();
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}

Collider::Bounds BoxCollider::WorldBounds() const {
    Vector3 half = size * 0.5f;
    const Transform& t = transform();
    Vector3 origin = t.position(), scale = t.lossyScale();
    Quaternion turn = t.rotation();
    Bounds b{{INFINITY, INFINITY, INFINITY}, {-INFINITY, -INFINITY, -INFINITY}};
    for (int i = 0; i < 8; ++i) {
        Vector3 corner = center + Vector3{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                                          (i & 4) ? half.z : -half.z};
        Vector3 w = origin + turn * Vector3{corner.x * scale.x, corner.y * scale.y, corner.z * scale.z};
        b.min = {std::min(b.min.x, w.x), std::min(b.min.y, w.y), std::min(b.min.z, w.z)};
        b.max = {std::max(b.max.x, w.x), std::max(b.max.y, w.y), std::max(b.max.z, w.z)};
    }
    return b;
}

bool SphereCollider::IsSphere(Vector3& worldCentre, float& worldRadius) const {
    worldCentre = transform().TransformPoint(center);
    Vector3 s = transform().lossyScale();
    worldRadius = radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return true;
}

Collider::Bounds SphereCollider::WorldBounds() const {
    Vector3 c;
    float r;
    IsSphere(c, r);
    return {c - Vector3{r, r, r}, c + Vector3{r, r, r}};
}

}  // namespace furrow

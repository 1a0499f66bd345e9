#pragma once
#include "platform/Component.h"
#include "platform/Vector3.h"

namespace furrow {

/// A trigger or solid volume. Overlaps are tested on world-aligned bounds: boxes use the box of
/// their rotated corners, which is exact for the axis-aligned zones of our scenes.
class Collider : public Component {
public:
    bool isTrigger = false;
    Vector3 center;

    struct Bounds {
        Vector3 min, max;
    };
    virtual Bounds WorldBounds() const = 0;
    /// Whether this collider and other overlap now.
    bool Overlaps(const Collider& other) const;
    /// The sphere of a sphere collider (world centre, radius), for exact sphere tests.
    virtual bool IsSphere(Vector3& /*worldCentre*/, float& /*radius*/) const { return false; }

    /// Stable identity for contact bookkeeping (addresses can be reused after a destroy).
    unsigned long long id() const { return id_; }

protected:
    Collider();

private:
    unsigned long long id_;
};

class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::one();
    Bounds WorldBounds() const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    Bounds WorldBounds() const override;
    bool IsSphere(Vector3& worldCentre, float& worldRadius) const override;
};

/// A rigid body: the vehicles are kinematic while parked and driven by their controllers otherwise.
class Rigidbody : public Component {
public:
    bool isKinematic = false;
    Vector3 velocity;
};

}  // namespace furrow

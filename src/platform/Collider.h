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
    /// Where the collider is in the world: its bounds, and for spheres the exact sphere.
    struct Shape {
        Bounds bounds;
        bool sphere = false;
        Vector3 centre;
        float radius = 0;
        bool Overlaps(const Shape& other) const;
        /// Overlaps by more than a hair's breadth: two solids that merely touch may sit side by side.
        bool Penetrates(const Shape& other) const;
    };
    virtual Shape WorldShape() const = 0;
    Bounds WorldBounds() const { return WorldShape().bounds; }
    /// Whether this collider and other overlap now.
    bool Overlaps(const Collider& other) const { return WorldShape().Overlaps(other.WorldShape()); }

    /// Stable identity for contact bookkeeping (addresses can be reused after a destroy).
    unsigned long long id() const { return id_; }

protected:
    Collider();
    bool keepsShape_ = false;  // a BoxCollider: its world shape can be read in place

private:
    friend class Physics;
    unsigned long long id_;
    // Whether its object has a component that could answer a contact: two colliders on objects
    // with none (field tiles beside each other) are never paired. Kept by the physics.
    bool heard_ = true;
};

class BoxCollider : public Collider {
public:
    BoxCollider() { keepsShape_ = true; }
    Vector3 size = Vector3::one();
    Shape WorldShape() const override { return KeptWorldShape(); }
    /// The world shape, brought up to date and read where it is kept.
    const Shape& KeptWorldShape() const;

private:
    // Most colliders stand still: the shape is worked out again only when the pose or box changed.
    struct Kept {
        unsigned long long version = ~0ull;
        Vector3 size, center;
        Shape shape;
    };
    mutable Kept kept_;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    Shape WorldShape() const override;
};

/// A rigid body: the vehicles are kinematic while parked and driven by their controllers otherwise.
class Rigidbody : public Component {
public:
    bool isKinematic = false;
    Vector3 velocity;
};

}  // namespace furrow

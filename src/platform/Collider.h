#pragma once
#include <cstdint>

#include "platform/Component.h"
#include "platform/NotedValue.h"
#include "platform/Vector3.h"

namespace furrow {

class Collider;

/// A value of a collider (its trigger flag, centre, box or radius): told to the collider's physics
/// when written, so that a step reads again only those written.
template <class T>
using ColliderValue = NotedValue<T, Collider>;

/// A trigger or solid volume. Overlaps are tested on world-aligned bounds: boxes use the box of
/// their rotated corners, which is exact for the axis-aligned zones of our scenes.
class Collider : public Component {
public:
    ColliderValue<bool> isTrigger{*this, false};
    ColliderValue<Vector3> center{*this, Vector3::zero()};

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

    // Going live or not is a change the physics must hear of, like a written value.
    void OnEnable() override { Written(); }
    void OnDisable() override { Written(); }

protected:
    Collider();
    bool keepsShape_ = false;  // a BoxCollider: its world shape can be read in place

private:
    template <class T, class Owner>
    friend class NotedValue;
    friend class Physics;
    /// Tells the physics of a live scene that this collider must be read again.
    void Written();
    unsigned long long id_;
    std::uint32_t slot_ = ~0u;  // where the physics keeps it
    // Whether its object has a component that could answer a contact: two colliders on objects
    // with none (field tiles beside each other) are never paired. Kept by the physics.
    bool heard_ = true;
};

class BoxCollider : public Collider {
public:
    BoxCollider() { keepsShape_ = true; }
    ColliderValue<Vector3> size{*this, Vector3::one()};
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
    ColliderValue<float> radius{*this, 0.5f};
    Shape WorldShape() const override;
};

/// A rigid body: the vehicles are kinematic while parked and driven by their controllers otherwise.
class Rigidbody : public Component {
public:
    bool isKinematic = false;
    Vector3 velocity;
};

}  // namespace furrow

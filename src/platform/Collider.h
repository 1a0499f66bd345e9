#pragma once
#include <cstdint>

#include "platform/Component.h"
#include "platform/Vector3.h"

namespace furrow {

class Collider;

/// A value of a collider (its trigger flag, centre, box or radius): read as the value itself; each
/// assignment is told to the collider's physics, so that a step reads again only those written.
template <class T>
class ColliderValue {
public:
    ColliderValue(Collider& owner, const T& value) : value_(value), owner_(&owner) {}
    ColliderValue(const ColliderValue&) = delete;
    ColliderValue& operator=(const ColliderValue& other) { return *this = other.value_; }
    ColliderValue& operator=(const T& value);
    operator const T&() const { return value_; }
    const T& get() const { return value_; }

private:
    T value_;
    Collider* owner_;
};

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
    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }

protected:
    Collider();
    bool keepsShape_ = false;  // a BoxCollider: its world shape can be read in place

private:
    template <class T>
    friend class ColliderValue;
    friend class Physics;
    /// Tells the physics of a live scene that this collider must be read again.
    void Changed();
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

template <class T>
ColliderValue<T>& ColliderValue<T>::operator=(const T& value) {
    value_ = value;
    owner_->Changed();
    return *this;
}

/// A rigid body: the vehicles are kinematic while parked and driven by their controllers otherwise.
class Rigidbody : public Component {
public:
    bool isKinematic = false;
    Vector3 velocity;
};

}  // namespace furrow

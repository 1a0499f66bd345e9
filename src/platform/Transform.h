#pragma once
#include <string_view>
#include <utility>
#include <vector>

#include "platform/NotedValue.h"
#include "platform/Quaternion.h"
#include "platform/Vector3.h"

namespace furrow {

class GameObject;
class Lifetime;

class Transform;

/// A local value of a transform; a write of it is noted in its engine's TransformWriteLog.
template <class T>
using LocalValue = NotedValue<T, Transform>;

/// Position, rotation and scale of an object relative to its parent, and the object hierarchy.
/// World values are derived from the parent chain and cached: they are recomputed only when this
/// transform's local values or its parent's world values changed since they were last read.
class alignas(64) Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    LocalValue<Vector3> localPosition{*this, Vector3::zero()};
    LocalValue<Quaternion> localRotation{*this, Quaternion::identity()};
    LocalValue<Vector3> localScale{*this, Vector3::one()};

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 localEulerAngles() const { return localRotation.get().eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { localRotation = Quaternion::Euler(degrees); }
    /// Product of the local scales up the chain (rotation ignored).
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    void LookAt(Vector3 worldTarget);

    Transform* parent() const { return parent_; }
    Transform& root();
    /// Re-parents; with keepWorld the world pose stays, otherwise the local values stay.
    /// nullptr makes the object a root of its scene.
    void SetParent(Transform* newParent, bool keepWorld = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    /// The i-th child; a SceneError when i is outside the children.
    Transform& GetChild(int i) const;
    /// A child by name, or a path of names "a/b/c"; nullptr when absent.
    Transform* Find(std::string_view path) const;
    const std::vector<Transform*>& children() const { return children_; }
    /// Appends this object and all below it, parents before children, children in sibling order.
    void CollectSubtree(std::vector<GameObject*>& out) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform& ancestor) const;

    struct World {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale = Vector3::one();
    };
    /// The world pose in one read, recomputed when a local value here or a world value above changed.
    const World& world() const;
    /// Changes exactly when world() recomputes the pose, so values derived from it can be kept.
    unsigned long long worldVersion() const { return version_; }

    /// While one lives, a pose read once is not checked again: for a pass that reads many poses
    /// and moves nothing (the physics step's snapshot), so shared parents are checked once.
    class FrozenPoses {
    public:
        FrozenPoses() { frozen_ = ++freezes_; }
        ~FrozenPoses() { frozen_ = 0; }
        FrozenPoses(const FrozenPoses&) = delete;
        FrozenPoses& operator=(const FrozenPoses&) = delete;
    };

private:
    template <class T, class Owner>
    friend class NotedValue;
    /// Notes the write in its engine's TransformWriteLog.
    void Written();
    unsigned long long loggedAt_ = ~0ull;  // the log's reading during which it was last logged

    friend class GameObject;
    friend class Scene;
    friend class Engine;
    void Detach();
    void AttachTo(Transform* newParent, int index = -1);

    struct WorldCache {
        unsigned long long frozen = 0;         // the freeze in which it was last checked
        unsigned long long parentVersion = 0;  // the parent's version this was derived from
        bool valid = false;  // false until the first read and after a change of parent
        Vector3 localPosition;                 // the local values it was derived from
        Quaternion localRotation;
        Vector3 localScale;
        World world;
    };
    static inline unsigned long long frozen_ = 0;   // the freeze under way, 0 when none
    static inline unsigned long long freezes_ = 0;

    // What a check of the cached pose reads lies next to the local values, within two cache lines.
    GameObject* owner_;
    Transform* parent_ = nullptr;
    mutable unsigned long long version_ = 0;  // grows each time the world pose is recomputed
    mutable WorldCache cache_;
    std::vector<Transform*> children_;
};

/// A transform lives as long as its object.
const Lifetime& LifetimeOf(const Transform& transform);

}  // namespace furrow

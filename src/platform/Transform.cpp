#include "platform/Transform.h"

#include <algorithm>
#include <cstring>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/SceneError.h"

namespace furrow {
namespace {
// An axis scaled to zero gives 0 instead of infinity or NaN.
float SafeDivide(float a, float b) { return b == 0 ? 0 : a / b; }
Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
}  // namespace

const Lifetime& LifetimeOf(const Transform& transform) { return transform.gameObject().lifetime(); }

namespace {
// Bit for bit, not the tolerant comparison of rotations: a cache must see every change.
template <class T>
bool Same(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }
}  // namespace

const Transform::World& Transform::world() const {
    WorldCache& c = cache_;
    if (frozen_ != 0 && c.valid && c.frozen == frozen_) return c.world;
    c.frozen = frozen_;
    // The parent validates itself first; its version tells whether its pose moved since.
    const World* above = parent_ ? &parent_->world() : nullptr;
    const unsigned long long parentVersion = parent_ ? parent_->version_ : 0;
    if (c.valid && c.parentVersion == parentVersion && Same(c.localPosition, localPosition.get()) &&
        Same(c.localRotation, localRotation.get()) && Same(c.localScale, localScale.get()))
        return c.world;
    c.valid = true;
    c.localPosition = localPosition;
    c.localRotation = localRotation;
    c.localScale = localScale;
    c.parentVersion = parentVersion;
    if (above) {
        c.world.position = above->position + above->rotation * Scale(above->scale, localPosition);
        c.world.rotation = above->rotation * localRotation;
        c.world.scale = Scale(above->scale, localScale);
    } else {
        c.world = {localPosition, localRotation, localScale};
    }
    ++version_;
    return c.world;
}

Vector3 Transform::position() const { return world().position; }

void Transform::SetPosition(Vector3 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const { return world().rotation; }

void Transform::SetRotation(Quaternion world) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    localRotation = parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world;
}

Vector3 Transform::lossyScale() const { return world().scale; }

Vector3 Transform::TransformPoint(Vector3 local) const {
    return position() + rotation() * Scale(lossyScale(), local);
}

// Undoes TransformPoint in reverse order: translation, then rotation, then scale.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = Quaternion::Inverse(rotation()) * (world - position());
    Vector3 s = lossyScale();
    return {SafeDivide(p.x, s.x), SafeDivide(p.y, s.y), SafeDivide(p.z, s.z)};
}

void Transform::LookAt(Vector3 worldTarget) {
    Vector3 direction = worldTarget - position();
    // A target at this very position gives no direction, so the rotation stays.
    if (direction.sqrMagnitude() > 0) SetRotation(Quaternion::LookRotation(direction));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;  // no cycles
    // Taken before Detach, which clears parent_ and with it the old world pose.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    Detach();
    AttachTo(newParent);
    if (keepWorld) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // A world scale of 2 under a parent scale of 4 becomes a local scale of 0.5.
        Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
        localScale = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                      SafeDivide(worldScale.z, parentScale.z)};
    }
    owner_->ParentChanged();
}

Transform& Transform::GetChild(int i) const { return *At(children_, i, "child"); }

void Transform::CollectSubtree(std::vector<GameObject*>& out) const {
    std::vector<const Transform*> stack{this};
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        out.push_back(t->owner_);
        // Pushed in reverse, so the first child is popped first and its whole subtree comes out
        // before the next sibling.
        stack.insert(stack.end(), t->children_.rbegin(), t->children_.rend());
    }
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        // For "a/b" the name is "a" and "b" remains; an empty path ends the loop at once and
        // returns this transform.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        auto it = std::find_if(t->children_.begin(), t->children_.end(),
                               [&](Transform* c) { return c->owner_->name == name; });
        if (it == t->children_.end()) return nullptr;
        t = *it;
    }
    return const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : owner_->scene().roots_;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    Transform* p = parent_;
    Detach();
    // The index counts in the list without this object: moving A to 1 in A, B, C gives B, A, C.
    // The parent was saved because Detach clears it.
    AttachTo(p, index);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(-1); }

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::Detach() {
    auto& siblings = parent_ ? parent_->children_ : owner_->scene().roots_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    owner_->scene().OrderChanged();
}

void Transform::Written() {
    // A scene no engine has taken yet needs no note: its colliders are all read as it wakes.
    Scene& scene = owner_->scene();
    if (scene.live()) scene.engine().physics().transformWrites().Note(*this, loggedAt_);
}

void Transform::AttachTo(Transform* newParent, int index) {
    if (newParent && &newParent->owner_->scene() != &owner_->scene())
        newParent->owner_->scene().Adopt(*owner_);
    parent_ = newParent;
    Written();
    cache_.valid = false;  // derived from another parent, whose versions are its own
    auto& siblings = parent_ ? parent_->children_ : owner_->scene().roots_;
    if (index < 0 || index > static_cast<int>(siblings.size())) index = static_cast<int>(siblings.size());
    siblings.insert(siblings.begin() + index, this);
    owner_->scene().OrderChanged();
}

}  // namespace furrow

#include "platform/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"

namespace furrow {
namespace {
enum Phase { kEnter, kStay, kExit };

bool Live(const Collider& c) { return c.isActiveAndEnabled() && !c.gameObject().destroyed(); }

/// Insertion sort, linear in the number of places moved; a badly shuffled list gets a full sort.
template <class T, class Less>
void SortNearlySorted(std::vector<T>& v, Less less) {
    std::size_t budget = 8 * v.size() + 64;
    for (std::size_t i = 1; i < v.size(); ++i) {
        if (!less(v[i], v[i - 1])) continue;
        T item = std::move(v[i]);
        std::size_t j = i;
        for (; j > 0 && less(item, v[j - 1]); --j) {
            v[j] = std::move(v[j - 1]);
            if (budget-- == 0) {
                v[j - 1] = std::move(item);  // keep every element, then sort them all
                std::sort(v.begin(), v.end(), less);
                return;
            }
        }
        v[j] = std::move(item);
    }
}

Vector3 Least(const Vector3& a, const Vector3& b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vector3 Most(const Vector3& a, const Vector3& b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

float Along(const Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
/// The part of v along one world axis.
Vector3 OnAxis(const Vector3& v, int axis) {
    return {axis == 0 ? v.x : 0.0f, axis == 1 ? v.y : 0.0f, axis == 2 ? v.z : 0.0f};
}
}  // namespace

struct Physics::Swept {
    Collider* collider;
    Collider::Shape shape;
    const GameObject* object = nullptr;
    bool trigger = false;
};

Physics::Physics(Engine& engine) : engine_(engine) {}
Physics::~Physics() = default;

void Physics::Collect(const std::vector<Component*>& components) {
    colliders_.clear();
    recollected_ = true;
    for (Component* c : components)
        if (auto* collider = dynamic_cast<Collider*>(c)) {
            colliders_.push_back(collider);
            collider->heard_ = false;
            for (const auto& other : collider->gameObject().components())
                if (!dynamic_cast<Collider*>(other.get()) && !dynamic_cast<Renderer*>(other.get()) &&
                    !dynamic_cast<Rigidbody*>(other.get()))
                    collider->heard_ = true;
        }
    // Pairs whose collider is gone (destroyed) are forgotten without an exit.
    std::vector<Collider*> sorted = colliders_;
    std::sort(sorted.begin(), sorted.end());
    auto gone = [&](const Contact& c) {
        return !std::binary_search(sorted.begin(), sorted.end(), c.first) ||
               !std::binary_search(sorted.begin(), sorted.end(), c.second);
    };
    std::erase_if(current_, gone);
    std::erase_if(touched_, gone);
}

const std::vector<Collider*>& Physics::LiveColliders() {
    if (recollected_ || liveAt_ != engine_.livenessVersion()) {
        liveColliders_.clear();
        for (Collider* c : colliders_)
            if (Live(*c)) liveColliders_.push_back(c);
        recollected_ = false;
        liveAt_ = engine_.livenessVersion();
    }
    return liveColliders_;
}

bool Physics::Has(const std::vector<Contact>& sorted, const Contact& c) {
    return std::binary_search(sorted.begin(), sorted.end(), c);
}

void Physics::Step() {
    ++steps_;
    // A snapshot of the live colliders with their world shapes, swept along x.
    std::vector<Swept>& live = live_;
    live.clear();
    {
        Transform::FrozenPoses frozen;  // nothing moves while the snapshot is taken
        for (Collider* c : LiveColliders()) {
            if (!Live(*c)) continue;
            // Boxes, nearly all of them, are read where they keep their shape: no copy through a call.
            if (c->keepsShape_) live.push_back({c, static_cast<BoxCollider*>(c)->KeptWorldShape(), &c->gameObject(), c->isTrigger});
            else live.push_back({c, c->WorldShape(), &c->gameObject(), c->isTrigger});
        }
    }
    auto before = [](const Swept& a, const Swept& b) {
        return a.shape.bounds.min.x != b.shape.bounds.min.x ? a.shape.bounds.min.x < b.shape.bounds.min.x
                                                            : a.collider->id() < b.collider->id();
    };
    SortNearlySorted(live, before);
    // Kept in this order, the colliders come nearly sorted next step: only movers change places.
    liveColliders_.clear();
    for (const Swept& w : live) liveColliders_.push_back(w.collider);
    std::swap(previous_, current_);
    current_.clear();
    // Sweep along x keeping the colliders still open there, triggers and solids apart: a solid
    // meets only the open triggers, so the many pairs of solids are never looked at.
    activeTriggers_.clear();
    activeSolids_.clear();
    for (const Swept& w : live) {
        const float from = w.shape.bounds.min.x;
        auto meet = [&](std::vector<const Swept*>& open) {
            std::size_t kept = 0;
            for (const Swept* u : open) {
                if (u->shape.bounds.max.x < from) continue;  // closed before w opens: dropped
                open[kept++] = u;
                if (u->object == w.object || !(u->collider->heard_ || w.collider->heard_) ||
                    !u->shape.Overlaps(w.shape))
                    continue;
                Collider* a = u->collider;
                Collider* b = w.collider;
                if (a->id() > b->id()) std::swap(a, b);
                current_.push_back({a->id(), b->id(), a, b});
            }
            open.resize(kept);
        };
        meet(activeTriggers_);
        if (w.trigger) meet(activeSolids_);
        (w.trigger ? activeTriggers_ : activeSolids_).push_back(&w);
    }
    // A zone a mover passed through between two steps counts as touched in this one.
    for (const Contact& c : touched_)
        if (Live(*c.first) && Live(*c.second)) current_.push_back(c);
    touched_.clear();
    // Callbacks follow collider creation order, whatever the positions.
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const Contact& x, const Contact& y) { return x.a == y.a && x.b == y.b; }),
                   current_.end());

    for (const Contact& c : previous_) {
        if (Has(current_, c)) continue;
        if (!Live(*c.first) || !Live(*c.second)) continue;  // disabled or deactivated: no exit
        Dispatch(*c.first, *c.second, kExit);
        Dispatch(*c.second, *c.first, kExit);
    }
    for (std::size_t i = 0; i < current_.size(); ++i) {
        Contact c = current_[i];
        int phase = Has(previous_, c) ? kStay : kEnter;
        // A callback earlier in this step may have switched one of them off.
        if (!Live(*c.first) || !Live(*c.second)) continue;
        Dispatch(*c.first, *c.second, phase);
        if (!Live(*c.first) || !Live(*c.second)) continue;
        Dispatch(*c.second, *c.first, phase);
    }
}

Vector3 Physics::Move(GameObject& mover, Vector3 delta) {
    engine_.components();  // the collider list as of this frame's walk
    // The mover's own colliders, found down its (small) subtree rather than up every collider's.
    std::vector<Collider*> mine = mover.GetComponentsInChildren<Collider>();
    std::erase_if(mine, [](Collider* c) { return !Live(*c); });
    Transform& t = mover.transform();
    if (mine.empty() || delta == Vector3::zero()) {
        t.SetPosition(t.position() + delta);
        return delta;
    }
    // Only what lies along the way can be met: the mover's bounds swept over the whole move.
    float smallest = 1e9f;
    Collider::Bounds sweep = mine.front()->WorldBounds();
    for (Collider* c : mine) {
        Collider::Bounds b = c->WorldBounds();
        smallest = std::min({smallest, b.max.x - b.min.x, b.max.y - b.min.y, b.max.z - b.min.z});
        sweep.min = Least(sweep.min, Least(b.min, b.min + delta));
        sweep.max = Most(sweep.max, Most(b.max, b.max + delta));
    }
    std::vector<Swept> others;  // they stand still while the mover moves
    {
        Transform::FrozenPoses frozen;  // and the mover has not moved yet
        for (Collider* c : LiveColliders()) {
            if (!Live(*c) || std::find(mine.begin(), mine.end(), c) != mine.end()) continue;
            Collider::Shape shape = c->WorldShape();
            if (shape.bounds.min.x <= sweep.max.x && sweep.min.x <= shape.bounds.max.x &&
                shape.bounds.min.y <= sweep.max.y && sweep.min.y <= shape.bounds.max.y &&
                shape.bounds.min.z <= sweep.max.z && sweep.min.z <= shape.bounds.max.z)
                others.push_back({c, shape});
        }
    }
    constexpr float kMinStep = 0.05f;
    constexpr int kMaxSubSteps = 256;
    const float stepLength = std::max(kMinStep, smallest / 2);
    const int steps = std::clamp(static_cast<int>(std::ceil(delta.magnitude() / stepLength)), 1, kMaxSubSteps);
    const Vector3 part = delta / static_cast<float>(steps);

    // How deep the mover's solids sit in the obstacles along one axis (0 where they are apart):
    // a sub-step may not deepen it, so the mover stops at a face, yet slides along a wall and
    // backs out of one it was turned or placed into.
    auto depthAlong = [&](int axis) {
        float depth = 0;
        for (Collider* m : mine) {
            if (m->isTrigger) continue;
            Collider::Shape shape = m->WorldShape();
            for (const Swept& o : others) {
                if (o.collider->isTrigger || !shape.Penetrates(o.shape)) continue;
                depth += std::min(Along(shape.bounds.max, axis), Along(o.shape.bounds.max, axis)) -
                         std::max(Along(shape.bounds.min, axis), Along(o.shape.bounds.min, axis));
            }
        }
        return depth;
    };
    auto noteTouches = [&] {
        for (Collider* m : mine) {
            Collider::Shape shape = m->WorldShape();
            for (const Swept& o : others) {
                if (!m->isTrigger && !o.collider->isTrigger) continue;
                if (!shape.Overlaps(o.shape)) continue;
                Collider* a = m->id() < o.collider->id() ? m : o.collider;
                Collider* b = a == m ? o.collider : m;
                touched_.push_back({a->id(), b->id(), a, b});
            }
        }
    };
    const Vector3 start = t.position();
    for (int i = 0; i < steps; ++i) {
        // Axis by axis, so that a mover against a wall slides along it.
        for (int axis : {0, 2, 1}) {
            const Vector3 step = OnAxis(part, axis);
            if (step == Vector3::zero()) continue;
            const float before = depthAlong(axis);
            const Vector3 from = t.position();
            t.SetPosition(from + step);
            if (depthAlong(axis) > before + 1e-6f) t.SetPosition(from);
        }
        noteTouches();
    }
    return t.position() - start;
}

void Physics::Dispatch(Collider& self, Collider& other, int phase) {
    // A copy, since a callback may add components to this object; steps never nest, so one buffer serves.
    targets_.clear();
    for (auto& c : self.gameObject().components()) targets_.push_back(c.get());
    Engine& engine = engine_;
    for (std::size_t i = 0, n = targets_.size(); i < n; ++i) {
        Component* c = targets_[i];
        if (!c->isActiveAndEnabled()) continue;
        switch (phase) {
            case kEnter: engine.Guard(*c, "OnTriggerEnter", [&] { c->OnTriggerEnter(other); }); break;
            case kStay: engine.Guard(*c, "OnTriggerStay", [&] { c->OnTriggerStay(other); }); break;
            case kExit: engine.Guard(*c, "OnTriggerExit", [&] { c->OnTriggerExit(other); }); break;
        }
        if (!self.gameObject().activeInHierarchy()) break;
    }
}

}  // namespace furrow

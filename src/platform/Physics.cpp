#include "platform/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "platform/Broadphase.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"

namespace furrow {
namespace {
enum Phase { kEnter, kStay, kExit };

bool Live(const Collider& c) { return c.isActiveAndEnabled() && !c.gameObject().destroyed(); }

/// Asks for the collider a pass reads a few ahead: each lies in its own allocation, so a pass over
/// them otherwise waits on one miss at a time.
inline void FetchAhead(const std::vector<Collider*>& colliders, std::size_t i) {
    constexpr std::size_t kAhead = 12;
    if (i + kAhead < colliders.size()) {
        const char* c = reinterpret_cast<const char*>(colliders[i + kAhead]);
        for (std::size_t at = 0; at < sizeof(BoxCollider); at += 64) __builtin_prefetch(c + at);
    }
}

/// The part of v along one world axis.
Vector3 OnAxis(const Vector3& v, int axis) {
    return {axis == 0 ? v.x : 0.0f, axis == 1 ? v.y : 0.0f, axis == 2 ? v.z : 0.0f};
}
}  // namespace

struct Physics::Kept {
    Collider* collider;
    const GameObject* object;
    unsigned long long id;
    Collider::Shape shape;
    // The collider's own values as they were read at the last look.
    Vector3 center, size;
    float radius = 0;
    bool trigger = false;
    bool heard = false;
    bool stale = true;  // its shape must be worked out again
};

Physics::Physics(Engine& engine) : engine_(engine), broadphase_(std::make_unique<Broadphase>()) {}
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
        ++liveTaken_;
    }
    return liveColliders_;
}

void Physics::Refresh() {
    // The list is as live as the engine's liveness version: no collider's object is read here.
    const std::vector<Collider*>& colliders = LiveColliders();
    const auto& writes = writes_.writes();
    if (keptTaken_ != liveTaken_ || keptStructure_ != engine_.structureVersion()) {
        kept_.clear();
        keptBelow_.clear();
        sweepOrder_.clear();
        for (std::uint32_t i = 0; i < colliders.size(); ++i) {
            Collider* c = colliders[i];
            kept_.push_back({c, &c->gameObject(), c->id(), {}, {}, {}});
            for (const Transform* t = &c->transform(); t; t = t->parent()) keptBelow_[t].push_back(i);
        }
        keptTaken_ = liveTaken_;
        keptStructure_ = engine_.structureVersion();
    } else if (writesEpoch_ != writes_.epoch()) {
        for (Kept& k : kept_) k.stale = true;  // the log started again: some writes are gone from it
    } else {
        for (std::size_t i = writesSeen_; i < writes.size(); ++i)
            if (auto below = keptBelow_.find(writes[i]); below != keptBelow_.end())
                for (std::uint32_t k : below->second) kept_[k].stale = true;
    }
    writesSeen_ = writes.size();
    writesEpoch_ = writes_.epoch();
    writes_.NoteRead();

    Transform::FrozenPoses frozen;  // nothing moves while the shapes are worked out
    for (std::size_t i = 0; i < kept_.size(); ++i) {
        FetchAhead(colliders, i);
        Kept& k = kept_[i];
        Collider* c = k.collider;
        // A collider's own values are plain fields: read each time, cheap beside a pose.
        const bool box = c->keepsShape_;
        const Vector3 size = box ? static_cast<const BoxCollider*>(c)->size : Vector3{};
        const float radius = box ? 0 : static_cast<const SphereCollider*>(c)->radius;
        k.trigger = c->isTrigger;
        k.heard = c->heard_;
        if (!k.stale && k.center == c->center && k.size == size && k.radius == radius) continue;
        k.shape = box ? static_cast<BoxCollider*>(c)->KeptWorldShape() : c->WorldShape();
        k.center = c->center;
        k.size = size;
        k.radius = radius;
        k.stale = false;
    }
}

void Physics::Step() {
    ++steps_;
    // A snapshot of the live colliders with their world shapes, in the last sweep's order.
    Refresh();
    std::vector<Swept>& live = live_;
    live.clear();
    if (sweepOrder_.size() != kept_.size()) {
        sweepOrder_.resize(kept_.size());
        for (std::uint32_t i = 0; i < sweepOrder_.size(); ++i) sweepOrder_[i] = i;
    }
    for (std::uint32_t i : sweepOrder_) {
        const Kept& k = kept_[i];
        live.push_back({k.collider, k.shape, k.object, k.trigger, k.heard, i, k.id});
    }
    std::swap(previous_, current_);
    current_.clear();
    pairs_.clear();
    broadphase_->FindPairs(live, pairs_);
    for (const auto& [i, j] : pairs_) {
        const Swept& p = live[i];
        const Swept& q = live[j];
        if (p.id < q.id) current_.push_back({p.id, q.id, p.collider, q.collider});
        else current_.push_back({q.id, p.id, q.collider, p.collider});
    }
    // Kept in the pass's order, the colliders come nearly sorted next step: only movers change places.
    sweepOrder_.clear();
    for (const Swept& w : live) sweepOrder_.push_back(w.kept);
    // A zone a mover passed through between two steps counts as touched in this one.
    for (const Contact& c : touched_)
        if (Live(*c.first) && Live(*c.second)) current_.push_back(c);
    touched_.clear();
    // Callbacks follow collider creation order, whatever the positions.
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const Contact& x, const Contact& y) { return x.a == y.a && x.b == y.b; }),
                   current_.end());
    // Both lists sorted: the pairs gone, and whether each pair now was there before, found by
    // walking them side by side. The gone ones are taken before any callback can change current_.
    gone_.clear();
    std::set_difference(previous_.begin(), previous_.end(), current_.begin(), current_.end(), std::back_inserter(gone_));
    for (const Contact& c : gone_) {
        if (!Live(*c.first) || !Live(*c.second)) continue;  // disabled or deactivated: no exit
        Dispatch(*c.first, *c.second, kExit);
        Dispatch(*c.second, *c.first, kExit);
    }
    auto before = previous_.begin();  // previous_ stays as it is through the callbacks
    for (std::size_t i = 0; i < current_.size(); ++i) {
        Contact c = current_[i];
        while (before != previous_.end() && *before < c) ++before;
        int phase = before != previous_.end() && !(c < *before) ? kStay : kEnter;
        // A callback earlier in this step may have switched one of them off.
        if (!Live(*c.first) || !Live(*c.second)) continue;
        Dispatch(*c.first, *c.second, phase);
        if (!Live(*c.first) || !Live(*c.second)) continue;
        Dispatch(*c.second, *c.first, phase);
    }
}

Vector3 Physics::Move(GameObject& mover, Vector3 delta) {
    engine_.components();  // the collider list as of this frame's walk
    // The mover's own colliders, found down its (small) subtree rather than up every collider's,
    // and kept until an object or component comes, goes or changes parent; hidden ones included,
    // since showing one changes no structure.
    if (ownOf_ != &mover || ownAt_ != engine_.structureVersion()) {
        own_ = mover.GetComponentsInChildren<Collider>(true);  // a child shown later counts then
        ownOf_ = &mover;
        ownAt_ = engine_.structureVersion();
    }
    std::vector<Collider*>& mine = mine_;
    mine.clear();
    for (Collider* c : own_)
        if (Live(*c)) mine.push_back(c);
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
        sweep.min = Vector3::Min(sweep.min, Vector3::Min(b.min, b.min + delta));
        sweep.max = Vector3::Max(sweep.max, Vector3::Max(b.max, b.max + delta));
    }
    std::vector<Swept>& others = others_;  // they stand still while the mover moves
    others.clear();
    Refresh();  // the mover has not moved yet
    for (const Kept& k : kept_) {
        const Collider::Shape& shape = k.shape;
        if (shape.bounds.min.x <= sweep.max.x && sweep.min.x <= shape.bounds.max.x &&
            shape.bounds.min.y <= sweep.max.y && sweep.min.y <= shape.bounds.max.y &&
            shape.bounds.min.z <= sweep.max.z && sweep.min.z <= shape.bounds.max.z &&
            std::find(mine.begin(), mine.end(), k.collider) == mine.end())
            others.push_back({k.collider, shape});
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
                depth += std::min(shape.bounds.max[axis], o.shape.bounds.max[axis]) -
                         std::max(shape.bounds.min[axis], o.shape.bounds.min[axis]);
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

#include "platform/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/Broadphase.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"

namespace furrow {
namespace {
enum Phase { kEnter, kStay, kExit };

bool Live(const Collider& c) { return c.isActiveAndEnabled() && !c.gameObject().destroyed(); }

bool Same(const Collider::Shape& a, const Collider::Shape& b) {
    return a.bounds.min == b.bounds.min && a.bounds.max == b.bounds.max && a.sphere == b.sphere &&
           a.centre == b.centre && a.radius == b.radius;
}

/// The part of v along one world axis.
Vector3 OnAxis(const Vector3& v, int axis) {
    return {axis == 0 ? v.x : 0.0f, axis == 1 ? v.y : 0.0f, axis == 2 ? v.z : 0.0f};
}
}  // namespace

struct Physics::Obstacle {
    Collider* collider;
    Collider::Shape shape;
    std::uint32_t order;
};

Physics::Physics(Engine& engine) : engine_(engine), broadphase_(std::make_unique<Broadphase>()) {}
Physics::~Physics() = default;

void Physics::Pend(std::uint32_t slot) {
    if (slots_[slot].pending) return;
    slots_[slot].pending = true;
    pending_.push_back(slot);
}

void Physics::ColliderChanged(const Collider& collider) {
    const std::uint32_t s = collider.slot_;
    if (s < slots_.size() && slots_[s].collider == &collider && slots_[s].id == collider.id()) Pend(s);
}

void Physics::Collect(const std::vector<Component*>& components) {
    for (Slot& slot : slots_) slot.seen = false;
    std::vector<Collider*> fresh;
    std::uint32_t order = 0;
    for (Component* c : components) {
        auto* collider = dynamic_cast<Collider*>(c);
        if (!collider) continue;
        bool heard = false;
        for (const auto& other : collider->gameObject().components())
            if (!dynamic_cast<Collider*>(other.get()) && !dynamic_cast<Renderer*>(other.get()) &&
                !dynamic_cast<Rigidbody*>(other.get()))
                heard = true;
        const std::uint32_t s = collider->slot_;
        const bool kept = s < slots_.size() && slots_[s].collider == collider && slots_[s].id == collider->id();
        if (!kept) {
            collider->heard_ = heard;
            fresh.push_back(collider);
            continue;
        }
        if (collider->heard_ != heard) {
            collider->heard_ = heard;
            Pend(s);
        }
        slots_[s].seen = true;
        slots_[s].order = order++;
    }
    // Colliders gone (destroyed) leave the broadphase, and their pairs are forgotten without an exit.
    changed_.clear();
    for (std::uint32_t s = 0; s < slots_.size(); ++s) {
        Slot& slot = slots_[s];
        if (!slot.collider || slot.seen) continue;
        slot.collider = nullptr;
        freeSlots_.push_back(s);
        if (broadphase_->item(s).live) {
            broadphase_->item(s).live = false;
            changed_.push_back(s);
        }
    }
    if (!changed_.empty()) broadphase_->Update(changed_);
    auto gone = [&](const Contact& c) { return !slots_[c.firstSlot].collider || !slots_[c.secondSlot].collider; };
    std::erase_if(current_, gone);
    std::erase_if(touched_, gone);
    // The new ones are read in full before they are next used; their order is fixed by a last pass.
    for (Collider* collider : fresh) {
        std::uint32_t s;
        if (freeSlots_.empty()) {
            s = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back();
            broadphase_->Resize(slots_.size());
        } else {
            s = freeSlots_.back();
            freeSlots_.pop_back();
        }
        slots_[s].collider = collider;
        slots_[s].id = collider->id();
        slots_[s].seen = true;
        broadphase_->item(s).object = &collider->gameObject();
        collider->slot_ = s;
        Pend(s);
    }
    if (!fresh.empty()) {
        order = 0;
        for (Component* c : components)
            if (auto* collider = dynamic_cast<Collider*>(c)) slots_[collider->slot_].order = order++;
    }
    belowAt_ = ~0ull;
}

void Physics::ReadWrites() {
    const auto& writes = writes_.writes();
    if (writesEpoch_ != writes_.epoch()) {
        // The log started again: some writes are gone from it.
        for (std::uint32_t s = 0; s < slots_.size(); ++s)
            if (slots_[s].collider) Pend(s);
    } else if (writesSeen_ < writes.size()) {
        if (belowAt_ != engine_.structureVersion()) {
            below_.clear();
            for (std::uint32_t s = 0; s < slots_.size(); ++s)
                if (slots_[s].collider)
                    for (const Transform* t = &slots_[s].collider->transform(); t; t = t->parent())
                        below_[t].push_back(s);
            belowAt_ = engine_.structureVersion();
        }
        for (std::size_t i = writesSeen_; i < writes.size(); ++i)
            if (auto below = below_.find(writes[i]); below != below_.end())
                for (std::uint32_t s : below->second) Pend(s);
    }
    writesSeen_ = writes.size();
    writesEpoch_ = writes_.epoch();
    writes_.NoteRead();
}

void Physics::Refresh() {
    ReadWrites();
    if (pending_.empty()) return;
    changed_.clear();
    Transform::FrozenPoses frozen;  // nothing moves while the shapes are worked out
    for (std::uint32_t s : pending_) {
        Slot& slot = slots_[s];
        slot.pending = false;
        Collider* c = slot.collider;
        if (!c) continue;
        BroadphaseItem& item = broadphase_->item(s);
        const bool live = Live(*c);
        Collider::Shape shape;
        if (live) shape = c->keepsShape_ ? static_cast<BoxCollider*>(c)->KeptWorldShape() : c->WorldShape();
        // Written with the same values, it has not changed.
        if (live == item.live &&
            (!live || (Same(shape, item.shape) && item.trigger == c->isTrigger && item.heard == c->heard_)))
            continue;
        item.live = live;
        item.shape = shape;
        item.trigger = c->isTrigger;
        item.heard = c->heard_;
        changed_.push_back(s);
        if (!slot.moved) {
            slot.moved = true;
            moved_.push_back(s);
        }
    }
    pending_.clear();
    if (!changed_.empty()) broadphase_->Update(changed_);
}

Physics::Contact Physics::ContactOf(std::uint32_t p, std::uint32_t q, bool touchedOnly) const {
    const Slot& x = slots_[p];
    const Slot& y = slots_[q];
    if (x.id < y.id) return {x.id, y.id, x.collider, y.collider, p, q, touchedOnly};
    return {y.id, x.id, y.collider, x.collider, q, p, touchedOnly};
}

void Physics::Pair() {
    // The pairs of a changed collider are found again; every other pair stands as it was.
    added_.clear();
    for (std::uint32_t s : moved_) {
        if (!slots_[s].collider || !broadphase_->item(s).live) continue;
        found_.clear();
        broadphase_->PairsOf(s, found_);
        for (std::uint32_t o : found_)
            if (!slots_[o].moved || s < o) added_.push_back(ContactOf(s, o, false));  // two changed meet once
    }
    // A zone a mover passed through between two steps counts as touched in this one.
    for (const Contact& c : touched_)
        if (Live(*c.first) && Live(*c.second))
            added_.push_back({c.a, c.b, c.first, c.second, c.firstSlot, c.secondSlot, true});
    touched_.clear();
    // Callbacks follow collider creation order, whatever the positions; a pair that overlaps
    // stands before the same pair only passed through.
    std::sort(added_.begin(), added_.end(),
              [](const Contact& x, const Contact& y) { return x < y || (x == y && !x.touchedOnly && y.touchedOnly); });
    added_.erase(std::unique(added_.begin(), added_.end()), added_.end());
    // One walk of the last step's pairs and the added ones, both sorted: a pair of a changed
    // collider (or one only passed through) is dropped, and gone unless added again; an added
    // pair enters unless it was dropped, and a pair that stands is kept as it was.
    merged_.clear();
    dropped_.clear();
    gone_.clear();
    auto next = added_.begin();
    auto add = [&] {
        merged_.push_back(*next++);
        merged_.back().fresh = dropped_.empty() || !(dropped_.back() == merged_.back());
    };
    for (const Contact& c : current_) {
        while (next != added_.end() && *next < c) add();
        const bool again = next != added_.end() && *next == c;
        if (c.touchedOnly || slots_[c.firstSlot].moved || slots_[c.secondSlot].moved) {
            dropped_.push_back(c);
            if (!again) gone_.push_back(c);
            continue;
        }
        if (again) ++next;  // only passed through a pair that stands
        merged_.push_back(c);
        merged_.back().fresh = false;
    }
    while (next != added_.end()) add();
    std::swap(current_, merged_);
    for (std::uint32_t s : moved_) slots_[s].moved = false;
    moved_.clear();
}

void Physics::Step() {
    engine_.components();  // the collider list as of this frame's walk
    ++steps_;
    Refresh();
    Pair();
    // Every pair of current_ is between live colliders now; until a callback switches something
    // on or off, they still are.
    const unsigned long long liveAt = engine_.livenessVersion();
    // The gone ones are taken before any callback can change current_.
    for (const Contact& c : gone_) {
        if (!Live(*c.first) || !Live(*c.second)) continue;  // disabled or deactivated: no exit
        Dispatch(*c.first, *c.second, kExit);
        Dispatch(*c.second, *c.first, kExit);
    }
    auto bothLive = [&](const Contact& c) {
        return engine_.livenessVersion() == liveAt || (Live(*c.first) && Live(*c.second));
    };
    for (std::size_t i = 0; i < current_.size(); ++i) {
        Contact c = current_[i];
        const int phase = c.fresh ? kEnter : kStay;
        // A callback earlier in this step may have switched one of them off.
        if (!bothLive(c)) continue;
        Dispatch(*c.first, *c.second, phase);
        if (!bothLive(c)) continue;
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
    std::vector<Obstacle>& others = others_;  // they stand still while the mover moves
    others.clear();
    Refresh();  // what was written since the last look; the mover has not moved yet
    found_.clear();
    broadphase_->Meeting(sweep, found_);
    for (std::uint32_t s : found_) {
        Collider* c = slots_[s].collider;
        if (std::find(mine.begin(), mine.end(), c) == mine.end())
            others.push_back({c, broadphase_->item(s).shape, slots_[s].order});
    }
    // In the walk's order, as they always were met: the depths below add up the same way.
    std::sort(others.begin(), others.end(), [](const Obstacle& x, const Obstacle& y) { return x.order < y.order; });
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
            for (const Obstacle& o : others) {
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
            for (const Obstacle& o : others) {
                if (!m->isTrigger && !o.collider->isTrigger) continue;
                if (!shape.Overlaps(o.shape)) continue;
                Collider* a = m->id() < o.collider->id() ? m : o.collider;
                Collider* b = a == m ? o.collider : m;
                touched_.push_back({a->id(), b->id(), a, b, a->slot_, b->slot_});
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
    // Components are only ever added to an object, never taken out within a frame: those a
    // callback adds come after the first n and are left for the next step.
    GameObject& object = self.gameObject();
    const auto& components = object.components();
    Engine& engine = engine_;
    for (std::size_t i = 0, n = components.size(); i < n; ++i) {
        Component* c = components[i].get();
        if (!c->isActiveAndEnabled()) continue;
        switch (phase) {
            case kEnter: engine.Guard(*c, "OnTriggerEnter", [&] { c->OnTriggerEnter(other); }); break;
            case kStay: engine.Guard(*c, "OnTriggerStay", [&] { c->OnTriggerStay(other); }); break;
            case kExit: engine.Guard(*c, "OnTriggerExit", [&] { c->OnTriggerExit(other); }); break;
        }
        if (!object.activeInHierarchy()) break;
    }
}

}  // namespace furrow

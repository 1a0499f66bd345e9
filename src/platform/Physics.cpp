#include "platform/Physics.h"

#include <algorithm>

#include "platform/Collider.h"
#include "platform/Engine.h"

namespace furrow {
namespace {
enum Phase { kEnter, kStay, kExit };

bool Live(const Collider& c) { return c.isActiveAndEnabled() && !c.gameObject().destroyed(); }

std::pair<unsigned long long, unsigned long long> Key(const Collider& a, const Collider& b) {
    return std::minmax(a.id(), b.id());
}
}  // namespace

void Physics::Collect(const std::vector<Component*>& components) {
    colliders_.clear();
    for (Component* c : components)
        if (auto* collider = dynamic_cast<Collider*>(c)) colliders_.push_back(collider);
    // Pairs whose collider is gone (destroyed) are forgotten without an exit.
    std::erase_if(previous_, [&](const auto& p) {
        auto has = [&](Collider* c) { return std::find(colliders_.begin(), colliders_.end(), c) != colliders_.end(); };
        bool gone = !has(p.first) || !has(p.second);
        if (gone) contacts_.erase(Key(*p.first, *p.second));
        return gone;
    });
}

void Physics::Step() {
    ++steps_;
    // Snapshot of live colliders with their bounds, swept along x.
    struct Entry {
        Collider* collider;
        Collider::Bounds bounds;
    };
    std::vector<Entry> live;
    live.reserve(colliders_.size());
    for (Collider* c : colliders_)
        if (Live(*c)) live.push_back({c, c->WorldBounds()});
    std::sort(live.begin(), live.end(), [](const Entry& a, const Entry& b) {
        return a.bounds.min.x != b.bounds.min.x ? a.bounds.min.x < b.bounds.min.x : a.collider->id() < b.collider->id();
    });
    std::vector<std::pair<Collider*, Collider*>> now;
    for (std::size_t i = 0; i < live.size(); ++i)
        for (std::size_t j = i + 1; j < live.size() && live[j].bounds.min.x <= live[i].bounds.max.x; ++j) {
            Collider* a = live[i].collider;
            Collider* b = live[j].collider;
            if (!a->isTrigger && !b->isTrigger) continue;
            if (&a->gameObject() == &b->gameObject()) continue;
            if (!a->Overlaps(*b)) continue;
            if (a->id() > b->id()) std::swap(a, b);
            now.push_back({a, b});
        }
    // Deterministic callback order whatever the positions: by collider creation.
    std::sort(now.begin(), now.end(), [](const auto& x, const auto& y) { return Key(*x.first, *x.second) < Key(*y.first, *y.second); });

    std::set<std::pair<unsigned long long, unsigned long long>> nowKeys;
    for (auto& [a, b] : now) nowKeys.insert(Key(*a, *b));
    auto previous = std::move(previous_);
    previous_ = now;
    auto oldKeys = std::move(contacts_);
    contacts_ = nowKeys;

    for (auto& [a, b] : previous) {
        if (nowKeys.count(Key(*a, *b))) continue;
        if (!Live(*a) || !Live(*b)) continue;  // disabled or deactivated: no exit
        Dispatch(*a, *b, kExit);
        Dispatch(*b, *a, kExit);
    }
    for (auto& [a, b] : now) {
        int phase = oldKeys.count(Key(*a, *b)) ? kStay : kEnter;
        // A callback earlier in this step may have switched one of them off.
        if (!Live(*a) || !Live(*b)) continue;
        Dispatch(*a, *b, phase);
        if (!Live(*a) || !Live(*b)) continue;
        Dispatch(*b, *a, phase);
    }
}

void Physics::Dispatch(Collider& self, Collider& other, int phase) {
    // Copy: a callback may add components to this object.
    std::vector<Component*> targets;
    for (auto& c : self.gameObject().components()) targets.push_back(c.get());
    Engine& engine = Engine::Current();
    for (Component* c : targets) {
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

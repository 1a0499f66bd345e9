#include "platform/Physics.h"

#include <algorithm>

#include "platform/Collider.h"
#include "platform/Engine.h"

namespace furrow {
namespace {
enum Phase { kEnter, kStay, kExit };

bool Live(const Collider& c) { return c.isActiveAndEnabled() && !c.gameObject().destroyed(); }
}  // namespace

struct Physics::Swept {
    Collider* collider;
    Collider::Shape shape;
};

Physics::Physics(Engine& engine) : engine_(engine) {}
Physics::~Physics() = default;

void Physics::Collect(const std::vector<Component*>& components) {
    colliders_.clear();
    for (Component* c : components)
        if (auto* collider = dynamic_cast<Collider*>(c)) colliders_.push_back(collider);
    // Pairs whose collider is gone (destroyed) are forgotten without an exit.
    std::vector<Collider*> sorted = colliders_;
    std::sort(sorted.begin(), sorted.end());
    auto gone = [&](const Contact& c) {
        return !std::binary_search(sorted.begin(), sorted.end(), c.first) ||
               !std::binary_search(sorted.begin(), sorted.end(), c.second);
    };
    std::erase_if(current_, gone);
}

bool Physics::Has(const std::vector<Contact>& sorted, const Contact& c) {
    return std::binary_search(sorted.begin(), sorted.end(), c);
}

void Physics::Step() {
    ++steps_;
    // A snapshot of the live colliders with their world shapes, swept along x.
    std::vector<Swept>& live = live_;
    live.clear();
    for (Collider* c : colliders_)
        if (Live(*c)) live.push_back({c, c->WorldShape()});
    std::sort(live.begin(), live.end(), [](const Swept& a, const Swept& b) {
        return a.shape.bounds.min.x != b.shape.bounds.min.x ? a.shape.bounds.min.x < b.shape.bounds.min.x
                                                            : a.collider->id() < b.collider->id();
    });
    std::swap(previous_, current_);
    current_.clear();
    for (std::size_t i = 0; i < live.size(); ++i)
        for (std::size_t j = i + 1; j < live.size() && live[j].shape.bounds.min.x <= live[i].shape.bounds.max.x; ++j) {
            Collider* a = live[i].collider;
            Collider* b = live[j].collider;
            if (!a->isTrigger && !b->isTrigger) continue;
            if (&a->gameObject() == &b->gameObject()) continue;
            if (!live[i].shape.Overlaps(live[j].shape)) continue;
            if (a->id() > b->id()) std::swap(a, b);
            current_.push_back({a->id(), b->id(), a, b});
        }
    // Callbacks follow collider creation order, whatever the positions.
    std::sort(current_.begin(), current_.end());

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

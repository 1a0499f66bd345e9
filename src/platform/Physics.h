#pragma once
#include <set>
#include <utility>
#include <vector>

namespace furrow {

class Collider;
class Component;

/// Trigger contacts. Each step finds the overlapping pairs of enabled colliders on active objects
/// where at least one is a trigger, then calls enter (new pair), stay (kept pair) or exit (pair
/// that separated while both colliders stayed enabled and active) on both objects' components.
class Physics {
public:
    /// Takes the colliders out of the engine's component walk (called when the walk changes).
    void Collect(const std::vector<Component*>& components);
    void Step();
    /// Pairs in contact after the last step, as collider ids (smaller first).
    const std::set<std::pair<unsigned long long, unsigned long long>>& contacts() const { return contacts_; }
    long long steps() const { return steps_; }

private:
    struct Pair {
        Collider* a;
        Collider* b;
    };
    void Dispatch(Collider& self, Collider& other, int phase);

    std::vector<Collider*> colliders_;
    std::set<std::pair<unsigned long long, unsigned long long>> contacts_;
    std::vector<std::pair<Collider*, Collider*>> previous_;  // last step's pairs, for exits
    long long steps_ = 0;
};

}  // namespace furrow

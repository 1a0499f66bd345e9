#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Vector3.h"

namespace furrow {

class Collider;
class Component;
class Engine;
class GameObject;

/// Trigger contacts. Each step finds the overlapping pairs of enabled colliders on active objects
/// where at least one is a trigger, then calls enter (new pair), stay (kept pair) or exit (pair
/// that separated while both colliders stayed enabled and active) on both objects' components.
class Physics {
public:
    explicit Physics(Engine& engine);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    /// Takes the colliders out of the engine's component walk (called when the walk changes).
    void Collect(const std::vector<Component*>& components);
    void Step();
    /// Moves `mover` by `delta` as a solid body: in sub-steps no longer than half its smallest
    /// collider, sliding along any solid (non-trigger) collider it would enter, axis by axis.
    /// Trigger zones never stop it; every zone it passes through is reported at the next step
    /// (enter, then exit), however fast it went. A mover without colliders just moves. Returns
    /// the displacement made.
    Vector3 Move(GameObject& mover, Vector3 delta);
    /// Pairs in contact after the last step (smaller collider id first, sorted).
    std::size_t contactCount() const { return current_.size(); }
    long long steps() const { return steps_; }

private:
    struct Contact {
        unsigned long long a, b;  // collider ids, a < b: the order callbacks follow
        Collider* first;
        Collider* second;
        bool operator<(const Contact& o) const { return a != o.a ? a < o.a : b < o.b; }
    };
    void Dispatch(Collider& self, Collider& other, int phase);
    static bool Has(const std::vector<Contact>& sorted, const Contact& c);

    struct Swept;
    /// This step's overlapping pairs of the snapshot, into current_ (unsorted).
    void FindPairs();
    void SweepPairs();  // along x, for scenes of few colliders

    Engine& engine_;
    std::vector<Collider*> colliders_;
    std::vector<Swept> live_;        // this step's live colliders, reused
    /// The live colliders, in the last sweep's order along x; rebuilt when liveness changed.
    const std::vector<Collider*>& LiveColliders();
    std::vector<Collider*> liveColliders_;
    unsigned long long liveAt_ = ~0ull;  // the engine's liveness version they were taken at
    bool recollected_ = true;
    // The pass's grid, reused: each cell's colliders (indices into live_) from cellStart_[cell].
    std::vector<std::uint32_t> cellStart_, cellFill_, cellItems_, big_;
    std::vector<float> sizes_;
    // The sweep's open colliders by kind: solids unheard, solids heard, triggers unheard, triggers heard.
    std::vector<const Swept*> open_[4];
    std::vector<Contact> current_;   // this step's pairs, sorted
    std::vector<Contact> previous_;  // the step before, sorted
    std::vector<Component*> targets_;
    std::vector<Contact> touched_;   // pairs a Move passed through since the last step
    std::vector<Swept> others_;      // a Move's obstacles, reused
    std::vector<Collider*> own_, mine_;  // the last mover's colliders; those of them live now
    const GameObject* ownOf_ = nullptr;
    unsigned long long ownAt_ = 0;   // the engine's structure version they were found at
    long long steps_ = 0;
};

}  // namespace furrow

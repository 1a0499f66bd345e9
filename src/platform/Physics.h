#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/TransformWriteLog.h"
#include "platform/Vector3.h"

namespace furrow {

class Broadphase;
class Collider;
class Component;
class Engine;
class GameObject;
class Transform;
struct BroadphaseItem;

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
    /// How far along the segment from `from` to `to` (0 to 1) the first solid collider begins that
    /// is not on `ignore` or below it; 1 when the way is clear. Tested on world-aligned bounds.
    float Raycast(Vector3 from, Vector3 to, const GameObject* ignore);
    /// Pairs in contact after the last step (smaller collider id first, sorted).
    std::size_t contactCount() const { return current_.size(); }
    long long steps() const { return steps_; }
    /// The transforms written in this engine since the last step looked.
    TransformWriteLog& transformWrites() { return writes_; }

private:
    struct Contact {
        unsigned long long a, b;  // collider ids, a < b: the order callbacks follow
        Collider* first;
        Collider* second;
        bool operator<(const Contact& o) const { return a != o.a ? a < o.a : b < o.b; }
    };
    void Dispatch(Collider& self, Collider& other, int phase);

    using Swept = BroadphaseItem;
    struct Kept;
    /// Brings the kept shape of every live collider up to date: it is worked out again only when
    /// a transform at or above the collider was written since the last look, or the collider's own
    /// box, radius or trigger flag changed.
    void Refresh();
    Engine& engine_;
    std::vector<Collider*> colliders_;
    std::vector<Swept> live_;        // this step's live colliders, reused
    /// The live colliders, in collection order; rebuilt when liveness changed.
    const std::vector<Collider*>& LiveColliders();
    std::vector<Collider*> liveColliders_;
    unsigned long long liveAt_ = ~0ull;  // the engine's liveness version they were taken at
    bool recollected_ = true;
    unsigned long long liveTaken_ = 0;  // how often they were taken
    // One per live collider, in liveColliders_ order; with, for each transform at or above one,
    // the entries it moves. Rebuilt when the live colliders are taken again or the structure changed.
    std::vector<Kept> kept_;
    std::unordered_map<const Transform*, std::vector<std::uint32_t>> keptBelow_;
    unsigned long long keptTaken_ = ~0ull, keptStructure_ = ~0ull;
    TransformWriteLog writes_;
    std::size_t writesSeen_ = 0;  // how far the write log was read, and in which epoch
    unsigned long long writesEpoch_ = ~0ull;
    std::vector<std::uint32_t> sweepOrder_;  // kept_ indices in the last pairing pass's order
    std::unique_ptr<Broadphase> broadphase_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs_;  // the pass's pairs, indices into live_
    std::vector<Contact> current_;   // this step's pairs, sorted
    std::vector<Contact> previous_;  // the step before, sorted
    std::vector<Contact> gone_;      // those of them not in current_
    std::vector<Component*> targets_;
    std::vector<Contact> touched_;   // pairs a Move passed through since the last step
    std::vector<Swept> others_;      // a Move's obstacles, reused
    std::vector<Collider*> own_, mine_;  // the last mover's colliders; those of them live now
    const GameObject* ownOf_ = nullptr;
    unsigned long long ownAt_ = 0;   // the engine's structure version they were found at
    long long steps_ = 0;
};

}  // namespace furrow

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

/// Trigger contacts. Each step finds the overlapping pairs of enabled colliders on active objects
/// where at least one is a trigger, then calls enter (new pair), stay (kept pair) or exit (pair
/// that separated while both colliders stayed enabled and active) on both objects' components.
/// What did not change is kept between steps: a collider is read again only when a transform at
/// or above it, one of its values or its liveness was written, and only its pairs are found again.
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
    /// Calls f(first, second) for each of them, in that order.
    template <class F>
    void ForEachContact(F f) const {
        for (const Contact& c : current_) f(*c.first, *c.second);
    }
    long long steps() const { return steps_; }
    /// The transforms written in this engine since the last step looked.
    TransformWriteLog& transformWrites() { return writes_; }
    /// A collider's value was written or it went live or not: it is read again before it is next used.
    void ColliderChanged(const Collider& collider);

private:
    struct Contact {
        unsigned long long a, b;  // collider ids, a < b: the order callbacks follow
        Collider* first;
        Collider* second;
        std::uint32_t firstSlot, secondSlot;
        bool touchedOnly = false;  // a Move passed through it; it overlaps no more
        bool fresh = false;        // entered in this step
        bool operator<(const Contact& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool operator==(const Contact& o) const { return a == o.a && b == o.b; }
    };
    /// One collider the physics keeps; its shape and kinds are the broadphase item of the same index.
    struct Slot {
        Collider* collider = nullptr;  // nullptr: a free slot
        unsigned long long id = 0;
        std::uint32_t order = 0;  // its place in the engine's walk
        bool pending = false;     // to be read again
        bool moved = false;       // changed since the last step paired it
        bool seen = false;        // Collect's mark
    };
    Contact ContactOf(std::uint32_t p, std::uint32_t q, bool touchedOnly) const;
    void Dispatch(Collider& self, Collider& other, int phase);
    void Pend(std::uint32_t slot);
    /// Reads again the colliders written since the last look and places them in the broadphase.
    void Refresh();
    /// Takes the transform write log into pending colliders.
    void ReadWrites();
    /// Finds this step's pairs from the last step's and the colliders that changed.
    void Pair();

    Engine& engine_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> pending_, moved_, changed_;
    std::unique_ptr<Broadphase> broadphase_;
    // For each transform at or above a collider, the slots it moves; rebuilt when the structure
    // changed and a write is to be looked up.
    std::unordered_map<const Transform*, std::vector<std::uint32_t>> below_;
    unsigned long long belowAt_ = ~0ull;
    TransformWriteLog writes_;
    std::size_t writesSeen_ = 0;  // how far the write log was read, and in which epoch
    unsigned long long writesEpoch_ = 0;
    std::vector<Contact> current_;                          // the pairs reported in the last step, sorted
    std::vector<Contact> dropped_, added_, merged_, gone_;  // a step's scratch
    std::vector<std::uint32_t> found_;
    std::vector<Contact> touched_;  // pairs a Move passed through since the last step
    struct Obstacle;
    std::vector<Obstacle> others_;       // a Move's obstacles, reused
    std::vector<Collider*> own_, mine_;  // the last mover's colliders; those of them live now
    const GameObject* ownOf_ = nullptr;
    unsigned long long ownAt_ = 0;  // the engine's structure version they were found at
    long long steps_ = 0;
};

}  // namespace furrow

#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Collider.h"

namespace furrow {

class GameObject;

/// A live collider as a physics step reads it: its world shape and what decides whether a contact
/// with it could be heard, at hand without reading the collider.
struct BroadphaseItem {
    Collider* collider;
    Collider::Shape shape;
    const GameObject* object = nullptr;
    bool trigger = false;
    bool heard = false;         // its object carries a component that could answer a contact
    std::uint32_t kept = 0;     // the physics' own index of it
    unsigned long long id = 0;  // the collider's
    // The grid cells it covers, first and last along the grid's two axes; or it is too big for them.
    int u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    bool big = false;
};

/// Finds the pairs of a step: the items whose shapes overlap, on different objects, with a trigger
/// and a heard collider among the two. Fewer than kGridFrom items are swept along the axis their
/// centres spread widest on; more pair through a uniform grid hashed into buckets.
class Broadphase {
public:
    /// Where the grid takes over from the sweep.
    static constexpr std::size_t kGridFrom = 2000;
    /// Two items of a pair, as indices into the items.
    using Pair = std::pair<std::uint32_t, std::uint32_t>;

    /// Appends every pair of `items` to `pairs`, each once. A sweep leaves the items sorted along
    /// its axis: handed back in that order, they come nearly sorted the next time.
    void FindPairs(std::vector<BroadphaseItem>& items, std::vector<Pair>& pairs);

private:
    void SweepPairs(std::vector<BroadphaseItem>& items, std::vector<Pair>& pairs);
    void GridPairs(std::vector<BroadphaseItem>& items, std::vector<Pair>& pairs);
    /// The axis the next sweep runs along: the one the items spread widest on.
    int SweepAxis(const std::vector<BroadphaseItem>& items) const;

    int sweepAxis_ = 0;  // the axis the last sweep ran along
    // The sweep's open items by kind: solids unheard, solids heard, triggers unheard, triggers heard.
    std::vector<const BroadphaseItem*> open_[4];
    // The grid, reused: each bucket's entries from cellStart_[bucket], an item in one of the cells
    // hashed there.
    struct CellEntry {
        std::uint32_t item;
        int u, v;    // the cell
        int u0, v0;  // the item's first cell, and its kind: what settles most candidates
        bool trigger, heard;
    };
    std::vector<std::uint32_t> cellStart_, cellFill_, big_;
    std::vector<CellEntry> cellItems_;
    std::vector<float> sizes_;
};

}  // namespace furrow

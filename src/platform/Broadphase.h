#pragma once
#include <cstdint>
#include <vector>

#include "platform/Collider.h"

namespace furrow {

class GameObject;

/// A collider as the broadphase keeps it: its world shape and what decides whether a contact with
/// it could be heard. Its owner writes these fields, then names the item in Update.
struct BroadphaseItem {
    Collider::Shape shape;
    const GameObject* object = nullptr;
    bool live = false;  // it takes part in pairs
    bool trigger = false;
    bool heard = false;  // its object carries a component that could answer a contact
    // Where the grid holds it: the cells it covers, first and last along the grid's two axes; or
    // it is too big for them and meets every other item directly.
    bool placed = false, big = false;
    bool placedTrigger = false, placedHeard = false;  // the kinds its entries carry
    int u0 = 0, u1 = 0, v0 = 0, v1 = 0;
};

/// The live items in a uniform grid across two axes, hashed into buckets, kept between steps: an
/// item that did not change stays where it is, so a step's work follows what moved, not how many
/// there are. Two items pair when their shapes overlap, they lie on different objects, one is a
/// trigger and one is heard.
class Broadphase {
public:
    /// Makes room for items 0..n-1; new items are not live.
    void Resize(std::size_t n) { items_.resize(n); }
    BroadphaseItem& item(std::uint32_t i) { return items_[i]; }
    const BroadphaseItem& item(std::uint32_t i) const { return items_[i]; }
    /// Brings the grid up to date with the items listed, each once: moved, changed, gone live or not.
    void Update(const std::vector<std::uint32_t>& changed);
    /// Appends every live item that pairs with live item i.
    void PairsOf(std::uint32_t i, std::vector<std::uint32_t>& out) const;
    /// Appends, once each, every live item whose bounds meet `bounds`.
    void Meeting(const Collider::Bounds& bounds, std::vector<std::uint32_t>& out) const;
    static bool Pair(const BroadphaseItem& p, const BroadphaseItem& q);

private:
    struct Cells {
        int u0, u1, v0, v1;
        bool big;
        bool operator==(const Cells&) const = default;
    };
    struct Entry {
        std::uint32_t item;
        int u, v;    // the cell
        int u0, v0;  // the item's first cell: two items meet only in the first cell they share
        bool trigger, heard;
    };
    Cells CellsOf(const Collider::Bounds& b) const;
    std::size_t Bucket(int cu, int cv) const;
    /// Sizes the cells and buckets for the live items and places them all again.
    void Rebuild();
    void Place(std::uint32_t i);
    void Unplace(std::uint32_t i);

    std::vector<BroadphaseItem> items_;
    std::vector<std::vector<Entry>> buckets_;
    std::vector<std::uint32_t> big_;
    int u_ = 0, v_ = 2;  // the grid's axes
    float cell_ = 1;
    int bits_ = 0;
    std::size_t placedCount_ = 0, builtFor_ = 0;  // live items placed now, and at the last rebuild
    bool built_ = false;
};

}  // namespace furrow

#include "platform/Broadphase.h"

#include <algorithm>
#include <cmath>

namespace furrow {
namespace {
/// Whether every test holds, each evaluated without a branch.
template <class... Tests>
bool AllOf(Tests... tests) {
    return (static_cast<unsigned>(tests) & ...) != 0;
}

bool BoundsMeet(const Collider::Bounds& a, const Collider::Bounds& b) {
    return AllOf(a.min.x <= b.max.x, b.min.x <= a.max.x, a.min.y <= b.max.y, b.min.y <= a.max.y, a.min.z <= b.max.z,
                 b.min.z <= a.max.z);
}

constexpr long long kMostCells = 64;  // an item over more (a field-wide zone) meets every other directly
}  // namespace

bool Broadphase::Pair(const BroadphaseItem& p, const BroadphaseItem& q) {
    return (p.trigger || q.trigger) && (p.heard || q.heard) && p.object != q.object && p.shape.Overlaps(q.shape);
}

Broadphase::Cells Broadphase::CellsOf(const Collider::Bounds& b) const {
    // Clamped so that a coordinate out of all measure lands in an end cell rather than overflowing.
    auto index = [this](float p) {
        constexpr int kEnd = 1 << 30;
        const float f = std::floor(p / cell_);
        if (!(f > -kEnd)) return -kEnd;  // NaN too
        return f < kEnd ? static_cast<int>(f) : kEnd;
    };
    Cells c{index(b.min[u_]), index(b.max[u_]), index(b.min[v_]), index(b.max[v_]), false};
    c.big = (c.u1 - c.u0 + 1ll) * (c.v1 - c.v0 + 1ll) > kMostCells;
    return c;
}

std::size_t Broadphase::Bucket(int cu, int cv) const {  // Fibonacci hashing: the product's top bits
    const std::uint64_t key = std::uint64_t(std::uint32_t(cu)) << 32 | std::uint32_t(cv);
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - bits_));
}

void Broadphase::Update(const std::vector<std::uint32_t>& changed) {
    std::size_t live = placedCount_;
    for (std::uint32_t i : changed) live += items_[i].live - items_[i].placed;
    // When much moved at once, or the count changed a lot since the cells were sized, the grid is
    // laid out afresh: it costs what placing the moved ones would, and the cells fit again.
    if (!built_ || 2 * changed.size() > live || live > 2 * builtFor_ + 64 || 2 * live + 64 < builtFor_) {
        Rebuild();
        return;
    }
    for (std::uint32_t i : changed) {
        BroadphaseItem& w = items_[i];
        if (w.placed && w.live) {
            const Cells now = CellsOf(w.shape.bounds);
            if (now == Cells{w.u0, w.u1, w.v0, w.v1, w.big}) {
                // The same cells: only the kinds its entries carry may have changed.
                if (!w.big && (w.placedTrigger != w.trigger || w.placedHeard != w.heard))
                    for (int cv = w.v0; cv <= w.v1; ++cv)
                        for (int cu = w.u0; cu <= w.u1; ++cu)
                            for (Entry& e : buckets_[Bucket(cu, cv)])
                                if (e.item == i) e.trigger = w.trigger, e.heard = w.heard;
                w.placedTrigger = w.trigger;
                w.placedHeard = w.heard;
                continue;
            }
        }
        if (w.placed) Unplace(i);
        if (w.live) Place(i);
    }
}

void Broadphase::Rebuild() {
    for (auto& bucket : buckets_) bucket.clear();
    big_.clear();
    std::vector<const BroadphaseItem*> live;
    for (BroadphaseItem& w : items_) {
        w.placed = false;
        if (w.live) live.push_back(&w);
    }
    placedCount_ = 0;
    builtFor_ = live.size();
    built_ = true;
    if (live.empty()) return;
    // Across the two axes the items spread widest on, cells four times the median item: most
    // items cover one to four, and a cell holds few. Cells are hashed into about twice as many
    // buckets as items, so how far apart they lie (a long fence, a few strays) costs nothing.
    Vector3 lo = live[0]->shape.bounds.min, hi = live[0]->shape.bounds.max;
    for (const BroadphaseItem* w : live) {
        lo = Vector3::Min(lo, w->shape.bounds.min);
        hi = Vector3::Max(hi, w->shape.bounds.max);
    }
    const Vector3 extent = hi - lo;
    int narrow = 0;
    for (int axis : {1, 2})
        if (extent[axis] < extent[narrow]) narrow = axis;
    u_ = narrow == 0 ? 1 : 0;
    v_ = narrow == 2 ? 1 : 2;
    std::vector<float> sizes;
    sizes.reserve(live.size());
    for (const BroadphaseItem* w : live) {
        const Collider::Bounds& b = w->shape.bounds;
        sizes.push_back(std::max(b.max[u_] - b.min[u_], b.max[v_] - b.min[v_]));
    }
    std::nth_element(sizes.begin(), sizes.begin() + sizes.size() / 2, sizes.end());
    cell_ = std::max(4 * sizes[sizes.size() / 2], 1e-3f);
    bits_ = 1;
    while ((std::size_t{1} << bits_) < 2 * live.size()) ++bits_;
    buckets_.resize(std::size_t{1} << bits_);
    buckets_.shrink_to_fit();
    for (std::uint32_t i = 0; i < items_.size(); ++i)
        if (items_[i].live) Place(i);
}

void Broadphase::Place(std::uint32_t i) {
    BroadphaseItem& w = items_[i];
    const Cells c = CellsOf(w.shape.bounds);
    w.u0 = c.u0, w.u1 = c.u1, w.v0 = c.v0, w.v1 = c.v1, w.big = c.big;
    w.placed = true;
    w.placedTrigger = w.trigger;
    w.placedHeard = w.heard;
    ++placedCount_;
    if (w.big) {
        big_.push_back(i);
        return;
    }
    for (int cv = w.v0; cv <= w.v1; ++cv)
        for (int cu = w.u0; cu <= w.u1; ++cu)
            buckets_[Bucket(cu, cv)].push_back({i, cu, cv, w.u0, w.v0, w.trigger, w.heard});
}

void Broadphase::Unplace(std::uint32_t i) {
    BroadphaseItem& w = items_[i];
    w.placed = false;
    --placedCount_;
    if (w.big) {
        big_.erase(std::find(big_.begin(), big_.end(), i));
        return;
    }
    for (int cv = w.v0; cv <= w.v1; ++cv)
        for (int cu = w.u0; cu <= w.u1; ++cu) {
            auto& bucket = buckets_[Bucket(cu, cv)];
            auto at = std::find_if(bucket.begin(), bucket.end(), [&](const Entry& e) { return e.item == i; });
            *at = bucket.back();
            bucket.pop_back();
        }
}

void Broadphase::PairsOf(std::uint32_t i, std::vector<std::uint32_t>& out) const {
    const BroadphaseItem& p = items_[i];
    if (p.big) {
        for (std::uint32_t j = 0; j < items_.size(); ++j)
            if (j != i && items_[j].placed && Pair(p, items_[j])) out.push_back(j);
        return;
    }
    for (int cv = p.v0; cv <= p.v1; ++cv)
        for (int cu = p.u0; cu <= p.u1; ++cu)
            for (const Entry& e : buckets_[Bucket(cu, cv)]) {
                // The same cell (not another hashed to this bucket), kinds that may pair, and the
                // first cell the two share, so that they meet once: tested together, without a
                // branch each, since each alone is a coin toss to predict.
                const bool candidate = AllOf(e.u == cu, e.v == cv, e.item != i, e.trigger || p.trigger,
                                             e.heard || p.heard, std::max(e.u0, p.u0) == cu,
                                             std::max(e.v0, p.v0) == cv);
                if (candidate && Pair(p, items_[e.item])) out.push_back(e.item);
            }
    for (std::uint32_t j : big_)
        if (j != i && Pair(p, items_[j])) out.push_back(j);
}

void Broadphase::Meeting(const Collider::Bounds& bounds, std::vector<std::uint32_t>& out) const {
    const Cells c = built_ ? CellsOf(bounds) : Cells{0, 0, 0, 0, true};
    if (c.big) {  // a long way: every item is looked at once
        for (std::uint32_t j = 0; j < items_.size(); ++j)
            if (items_[j].placed && BoundsMeet(bounds, items_[j].shape.bounds)) out.push_back(j);
        return;
    }
    for (int cv = c.v0; cv <= c.v1; ++cv)
        for (int cu = c.u0; cu <= c.u1; ++cu)
            for (const Entry& e : buckets_[Bucket(cu, cv)])
                if (AllOf(e.u == cu, e.v == cv, std::max(e.u0, c.u0) == cu, std::max(e.v0, c.v0) == cv) &&
                    BoundsMeet(bounds, items_[e.item].shape.bounds))
                    out.push_back(e.item);
    for (std::uint32_t j : big_)
        if (BoundsMeet(bounds, items_[j].shape.bounds)) out.push_back(j);
}

}  // namespace furrow

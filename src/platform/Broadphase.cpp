#include "platform/Broadphase.h"

#include <algorithm>

namespace furrow {
namespace {
/// Whether every test holds, each evaluated without a branch.
template <class... Tests>
bool AllOf(Tests... tests) {
    return (static_cast<unsigned>(tests) & ...) != 0;
}

/// Insertion sort, linear in the number of places moved; a badly shuffled list gets a full sort.
template <class T, class Less>
void SortNearlySorted(std::vector<T>& v, Less less) {
    std::size_t budget = 8 * v.size() + 64;
    for (std::size_t i = 1; i < v.size(); ++i) {
        if (!less(v[i], v[i - 1])) continue;
        T item = std::move(v[i]);
        std::size_t j = i;
        for (; j > 0 && less(item, v[j - 1]); --j) {
            v[j] = std::move(v[j - 1]);
            if (budget-- == 0) {
                v[j - 1] = std::move(item);  // keep every element, then sort them all
                std::sort(v.begin(), v.end(), less);
                return;
            }
        }
        v[j] = std::move(item);
    }
}
}  // namespace

void Broadphase::FindPairs(std::vector<BroadphaseItem>& items, std::vector<Pair>& pairs) {
    if (items.size() < 2) return;
    // A scene's few hundred colliders are swept, cheapest there; at the many more of a farm the
    // colliders open at once along any one axis grow with their number, which they do not in the grid.
    if (items.size() < kGridFrom) SweepPairs(items, pairs);
    else GridPairs(items, pairs);
}

int Broadphase::SweepAxis(const std::vector<BroadphaseItem>& items) const {
    // The spread of the colliders' centres along each axis: the wider, the fewer open at once.
    double sum[3] = {}, squares[3] = {};
    for (const BroadphaseItem& w : items)
        for (int axis = 0; axis < 3; ++axis) {
            const double c = 0.5 * (double{w.shape.bounds.min[axis]} + w.shape.bounds.max[axis]);
            sum[axis] += c;
            squares[axis] += c * c;
        }
    const double n = static_cast<double>(items.size());
    auto spread = [&](int axis) { return squares[axis] / n - (sum[axis] / n) * (sum[axis] / n); };
    // Another axis only when clearly wider: flipping between two near-even ones would cost the
    // nearly sorted order every step.
    int axis = sweepAxis_;
    for (int other = 0; other < 3; ++other)
        if (spread(other) > 2 * spread(axis)) axis = other;
    return axis;
}

void Broadphase::SweepPairs(std::vector<BroadphaseItem>& items, std::vector<Pair>& pairs) {
    const int axis = SweepAxis(items);
    sweepAxis_ = axis;
    float Vector3::*const along = axis == 0 ? &Vector3::x : axis == 1 ? &Vector3::y : &Vector3::z;
    auto before = [along](const BroadphaseItem& a, const BroadphaseItem& b) {
        const float p = a.shape.bounds.min.*along, q = b.shape.bounds.min.*along;
        return p != q ? p < q : a.id < b.id;
    };
    SortNearlySorted(items, before);
    const BroadphaseItem* first = items.data();
    auto pair = [&](const BroadphaseItem& p, const BroadphaseItem& q) {
        pairs.emplace_back(static_cast<std::uint32_t>(&p - first), static_cast<std::uint32_t>(&q - first));
    };
    // Sweep keeping the colliders still open along the axis, apart by kind: a pair needs a trigger
    // and one collider whose object can answer, so a solid never looks at the open solids, and a
    // collider nothing listens to (a field tile) looks only at those that are heard.
    for (auto& open : open_) open.clear();
    for (const BroadphaseItem& w : items) {
        const float from = w.shape.bounds.min.*along;
        auto meet = [&](std::vector<const BroadphaseItem*>& open) {
            std::size_t kept = 0;
            for (const BroadphaseItem* u : open) {
                if (u->shape.bounds.max.*along < from) continue;  // closed before w opens: dropped
                open[kept++] = u;
                if (u->object == w.object || !u->shape.Overlaps(w.shape)) continue;
                pair(*u, w);
            }
            open.resize(kept);
        };
        // open_[2 * trigger + heard]
        meet(open_[3]);
        if (w.trigger) meet(open_[1]);
        if (w.heard) {
            meet(open_[2]);
            if (w.trigger) meet(open_[0]);
        }
        open_[2 * w.trigger + w.heard].push_back(&w);
    }
}

void Broadphase::GridPairs(std::vector<BroadphaseItem>& items, std::vector<Pair>& pairs) {
    const std::size_t n = items.size();
    // A uniform grid across the snapshot's two widest axes: a collider meets only those sharing a
    // cell. Cells are hashed into about as many buckets as entries, so how far apart the colliders
    // lie (a long fence, a few strays) costs nothing; only their size sets the cell.
    Vector3 lo = items[0].shape.bounds.min, hi = items[0].shape.bounds.max;
    for (const BroadphaseItem& w : items) {
        lo = Vector3::Min(lo, w.shape.bounds.min);
        hi = Vector3::Max(hi, w.shape.bounds.max);
    }
    const Vector3 extent = hi - lo;
    int narrow = 0;
    for (int axis : {1, 2})
        if (extent[axis] < extent[narrow]) narrow = axis;
    const int u = narrow == 0 ? 1 : 0, v = narrow == 2 ? 1 : 2;
    // Cells four times the median collider: most colliders cover one to four, and a cell holds few.
    sizes_.clear();
    for (const BroadphaseItem& w : items)
        sizes_.push_back(
            std::max(w.shape.bounds.max[u] - w.shape.bounds.min[u], w.shape.bounds.max[v] - w.shape.bounds.min[v]));
    std::nth_element(sizes_.begin(), sizes_.begin() + n / 2, sizes_.end());
    const float cell = std::max(4 * sizes_[n / 2], 1e-3f);
    // Written so that a coordinate out of all measure lands in the last cell rather than overflowing.
    auto index = [cell](float p, float origin) {
        constexpr float kLast = 1 << 30;
        const float f = (p - origin) / cell;
        return f > 0 ? static_cast<int>(std::min(f, kLast)) : 0;
    };
    const float ou = lo[u], ov = lo[v];
    constexpr long long kMostCells = 64;  // a collider over more (a field-wide zone) meets every other directly
    big_.clear();
    std::size_t entries = 0;
    for (std::size_t i = 0; i < n; ++i) {
        BroadphaseItem& w = items[i];
        w.u0 = index(w.shape.bounds.min[u], ou);
        w.u1 = index(w.shape.bounds.max[u], ou);
        w.v0 = index(w.shape.bounds.min[v], ov);
        w.v1 = index(w.shape.bounds.max[v], ov);
        const long long cells = (w.u1 - w.u0 + 1ll) * (w.v1 - w.v0 + 1ll);
        w.big = cells > kMostCells;
        if (w.big) big_.push_back(static_cast<std::uint32_t>(i));
        else entries += static_cast<std::size_t>(cells);
    }
    int bits = 1;
    while ((std::size_t{1} << bits) < entries) ++bits;
    auto bucket = [bits](int cu, int cv) {  // Fibonacci hashing: the product's top bits
        const std::uint64_t key = std::uint64_t(std::uint32_t(cu)) << 32 | std::uint32_t(cv);
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - bits));
    };
    cellStart_.assign((std::size_t{1} << bits) + 1, 0);
    for (const BroadphaseItem& w : items)
        if (!w.big)
            for (int cv = w.v0; cv <= w.v1; ++cv)
                for (int cu = w.u0; cu <= w.u1; ++cu) ++cellStart_[bucket(cu, cv) + 1];
    for (std::size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
    cellFill_.assign(cellStart_.begin(), cellStart_.end() - 1);
    cellItems_.resize(entries);
    for (std::size_t i = 0; i < n; ++i) {
        const BroadphaseItem& w = items[i];
        if (w.big) continue;
        for (int cv = w.v0; cv <= w.v1; ++cv)
            for (int cu = w.u0; cu <= w.u1; ++cu)
                cellItems_[cellFill_[bucket(cu, cv)]++] = {
                    static_cast<std::uint32_t>(i), cu, cv, w.u0, w.v0, w.trigger, w.heard};
    }
    // A pair needs a trigger and one collider whose object can answer: two solids never, nor two
    // colliders nothing listens to (field tiles side by side).
    auto meet = [&](std::uint32_t i, std::uint32_t j) {
        const BroadphaseItem& p = items[i];
        const BroadphaseItem& q = items[j];
        if (!(p.trigger || q.trigger) || !(p.heard || q.heard) || p.object == q.object) return;
        if (p.shape.Overlaps(q.shape)) pairs.emplace_back(i, j);
    };
    for (std::size_t c = 0; c + 1 < cellStart_.size(); ++c)
        for (std::uint32_t i = cellStart_[c]; i < cellStart_[c + 1]; ++i)
            for (std::uint32_t j = i + 1; j < cellStart_[c + 1]; ++j) {
                const CellEntry& e = cellItems_[i];
                const CellEntry& f = cellItems_[j];
                // The same cell (not another hashed to this bucket), kinds that may pair, and the
                // first cell the two share, so that they meet once: tested together, without a
                // branch each, since each alone is a coin toss to predict.
                const bool candidate = AllOf(e.u == f.u, e.v == f.v, e.trigger || f.trigger, e.heard || f.heard,
                                             std::max(e.u0, f.u0) == e.u, std::max(e.v0, f.v0) == e.v);
                if (candidate) meet(e.item, f.item);
            }
    for (std::uint32_t k : big_)
        for (std::uint32_t j = 0; j < n; ++j)
            if (j != k && !(items[j].big && j < k)) meet(k, j);
}

}  // namespace furrow

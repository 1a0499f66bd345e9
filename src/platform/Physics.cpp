#include "platform/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"

namespace furrow {
namespace {
enum Phase { kEnter, kStay, kExit };

bool Live(const Collider& c) { return c.isActiveAndEnabled() && !c.gameObject().destroyed(); }

/// Whether every test holds, each evaluated without a branch.
template <class... Tests>
bool AllOf(Tests... tests) {
    return (static_cast<unsigned>(tests) & ...) != 0;
}

/// Asks for the collider a pass reads a few ahead: each lies in its own allocation, so a pass over
/// them otherwise waits on one miss at a time.
inline void FetchAhead(const std::vector<Collider*>& colliders, std::size_t i) {
    constexpr std::size_t kAhead = 12;
    if (i + kAhead < colliders.size()) {
        const char* c = reinterpret_cast<const char*>(colliders[i + kAhead]);
        for (std::size_t at = 0; at < sizeof(BoxCollider); at += 64) __builtin_prefetch(c + at);
    }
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

Vector3 Least(const Vector3& a, const Vector3& b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vector3 Most(const Vector3& a, const Vector3& b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

float Along(const Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
/// The part of v along one world axis.
Vector3 OnAxis(const Vector3& v, int axis) {
    return {axis == 0 ? v.x : 0.0f, axis == 1 ? v.y : 0.0f, axis == 2 ? v.z : 0.0f};
}
}  // namespace

struct Physics::Swept {
    Collider* collider;
    Collider::Shape shape;
    const GameObject* object = nullptr;
    bool trigger = false;
    bool heard = false;  // the collider's heard_, at hand for the pass
    std::uint32_t kept = 0;  // its entry in kept_
    unsigned long long id = 0;  // the collider's, at hand: a pair found reads no collider
    // The grid cells it covers, first and last along the grid's two axes; or it is too big for them.
    int u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    bool big = false;
};

struct Physics::Kept {
    Collider* collider;
    const GameObject* object;
    unsigned long long id;
    Collider::Shape shape;
    // The collider's own values as they were read at the last look.
    Vector3 center, size;
    float radius = 0;
    bool trigger = false;
    bool heard = false;
    bool stale = true;  // its shape must be worked out again
};

Physics::Physics(Engine& engine) : engine_(engine) {}
Physics::~Physics() = default;

void Physics::Collect(const std::vector<Component*>& components) {
    colliders_.clear();
    recollected_ = true;
    for (Component* c : components)
        if (auto* collider = dynamic_cast<Collider*>(c)) {
            colliders_.push_back(collider);
            collider->heard_ = false;
            for (const auto& other : collider->gameObject().components())
                if (!dynamic_cast<Collider*>(other.get()) && !dynamic_cast<Renderer*>(other.get()) &&
                    !dynamic_cast<Rigidbody*>(other.get()))
                    collider->heard_ = true;
        }
    // Pairs whose collider is gone (destroyed) are forgotten without an exit.
    std::vector<Collider*> sorted = colliders_;
    std::sort(sorted.begin(), sorted.end());
    auto gone = [&](const Contact& c) {
        return !std::binary_search(sorted.begin(), sorted.end(), c.first) ||
               !std::binary_search(sorted.begin(), sorted.end(), c.second);
    };
    std::erase_if(current_, gone);
    std::erase_if(touched_, gone);
}

const std::vector<Collider*>& Physics::LiveColliders() {
    if (recollected_ || liveAt_ != engine_.livenessVersion()) {
        liveColliders_.clear();
        for (Collider* c : colliders_)
            if (Live(*c)) liveColliders_.push_back(c);
        recollected_ = false;
        liveAt_ = engine_.livenessVersion();
        ++liveTaken_;
    }
    return liveColliders_;
}

void Physics::Refresh() {
    // The list is as live as the engine's liveness version: no collider's object is read here.
    const std::vector<Collider*>& colliders = LiveColliders();
    const auto& writes = writes_.writes();
    if (keptTaken_ != liveTaken_ || keptStructure_ != engine_.structureVersion()) {
        kept_.clear();
        keptBelow_.clear();
        sweepOrder_.clear();
        for (std::uint32_t i = 0; i < colliders.size(); ++i) {
            Collider* c = colliders[i];
            kept_.push_back({c, &c->gameObject(), c->id(), {}, {}, {}});
            for (const Transform* t = &c->transform(); t; t = t->parent()) keptBelow_[t].push_back(i);
        }
        keptTaken_ = liveTaken_;
        keptStructure_ = engine_.structureVersion();
    } else if (writesEpoch_ != writes_.epoch()) {
        for (Kept& k : kept_) k.stale = true;  // the log started again: some writes are gone from it
    } else {
        for (std::size_t i = writesSeen_; i < writes.size(); ++i)
            if (auto below = keptBelow_.find(writes[i]); below != keptBelow_.end())
                for (std::uint32_t k : below->second) kept_[k].stale = true;
    }
    writesSeen_ = writes.size();
    writesEpoch_ = writes_.epoch();
    writes_.NoteRead();

    Transform::FrozenPoses frozen;  // nothing moves while the shapes are worked out
    for (std::size_t i = 0; i < kept_.size(); ++i) {
        FetchAhead(colliders, i);
        Kept& k = kept_[i];
        Collider* c = k.collider;
        // A collider's own values are plain fields: read each time, cheap beside a pose.
        const bool box = c->keepsShape_;
        const Vector3 size = box ? static_cast<const BoxCollider*>(c)->size : Vector3{};
        const float radius = box ? 0 : static_cast<const SphereCollider*>(c)->radius;
        k.trigger = c->isTrigger;
        k.heard = c->heard_;
        if (!k.stale && k.center == c->center && k.size == size && k.radius == radius) continue;
        k.shape = box ? static_cast<BoxCollider*>(c)->KeptWorldShape() : c->WorldShape();
        k.center = c->center;
        k.size = size;
        k.radius = radius;
        k.stale = false;
    }
}

void Physics::Step() {
    ++steps_;
    // A snapshot of the live colliders with their world shapes, in the last sweep's order.
    Refresh();
    std::vector<Swept>& live = live_;
    live.clear();
    if (sweepOrder_.size() != kept_.size()) {
        sweepOrder_.resize(kept_.size());
        for (std::uint32_t i = 0; i < sweepOrder_.size(); ++i) sweepOrder_[i] = i;
    }
    for (std::uint32_t i : sweepOrder_) {
        const Kept& k = kept_[i];
        live.push_back({k.collider, k.shape, k.object, k.trigger, k.heard, i, k.id});
    }
    std::swap(previous_, current_);
    current_.clear();
    FindPairs();
    // A zone a mover passed through between two steps counts as touched in this one.
    for (const Contact& c : touched_)
        if (Live(*c.first) && Live(*c.second)) current_.push_back(c);
    touched_.clear();
    // Callbacks follow collider creation order, whatever the positions.
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const Contact& x, const Contact& y) { return x.a == y.a && x.b == y.b; }),
                   current_.end());
    // Both lists sorted: the pairs gone, and whether each pair now was there before, found by
    // walking them side by side. The gone ones are taken before any callback can change current_.
    gone_.clear();
    std::set_difference(previous_.begin(), previous_.end(), current_.begin(), current_.end(), std::back_inserter(gone_));
    for (const Contact& c : gone_) {
        if (!Live(*c.first) || !Live(*c.second)) continue;  // disabled or deactivated: no exit
        Dispatch(*c.first, *c.second, kExit);
        Dispatch(*c.second, *c.first, kExit);
    }
    auto before = previous_.begin();  // previous_ stays as it is through the callbacks
    for (std::size_t i = 0; i < current_.size(); ++i) {
        Contact c = current_[i];
        while (before != previous_.end() && *before < c) ++before;
        int phase = before != previous_.end() && !(c < *before) ? kStay : kEnter;
        // A callback earlier in this step may have switched one of them off.
        if (!Live(*c.first) || !Live(*c.second)) continue;
        Dispatch(*c.first, *c.second, phase);
        if (!Live(*c.first) || !Live(*c.second)) continue;
        Dispatch(*c.second, *c.first, phase);
    }
}

void Physics::Pair(const Swept& p, const Swept& q) {
    if (p.id < q.id) current_.push_back({p.id, q.id, p.collider, q.collider});
    else current_.push_back({q.id, p.id, q.collider, p.collider});
}

int Physics::SweepAxis() const {
    // The spread of the colliders' centres along each axis: the wider, the fewer open at once.
    double sum[3] = {}, squares[3] = {};
    for (const Swept& w : live_)
        for (int axis = 0; axis < 3; ++axis) {
            const double c = 0.5 * (double{Along(w.shape.bounds.min, axis)} + Along(w.shape.bounds.max, axis));
            sum[axis] += c;
            squares[axis] += c * c;
        }
    const double n = static_cast<double>(live_.size());
    auto spread = [&](int axis) { return squares[axis] / n - (sum[axis] / n) * (sum[axis] / n); };
    // Another axis only when clearly wider: flipping between two near-even ones would cost the
    // nearly sorted order every step.
    int axis = sweepAxis_;
    for (int other = 0; other < 3; ++other)
        if (spread(other) > 2 * spread(axis)) axis = other;
    return axis;
}

void Physics::SweepPairs() {
    std::vector<Swept>& live = live_;
    const int axis = SweepAxis();
    sweepAxis_ = axis;
    float Vector3::*const along = axis == 0 ? &Vector3::x : axis == 1 ? &Vector3::y : &Vector3::z;
    auto before = [along](const Swept& a, const Swept& b) {
        const float p = a.shape.bounds.min.*along, q = b.shape.bounds.min.*along;
        return p != q ? p < q : a.id < b.id;
    };
    SortNearlySorted(live, before);
    // Kept in this order, the colliders come nearly sorted next step: only movers change places.
    sweepOrder_.clear();
    for (const Swept& w : live) sweepOrder_.push_back(w.kept);
    // Sweep keeping the colliders still open along the axis, apart by kind: a pair needs a trigger
    // and one collider whose object can answer, so a solid never looks at the open solids, and a
    // collider nothing listens to (a field tile) looks only at those that are heard.
    for (auto& open : open_) open.clear();
    for (const Swept& w : live) {
        const float from = w.shape.bounds.min.*along;
        auto meet = [&](std::vector<const Swept*>& open) {
            std::size_t kept = 0;
            for (const Swept* u : open) {
                if (u->shape.bounds.max.*along < from) continue;  // closed before w opens: dropped
                open[kept++] = u;
                if (u->object == w.object || !u->shape.Overlaps(w.shape)) continue;
                Pair(*u, w);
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

void Physics::FindPairs() {
    std::vector<Swept>& live = live_;
    const std::size_t n = live.size();
    if (n < 2) return;
    // A scene's few hundred colliders are swept, cheapest there; at the many more of a farm the
    // colliders open at once along any one axis grow with their number, which they do not in the grid.
    constexpr std::size_t kGridFrom = 2000;
    if (n < kGridFrom) {
        SweepPairs();
        return;
    }
    GridPairs();
}

void Physics::GridPairs() {
    std::vector<Swept>& live = live_;
    const std::size_t n = live.size();
    // A uniform grid across the snapshot's two widest axes: a collider meets only those sharing a
    // cell. Cells are hashed into about as many buckets as entries, so how far apart the colliders
    // lie (a long fence, a few strays) costs nothing; only their size sets the cell.
    Vector3 lo = live[0].shape.bounds.min, hi = live[0].shape.bounds.max;
    for (const Swept& w : live) {
        lo = Least(lo, w.shape.bounds.min);
        hi = Most(hi, w.shape.bounds.max);
    }
    const Vector3 extent = hi - lo;
    int narrow = 0;
    for (int axis : {1, 2})
        if (Along(extent, axis) < Along(extent, narrow)) narrow = axis;
    const int u = narrow == 0 ? 1 : 0, v = narrow == 2 ? 1 : 2;
    // Cells four times the median collider: most colliders cover one to four, and a cell holds few.
    sizes_.clear();
    for (const Swept& w : live)
        sizes_.push_back(std::max(Along(w.shape.bounds.max, u) - Along(w.shape.bounds.min, u),
                                  Along(w.shape.bounds.max, v) - Along(w.shape.bounds.min, v)));
    std::nth_element(sizes_.begin(), sizes_.begin() + n / 2, sizes_.end());
    const float cell = std::max(4 * sizes_[n / 2], 1e-3f);
    // Written so that a coordinate out of all measure lands in the last cell rather than overflowing.
    auto index = [cell](float p, float origin) {
        constexpr float kLast = 1 << 30;
        const float f = (p - origin) / cell;
        return f > 0 ? static_cast<int>(std::min(f, kLast)) : 0;
    };
    const float ou = Along(lo, u), ov = Along(lo, v);
    constexpr long long kMostCells = 64;  // a collider over more (a field-wide zone) meets every other directly
    big_.clear();
    std::size_t entries = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Swept& w = live[i];
        w.u0 = index(Along(w.shape.bounds.min, u), ou);
        w.u1 = index(Along(w.shape.bounds.max, u), ou);
        w.v0 = index(Along(w.shape.bounds.min, v), ov);
        w.v1 = index(Along(w.shape.bounds.max, v), ov);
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
    for (const Swept& w : live)
        if (!w.big)
            for (int cv = w.v0; cv <= w.v1; ++cv)
                for (int cu = w.u0; cu <= w.u1; ++cu) ++cellStart_[bucket(cu, cv) + 1];
    for (std::size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
    cellFill_.assign(cellStart_.begin(), cellStart_.end() - 1);
    cellItems_.resize(entries);
    for (std::size_t i = 0; i < n; ++i) {
        const Swept& w = live[i];
        if (w.big) continue;
        for (int cv = w.v0; cv <= w.v1; ++cv)
            for (int cu = w.u0; cu <= w.u1; ++cu)
                cellItems_[cellFill_[bucket(cu, cv)]++] = {static_cast<std::uint32_t>(i), cu, cv, w.u0, w.v0, w.trigger, w.heard};
    }
    // A pair needs a trigger and one collider whose object can answer: two solids never, nor two
    // colliders nothing listens to (field tiles side by side).
    auto meet = [&](const Swept& p, const Swept& q) {
        if (!(p.trigger || q.trigger) || !(p.heard || q.heard) || p.object == q.object) return;
        if (p.shape.Overlaps(q.shape)) Pair(p, q);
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
                if (candidate) meet(live[e.item], live[f.item]);
            }
    for (std::uint32_t k : big_)
        for (std::size_t j = 0; j < n; ++j)
            if (j != k && !(live[j].big && j < k)) meet(live[k], live[j]);
}

Vector3 Physics::Move(GameObject& mover, Vector3 delta) {
    engine_.components();  // the collider list as of this frame's walk
    // The mover's own colliders, found down its (small) subtree rather than up every collider's,
    // and kept until an object or component comes, goes or changes parent; hidden ones included,
    // since showing one changes no structure.
    if (ownOf_ != &mover || ownAt_ != engine_.structureVersion()) {
        own_ = mover.GetComponentsInChildren<Collider>(true);  // a child shown later counts then
        ownOf_ = &mover;
        ownAt_ = engine_.structureVersion();
    }
    std::vector<Collider*>& mine = mine_;
    mine.clear();
    for (Collider* c : own_)
        if (Live(*c)) mine.push_back(c);
    Transform& t = mover.transform();
    if (mine.empty() || delta == Vector3::zero()) {
        t.SetPosition(t.position() + delta);
        return delta;
    }
    // Only what lies along the way can be met: the mover's bounds swept over the whole move.
    float smallest = 1e9f;
    Collider::Bounds sweep = mine.front()->WorldBounds();
    for (Collider* c : mine) {
        Collider::Bounds b = c->WorldBounds();
        smallest = std::min({smallest, b.max.x - b.min.x, b.max.y - b.min.y, b.max.z - b.min.z});
        sweep.min = Least(sweep.min, Least(b.min, b.min + delta));
        sweep.max = Most(sweep.max, Most(b.max, b.max + delta));
    }
    std::vector<Swept>& others = others_;  // they stand still while the mover moves
    others.clear();
    Refresh();  // the mover has not moved yet
    for (const Kept& k : kept_) {
        const Collider::Shape& shape = k.shape;
        if (shape.bounds.min.x <= sweep.max.x && sweep.min.x <= shape.bounds.max.x &&
            shape.bounds.min.y <= sweep.max.y && sweep.min.y <= shape.bounds.max.y &&
            shape.bounds.min.z <= sweep.max.z && sweep.min.z <= shape.bounds.max.z &&
            std::find(mine.begin(), mine.end(), k.collider) == mine.end())
            others.push_back({k.collider, shape});
    }
    constexpr float kMinStep = 0.05f;
    constexpr int kMaxSubSteps = 256;
    const float stepLength = std::max(kMinStep, smallest / 2);
    const int steps = std::clamp(static_cast<int>(std::ceil(delta.magnitude() / stepLength)), 1, kMaxSubSteps);
    const Vector3 part = delta / static_cast<float>(steps);

    // How deep the mover's solids sit in the obstacles along one axis (0 where they are apart):
    // a sub-step may not deepen it, so the mover stops at a face, yet slides along a wall and
    // backs out of one it was turned or placed into.
    auto depthAlong = [&](int axis) {
        float depth = 0;
        for (Collider* m : mine) {
            if (m->isTrigger) continue;
            Collider::Shape shape = m->WorldShape();
            for (const Swept& o : others) {
                if (o.collider->isTrigger || !shape.Penetrates(o.shape)) continue;
                depth += std::min(Along(shape.bounds.max, axis), Along(o.shape.bounds.max, axis)) -
                         std::max(Along(shape.bounds.min, axis), Along(o.shape.bounds.min, axis));
            }
        }
        return depth;
    };
    auto noteTouches = [&] {
        for (Collider* m : mine) {
            Collider::Shape shape = m->WorldShape();
            for (const Swept& o : others) {
                if (!m->isTrigger && !o.collider->isTrigger) continue;
                if (!shape.Overlaps(o.shape)) continue;
                Collider* a = m->id() < o.collider->id() ? m : o.collider;
                Collider* b = a == m ? o.collider : m;
                touched_.push_back({a->id(), b->id(), a, b});
            }
        }
    };
    const Vector3 start = t.position();
    for (int i = 0; i < steps; ++i) {
        // Axis by axis, so that a mover against a wall slides along it.
        for (int axis : {0, 2, 1}) {
            const Vector3 step = OnAxis(part, axis);
            if (step == Vector3::zero()) continue;
            const float before = depthAlong(axis);
            const Vector3 from = t.position();
            t.SetPosition(from + step);
            if (depthAlong(axis) > before + 1e-6f) t.SetPosition(from);
        }
        noteTouches();
    }
    return t.position() - start;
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

// The trigger pass (Physics::Step) against Box2D 2.4.1's broadphase with its pairs kept between
// steps, at 300, 3,000 and 30,000 colliders, in two layouts: a farm (solids and zones spread over
// the ground, a few movers) and a fence of colliders all at the same x, spread along z. Both are
// told the same moves and make the same callbacks; the two run in alternation, a step at a time,
// their pair sets checked equal after every step and against all pairs at the end. The ratio
// (pass time over Box2D's) is printed after the table.
#include <benchmark/benchmark.h>
#include <box2d/b2_broad_phase.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "RunWithReporter.h"
#include "platform/Collider.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

namespace furrow {
namespace {

/// Answers contacts, so its object's colliders are paired; counts them.
class Listener : public Component {
public:
    long long heard = 0;
    void OnTriggerEnter(Collider&) override { ++heard; }
    void OnTriggerStay(Collider&) override { ++heard; }
    void OnTriggerExit(Collider&) override { ++heard; }
};

enum class Layout { Farm, Fence };

struct Entry {
    Collider* collider;
    bool heard;
};

/// A scene of `n` colliders: 60% still solids nobody listens to (crops, fence posts, tiles), 35%
/// trigger zones with a listener, 5% listening solid movers that walk across the ground.
struct World {
    Engine engine;
    std::vector<Entry> entries;
    std::vector<Transform*> movers;
    std::vector<std::uint32_t> moved;  // the movers' entries
    std::vector<float> heading;
    float side = 0;
    long long frame = 0;

    World(int n, Layout layout) {
        unsigned seed = 12345;
        auto next = [&] {  // a fixed sequence, the same every run
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        // One collider per 16 m² on the farm; on the fence, 1.5 m of fence each.
        side = layout == Layout::Farm ? 4.0f * std::sqrt(static_cast<float>(n)) : 1.5f * static_cast<float>(n);
        for (int i = 0; i < n; ++i) {
            const int kind = i % 20;  // 0: mover, 1..7: zone, else solid
            GameObject& o = engine.activeScene().CreateObject("C" + std::to_string(i));
            const float x = layout == Layout::Farm ? next() * side : next() * 2.0f;
            o.transform().localPosition = {x, 0, next() * side};
            bool heard = kind <= 7;
            if (kind >= 1 && kind <= 7) {
                auto* box = o.AddComponent<BoxCollider>();
                box->isTrigger = true;
                box->size = {3, 2, 3};
            } else if (kind == 0) {
                o.AddComponent<SphereCollider>()->radius = 0.4f;
                movers.push_back(&o.transform());
                moved.push_back(static_cast<std::uint32_t>(i));
                heading.push_back(next() * 6.2832f);
            } else {
                o.AddComponent<BoxCollider>();
            }
            if (heard) o.AddComponent<Listener>();
            entries.push_back({o.GetComponent<Collider>(), heard});
        }
        engine.RunFrames(2);  // past Start, the walk collected
    }

    /// The movers take a walking step (outside the timing).
    void Walk() {
        ++frame;
        for (std::size_t i = 0; i < movers.size(); ++i) {
            Vector3 p = movers[i]->localPosition;
            p.x = std::fmod(p.x + 0.06f * std::cos(heading[i]) + side, side);
            p.z = std::fmod(p.z + 0.06f * std::sin(heading[i]) + side, side);
            movers[i]->localPosition = p;
        }
    }
};

using PairSet = std::vector<std::pair<const Collider*, const Collider*>>;

/// Sorted, each pair's colliders in address order: two pair sets compare whatever their order.
PairSet Sorted(PairSet pairs) {
    for (auto& [a, b] : pairs)
        if (b < a) std::swap(a, b);
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

/// Calls one trigger hook on every live component of `self`'s object, as the pass does.
void Tell(Collider& self, Collider& other, void (Component::*hook)(Collider&)) {
    for (const auto& c : self.gameObject().components())
        if (c->isActiveAndEnabled()) (c.get()->*hook)(other);
}

/// Box2D's broadphase as its contact manager runs it: a dynamic tree of fat boxes on the ground
/// plane (x, z), the pairs it reports kept until their fat boxes part, each kept pair tested every
/// step with the same overlap test and told enter, stay or exit through the same hooks. It is told
/// which colliders moved and reads only their shapes.
class Box2DPeer {
public:
    explicit Box2DPeer(const std::vector<Entry>& entries) {
        for (const Entry& e : entries) {
            Proxy p{e.collider, &e.collider->gameObject(), e.collider->isTrigger, e.heard, e.collider->WorldShape(), 0};
            p.id = tree_.CreateProxy(Box(p.shape), reinterpret_cast<void*>(proxies_.size()));
            proxies_.push_back(p);
        }
    }

    void Step(const std::vector<std::uint32_t>& moved) {
        for (std::uint32_t i : moved) {
            Proxy& p = proxies_[i];
            const Collider::Shape shape = p.collider->WorldShape();
            const Vector3 d = shape.bounds.min - p.shape.bounds.min;
            tree_.MoveProxy(p.id, Box(shape), b2Vec2(d.x, d.z));
            p.shape = shape;
        }
        tree_.UpdatePairs(this);
        for (std::size_t i = 0; i < contacts_.size();) {
            Contact& c = contacts_[i];
            Proxy& a = proxies_[c.a];
            Proxy& b = proxies_[c.b];
            if (!tree_.TestOverlap(a.id, b.id)) {  // their fat boxes parted: the contact goes
                if (c.touching) Both(a, b, &Component::OnTriggerExit);
                keys_.erase(Key(c.a, c.b));
                c = contacts_.back();
                contacts_.pop_back();
                continue;
            }
            const bool touching = a.shape.Overlaps(b.shape);
            if (touching) Both(a, b, c.touching ? &Component::OnTriggerStay : &Component::OnTriggerEnter);
            else if (c.touching) Both(a, b, &Component::OnTriggerExit);
            c.touching = touching;
            ++i;
        }
    }

    PairSet Touching() const {
        PairSet pairs;
        for (const Contact& c : contacts_)
            if (c.touching) pairs.emplace_back(proxies_[c.a].collider, proxies_[c.b].collider);
        return Sorted(std::move(pairs));
    }

    /// Called back by UpdatePairs for each pair of fat boxes that newly overlap.
    void AddPair(void* first, void* second) {
        auto a = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(first));
        auto b = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(second));
        const Proxy& p = proxies_[a];
        const Proxy& q = proxies_[b];
        if (!(p.trigger || q.trigger) || !(p.heard || q.heard) || p.object == q.object) return;
        if (keys_.insert(Key(a, b)).second) contacts_.push_back({std::min(a, b), std::max(a, b), false});
    }

private:
    struct Proxy {
        Collider* collider;
        const GameObject* object;
        bool trigger, heard;
        Collider::Shape shape;
        int32 id;
    };
    struct Contact {
        std::uint32_t a, b;
        bool touching;
    };
    static b2AABB Box(const Collider::Shape& shape) {
        b2AABB box;
        box.lowerBound = b2Vec2(shape.bounds.min.x, shape.bounds.min.z);
        box.upperBound = b2Vec2(shape.bounds.max.x, shape.bounds.max.z);
        return box;
    }
    static std::uint64_t Key(std::uint32_t a, std::uint32_t b) {
        return std::uint64_t{std::min(a, b)} << 32 | std::max(a, b);
    }
    void Both(Proxy& a, Proxy& b, void (Component::*hook)(Collider&)) {
        Tell(*a.collider, *b.collider, hook);
        Tell(*b.collider, *a.collider, hook);
    }

    b2BroadPhase tree_;
    std::vector<Proxy> proxies_;
    std::vector<Contact> contacts_;
    std::unordered_set<std::uint64_t> keys_;
};

/// All pairs: every pair of world shapes tested with the same overlap test under the same rules
/// (not the same object, a trigger among them, someone listening).
PairSet AllPairs(const std::vector<Entry>& entries) {
    std::vector<Collider::Shape> shapes;
    for (const Entry& e : entries) shapes.push_back(e.collider->WorldShape());
    PairSet pairs;
    for (std::size_t i = 0; i < entries.size(); ++i)
        for (std::size_t j = i + 1; j < entries.size(); ++j) {
            const Entry& a = entries[i];
            const Entry& b = entries[j];
            if (!(a.collider->isTrigger || b.collider->isTrigger) || !(a.heard || b.heard) ||
                &a.collider->gameObject() == &b.collider->gameObject())
                continue;
            if (shapes[i].Overlaps(shapes[j])) pairs.emplace_back(a.collider, b.collider);
        }
    return Sorted(std::move(pairs));
}

PairSet PassPairs(const Physics& physics) {
    PairSet pairs;
    physics.ForEachContact([&](const Collider& a, const Collider& b) { pairs.emplace_back(&a, &b); });
    return Sorted(std::move(pairs));
}

/// The pass and Box2D in alternation, the movers walking between steps.
void Paired(benchmark::State& state, Layout layout) {
    using Clock = std::chrono::steady_clock;
    World world(static_cast<int>(state.range(0)), layout);
    Box2DPeer peer(world.entries);
    Physics& physics = world.engine.physics();
    Clock::duration inPass{}, inPeer{};
    bool passFirst = true;
    auto stepBoth = [&](bool timed) {
        auto t0 = Clock::now();
        if (passFirst) physics.Step();
        else peer.Step(world.moved);
        auto t1 = Clock::now();
        if (passFirst) peer.Step(world.moved);
        else physics.Step();
        auto t2 = Clock::now();
        if (timed) {
            inPass += passFirst ? t1 - t0 : t2 - t1;
            inPeer += passFirst ? t2 - t1 : t1 - t0;
        }
        passFirst = !passFirst;
    };
    for (int i = 0; i < 3; ++i) {  // warm: the buffers grown, the stay pairs settled
        world.Walk();
        stepBoth(false);
    }
    for (auto _ : state) {
        state.PauseTiming();
        world.Walk();
        state.ResumeTiming();
        stepBoth(true);
        state.PauseTiming();
        if (PassPairs(physics) != peer.Touching()) state.SkipWithError("the pass and Box2D found different pairs");
        state.ResumeTiming();
    }
    const PairSet pairs = PassPairs(physics);
    if (pairs != AllPairs(world.entries)) state.SkipWithError("the pass and all pairs found different pairs");
    const double iterations = static_cast<double>(state.iterations());
    state.counters["pass_us"] = std::chrono::duration<double, std::micro>(inPass).count() / iterations;
    state.counters["box2d_us"] = std::chrono::duration<double, std::micro>(inPeer).count() / iterations;
    state.counters["ratio"] = std::chrono::duration<double>(inPass) / std::chrono::duration<double>(inPeer);
    state.counters["contacts"] = static_cast<double>(pairs.size());
}

void BM_PairedFarm(benchmark::State& state) { Paired(state, Layout::Farm); }
void BM_PairedFence(benchmark::State& state) { Paired(state, Layout::Fence); }
BENCHMARK(BM_PairedFarm)->Arg(300)->Arg(3000)->Arg(30000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PairedFence)->Arg(300)->Arg(3000)->Arg(30000)->Unit(benchmark::kMicrosecond);

/// The console table, then each layout's pass against Box2D: the ratio of their times.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median") {
                auto c = run.counters;
                if (c.count("ratio"))
                    rows_[run.run_name.function_name + "/" + run.run_name.args] = {c["pass_us"].value,
                                                                                   c["box2d_us"].value,
                                                                                   c["ratio"].value};
            }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-28s %12s %14s %10s\n", "pass against Box2D", "pass (us)", "Box2D (us)", "ratio");
        for (const auto& [name, r] : rows_) std::printf("%-28s %12.1f %14.1f %9.2fx\n", name.c_str(), r[0], r[1], r[2]);
    }

private:
    std::map<std::string, std::vector<double>> rows_;
};

}  // namespace
}  // namespace furrow

int main(int argc, char** argv) { return furrow::RunWithReporter<furrow::RatioReporter>(argc, argv); }

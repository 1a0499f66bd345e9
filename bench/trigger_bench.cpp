// The trigger pass (Physics::Step) against all pairs, at 300, 3,000 and 30,000 colliders, in two
// layouts: a farm (solids and zones spread over the ground, a few movers) and a fence of colliders
// all at the same x, spread along z. The reference takes the same snapshot of world shapes and
// tests every pair with the same overlap test and the same pairing rules. The two run in
// alternation, a step at a time; the ratio (pass time over all-pairs time) is printed after the table.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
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

/// All pairs: the same snapshot of world shapes, every pair tested with the same overlap test
/// under the same rules (not the same object, a trigger among them, someone listening).
struct AllPairs {
    struct Snap {
        Collider::Shape shape;
        const GameObject* object;
        bool trigger, heard;
    };
    std::vector<Snap> snap;
    std::vector<std::pair<Collider*, Collider*>> pairs;
    std::vector<Collider*> of;

    std::size_t Run(const std::vector<Entry>& entries) {
        snap.clear();
        of.clear();
        for (const Entry& e : entries) {
            snap.push_back({e.collider->WorldShape(), &e.collider->gameObject(), e.collider->isTrigger, e.heard});
            of.push_back(e.collider);
        }
        pairs.clear();
        for (std::size_t i = 0; i < snap.size(); ++i)
            for (std::size_t j = i + 1; j < snap.size(); ++j) {
                const Snap& a = snap[i];
                const Snap& b = snap[j];
                if (!(a.trigger || b.trigger) || !(a.heard || b.heard) || a.object == b.object) continue;
                if (a.shape.Overlaps(b.shape)) pairs.emplace_back(of[i], of[j]);
            }
        benchmark::ClobberMemory();
        return pairs.size();
    }
};

/// The pass and all pairs in alternation, the movers walking between steps.
void Paired(benchmark::State& state, Layout layout) {
    using Clock = std::chrono::steady_clock;
    World world(static_cast<int>(state.range(0)), layout);
    AllPairs reference;
    Physics& physics = world.engine.physics();
    Clock::duration inPass{}, inAllPairs{};
    bool passFirst = true;
    std::size_t found = 0;
    for (int i = 0; i < 3; ++i) {  // warm: the pass's buffers grown, the stay pairs settled
        world.Walk();
        physics.Step();
    }
    for (auto _ : state) {
        state.PauseTiming();
        world.Walk();
        state.ResumeTiming();
        auto t0 = Clock::now();
        if (passFirst) physics.Step();
        else found = reference.Run(world.entries);
        auto t1 = Clock::now();
        if (passFirst) found = reference.Run(world.entries);
        else physics.Step();
        auto t2 = Clock::now();
        inPass += passFirst ? t1 - t0 : t2 - t1;
        inAllPairs += passFirst ? t2 - t1 : t1 - t0;
        passFirst = !passFirst;
    }
    if (physics.contactCount() != found) state.SkipWithError("the pass and all pairs found different pairs");
    const double iterations = static_cast<double>(state.iterations());
    state.counters["pass_us"] = std::chrono::duration<double, std::micro>(inPass).count() / iterations;
    state.counters["allpairs_us"] = std::chrono::duration<double, std::micro>(inAllPairs).count() / iterations;
    state.counters["ratio"] = std::chrono::duration<double>(inPass) / std::chrono::duration<double>(inAllPairs);
    state.counters["contacts"] = static_cast<double>(found);
}

void BM_PairedFarm(benchmark::State& state) { Paired(state, Layout::Farm); }
void BM_PairedFence(benchmark::State& state) { Paired(state, Layout::Fence); }
// At 30,000 one all-pairs pass takes seconds: a fixed handful of steps, alternating still.
BENCHMARK(BM_PairedFarm)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PairedFarm)->Arg(30000)->Iterations(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PairedFence)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PairedFence)->Arg(30000)->Iterations(4)->Unit(benchmark::kMicrosecond);

/// The console table, then each layout's pass against all pairs: how many times faster.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median") {
                auto c = run.counters;
                if (c.count("ratio"))
                    rows_[run.run_name.function_name + "/" + run.run_name.args] = {
                        c["pass_us"].value, c["allpairs_us"].value, c["ratio"].value};
            }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-28s %12s %14s %10s\n", "pass against all pairs", "pass (us)", "all pairs (us)", "speed-up");
        for (const auto& [name, r] : rows_)
            std::printf("%-28s %12.1f %14.1f %9.1fx\n", name.c_str(), r[0], r[1], r[2] > 0 ? 1 / r[2] : 0.0);
    }

private:
    std::map<std::string, std::vector<double>> rows_;
};

}  // namespace
}  // namespace furrow

int main(int argc, char** argv) { return furrow::RunWithReporter<furrow::RatioReporter>(argc, argv); }

// The frame's own costs, each beside a bare reference measured in the same run: Update dispatch
// against a plain loop of virtual calls (at 1,000 components, and at 100,000 against components
// side by side in one array), a sequence resume against a bare C++20 coroutine doing the same
// next-frame wait, a frame over 100,000 still colliders against one over as many objects without,
// the frame's cost per object at 100,000 objects against 1,000, the fixed cost of a frame over a
// large scene against an empty one, and cached world transforms against recomputed ones. The
// ratios are printed after the table, with the allocations per frame; those with a goal are
// measured in alternation with their reference (BM_Paired*), which a noisy machine disturbs far
// less than two benchmarks run one after the other.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <coroutine>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "RunWithReporter.h"
#include "platform/Collider.h"
#include "platform/Component.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "platform/Sequence.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace {
std::atomic<long long> allocations{0};
}  // namespace

// Counts every allocation of the process; malloc and free pair up underneath.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace furrow {
namespace {

constexpr int kComponents = 1000;
constexpr int kSequences = 1000;

/// A component whose hooks do the least a hook can: count.
class Counter : public Component {
public:
    long long ticks = 0;
    void Update() override { ++ticks; }
    void LateUpdate() override { ++ticks; }
    Sequence EveryFrame() {
        for (;;) {
            co_await NextFrame();
            ++ticks;
        }
    }
};

/// Allocations per iteration, as a counter beside the timing.
class AllocationCount {
public:
    explicit AllocationCount(benchmark::State& state) : state_(state), start_(allocations.load()) {}
    ~AllocationCount() {
        double n = static_cast<double>(allocations.load() - start_);
        state_.counters["allocs"] = benchmark::Counter(n, benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& state_;
    long long start_;
};

std::vector<Counter*> MakeCounters(Engine& engine, int n) {
    std::vector<Counter*> counters;
    for (int i = 0; i < n; ++i)
        counters.push_back(engine.activeScene().CreateObject("Counter" + std::to_string(i)).AddComponent<Counter>());
    engine.RunFrames(2);  // past Start
    return counters;
}

/// The bare reference of a frame's hooks: the same two virtual calls, in a plain loop.
void CallHooks(const std::vector<Component*>& components) {
    for (Component* c : components) c->Update();
    for (Component* c : components) c->LateUpdate();
    benchmark::ClobberMemory();
}

std::vector<Component*> AsComponents(const std::vector<Counter*>& counters) {
    return {counters.begin(), counters.end()};
}

/// The bare reference of a sequence: a C++20 coroutine that is nothing but its frame, waiting for
/// the next frame in the barest way, suspended until the frame's loop over every handle resumes it.
class BareTask {
public:
    struct promise_type {
        BareTask get_return_object() { return BareTask(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    explicit BareTask(std::coroutine_handle<promise_type> h) : handle_(h) {}
    BareTask(BareTask&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    BareTask(const BareTask&) = delete;
    BareTask& operator=(const BareTask&) = delete;
    ~BareTask() {
        if (handle_) handle_.destroy();
    }
    std::coroutine_handle<> handle() const { return handle_; }

private:
    std::coroutine_handle<promise_type> handle_;
};

BareTask BareEveryFrame(long long& ticks) {
    for (;;) {
        co_await std::suspend_always{};
        ++ticks;
    }
}

/// As many bare coroutines as the scheduler's sequences, each run up to its first wait, and a
/// frame of them: every one resumed once.
struct BareFrames {
    long long ticks = 0;
    std::vector<BareTask> tasks;
    std::vector<std::coroutine_handle<>> handles;
    BareFrames() {
        for (int i = 0; i < kSequences; ++i) {
            tasks.push_back(BareEveryFrame(ticks));
            handles.push_back(tasks.back().handle());
        }
    }
    void Run() {
        for (std::coroutine_handle<> h : handles) h.resume();
        benchmark::ClobberMemory();
    }
};

/// A frame's worth of the scheduler: its delayed calls and due sequences, nothing else.
void RunScheduler(Engine& engine) {
    ++engine.time().frameCount;
    engine.scheduler().RunDue();
}

void StartSequences(Counter& owner) {
    for (int i = 0; i < kSequences; ++i) owner.StartCoroutine(owner.EveryFrame());
}

void BM_UpdateDispatch(benchmark::State& state) {
    Engine engine;
    MakeCounters(engine, kComponents);
    AllocationCount allocs(state);
    for (auto _ : state) engine.Frame();
}
BENCHMARK(BM_UpdateDispatch);

void BM_BareVirtualCalls(benchmark::State& state) {
    Engine engine;
    const std::vector<Component*> components = AsComponents(MakeCounters(engine, kComponents));
    for (auto _ : state) CallHooks(components);
}
BENCHMARK(BM_BareVirtualCalls);

void BM_SequenceResume(benchmark::State& state) {
    Engine engine;
    StartSequences(*MakeCounters(engine, 1).front());
    AllocationCount allocs(state);
    for (auto _ : state) RunScheduler(engine);
}
BENCHMARK(BM_SequenceResume);

/// Bare coroutines doing the same wait.
void BM_BareCoroutineResume(benchmark::State& state) {
    BareFrames frames;
    for (auto _ : state) frames.Run();
}
BENCHMARK(BM_BareCoroutineResume);

/// A frame over a scene of many objects that do nothing: the per-frame bookkeeping alone.
void FrameOverObjects(benchmark::State& state, int objects) {
    Engine engine;
    for (int i = 0; i < objects; ++i) engine.activeScene().CreateObject("Still" + std::to_string(i));
    engine.RunFrames(2);
    AllocationCount allocs(state);
    for (auto _ : state) engine.Frame();
}
void BM_FrameBookkeeping10kObjects(benchmark::State& state) { FrameOverObjects(state, 10000); }
void BM_FrameBookkeepingEmpty(benchmark::State& state) { FrameOverObjects(state, 0); }
BENCHMARK(BM_FrameBookkeeping10kObjects);
BENCHMARK(BM_FrameBookkeepingEmpty);

/// The leaf of an eight-deep chain, read many times a frame as the game's scripts do.
Transform& Chain(Engine& engine) {
    Transform* t = nullptr;
    for (int i = 0; i < 8; ++i) {
        Transform& next = engine.activeScene().CreateObject("Link" + std::to_string(i), t).transform();
        next.localPosition = {1, 0.5f, 0};
        next.localRotation = Quaternion::Euler(0, 10, 0);
        next.localScale = {1.1f, 1, 1};
        t = &next;
    }
    return *t;
}

void BM_WorldPositionCached(benchmark::State& state) {
    Engine engine;
    Transform& leaf = Chain(engine);
    for (auto _ : state) benchmark::DoNotOptimize(leaf.position());
}
BENCHMARK(BM_WorldPositionCached);

void BM_WorldPositionRootMoved(benchmark::State& state) {
    Engine engine;
    Transform& leaf = Chain(engine);
    Transform& root = leaf.root();
    float x = 0;
    for (auto _ : state) {
        root.localPosition = {x += 0.001f, 0, 0};
        benchmark::DoNotOptimize(leaf.position());
    }
}
BENCHMARK(BM_WorldPositionRootMoved);

/// Times `measured` and `reference` in alternation, a few microseconds apart, and reports the
/// ratio of their sums: a machine that slows down or speeds up slows both alike.
template <class Measured, class Reference>
void Paired(benchmark::State& state, Measured measured, Reference reference) {
    using Clock = std::chrono::steady_clock;
    Clock::duration inMeasured{}, inReference{};
    bool measuredFirst = true;
    for (auto _ : state) {
        auto t0 = Clock::now();
        if (measuredFirst) measured();
        else reference();
        auto t1 = Clock::now();
        if (measuredFirst) reference();
        else measured();
        auto t2 = Clock::now();
        inMeasured += measuredFirst ? t1 - t0 : t2 - t1;
        inReference += measuredFirst ? t2 - t1 : t1 - t0;
        measuredFirst = !measuredFirst;
    }
    state.counters["ratio"] = std::chrono::duration<double>(inMeasured) / std::chrono::duration<double>(inReference);
}

void BM_PairedUpdateDispatch(benchmark::State& state) {
    Engine engine;
    const std::vector<Component*> components = AsComponents(MakeCounters(engine, kComponents));
    Paired(state, [&] { engine.Frame(); }, [&] { CallHooks(components); });
}
BENCHMARK(BM_PairedUpdateDispatch);

void BM_PairedSequenceResume(benchmark::State& state) {
    Engine engine;
    Counter& owner = *MakeCounters(engine, 1).front();
    StartSequences(owner);
    BareFrames frames;
    Paired(
        state, [&] { RunScheduler(engine); }, [&] { frames.Run(); });
}
BENCHMARK(BM_PairedSequenceResume);

/// `n` objects on a grid 2 m apart, each with a Counter, a still box collider, both or neither.
void Populate(Engine& engine, int n, bool counters, bool colliders) {
    for (int i = 0; i < n; ++i) {
        GameObject& o = engine.activeScene().CreateObject("Object" + std::to_string(i));
        o.transform().localPosition = {2.0f * static_cast<float>(i % 1000), 0, 2.0f * static_cast<float>(i / 1000)};
        if (counters) o.AddComponent<Counter>();
        if (colliders) o.AddComponent<BoxCollider>();
    }
    engine.RunFrames(2);  // past Start
}

/// A frame over 100,000 still box colliders against one over as many objects without.
void BM_PairedStillColliders(benchmark::State& state) {
    Engine still, none;
    Populate(still, 100000, false, true);
    Populate(none, 100000, false, false);
    Paired(
        state, [&] { still.Frame(); }, [&] { none.Frame(); });
}
BENCHMARK(BM_PairedStillColliders);

/// A frame over 100,000 objects against 100 frames over 1,000: the ratio is that of the frame's
/// cost per object, 1 when it grows linearly. Each object has a Counter, and with `colliders` a
/// still box collider too.
void FrameLinear(benchmark::State& state, bool colliders) {
    Engine large, small;
    Populate(large, 100000, true, colliders);
    Populate(small, 1000, true, colliders);
    Paired(
        state, [&] { large.Frame(); }, [&] { small.RunFrames(100); });
}
void BM_PairedFrameLinear(benchmark::State& state) { FrameLinear(state, false); }
void BM_PairedFrameLinearColliders(benchmark::State& state) { FrameLinear(state, true); }
BENCHMARK(BM_PairedFrameLinear);
BENCHMARK(BM_PairedFrameLinearColliders);

/// Update dispatch over 100,000 components against the bare virtual-call loop over as many laid
/// out side by side in one array, as compact as components can be.
void BM_PairedUpdateDispatch100k(benchmark::State& state) {
    constexpr int kMany = 100000;
    Engine engine;
    Populate(engine, kMany, true, false);
    std::unique_ptr<Counter[]> compact(new Counter[kMany]);
    std::vector<Component*> components;
    for (int i = 0; i < kMany; ++i) components.push_back(&compact[static_cast<std::size_t>(i)]);
    Paired(
        state, [&] { engine.Frame(); }, [&] { CallHooks(components); });
}
BENCHMARK(BM_PairedUpdateDispatch100k);

/// The console table, then each measured figure against its reference.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median") {
                times_[run.run_name.function_name] = run.GetAdjustedRealTime();
                if (auto ratio = run.counters.find("ratio"); ratio != run.counters.end())
                    paired_[run.run_name.function_name] = ratio->second.value;
            }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-30s %-30s %8s %8s\n", "measured", "against", "ratio", "goal");
        Ratio("BM_UpdateDispatch", "BM_BareVirtualCalls", 1.5);
        Ratio("BM_SequenceResume", "BM_BareCoroutineResume", 1.5);
        Ratio("BM_FrameBookkeeping10kObjects", "BM_FrameBookkeepingEmpty", 0);
        Ratio("BM_WorldPositionCached", "BM_WorldPositionRootMoved", 0);
        std::printf("\nmeasured in alternation with its reference, a frame at a time:\n");
        for (const auto& [name, ratio] : paired_) std::printf("%-30s %38.2fx\n", name.c_str(), ratio);
    }

private:
    void Ratio(const std::string& measured, const std::string& against, double goal) {
        auto m = times_.find(measured), a = times_.find(against);
        if (m == times_.end() || a == times_.end() || a->second <= 0) return;
        std::printf("%-30s %-30s %7.2fx %8s\n", measured.c_str(), against.c_str(), m->second / a->second,
                    goal > 0 ? ("<= " + std::to_string(goal).substr(0, 3) + "x").c_str() : "");
    }
    std::map<std::string, double> times_;
    std::map<std::string, double> paired_;
};

}  // namespace
}  // namespace furrow

int main(int argc, char** argv) { return furrow::RunWithReporter<furrow::RatioReporter>(argc, argv); }

// The frame's own costs, each beside a bare reference measured in the same run: Update dispatch
// against a plain loop of virtual calls, a sequence resume against a bare coroutine resume, the
// fixed cost of a frame over a large scene against an empty one, and cached world transforms
// against recomputed ones. The ratios are printed after the table, with the allocations per frame;
// the two that have a goal are also measured in alternation with their reference (BM_Paired*),
// which a noisy machine disturbs far less than two benchmarks run one after the other.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "RunWithReporter.h"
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

/// Sequences of `owner` resumed by hand, with no scheduler: what a resume costs by itself.
std::vector<Sequence> SequencesByHand(Counter& owner) {
    std::vector<Sequence> sequences;
    for (int i = 0; i < kSequences; ++i) {
        sequences.push_back(owner.EveryFrame());
        sequences.back().Resume();
    }
    return sequences;
}

void ResumeByHand(std::vector<Sequence>& sequences) {
    for (Sequence& s : sequences) s.Resume();
    benchmark::ClobberMemory();
}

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

/// The same sequences resumed by hand.
void BM_BareCoroutineResume(benchmark::State& state) {
    Engine engine;
    std::vector<Sequence> sequences = SequencesByHand(*MakeCounters(engine, 1).front());
    for (auto _ : state) ResumeByHand(sequences);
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
    std::vector<Sequence> byHand = SequencesByHand(owner);
    Paired(state, [&] { RunScheduler(engine); }, [&] { ResumeByHand(byHand); });
}
BENCHMARK(BM_PairedSequenceResume);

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

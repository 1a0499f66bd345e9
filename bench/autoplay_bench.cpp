// The whole game played by the bot on the virtual clock, against the real time it takes: the
// counter `times_real_time` is game seconds per real second (the goal is 2000 or more). And the
// real time of each frame's engine step over such a play, for the level whose frames cost most.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <sstream>
#include <vector>

#include "Autoplay.h"
#include "platform/Debug.h"

namespace furrow {
namespace {

void BM_AutoplayAllLevels(benchmark::State& state) {
    HostOptions options;
    options.contentDir = FURROW_CONTENT_DIR;
    double game = 0, real = 0;
    int completed = 0;
    for (auto _ : state) {
        GameHost host(options, HostMode::Scenario);
        std::ostringstream story;
        Autoplay bot(host, story);
        auto start = std::chrono::steady_clock::now();
        for (int level = 1; level <= 9; ++level) {
            LevelOutcome outcome = bot.Play(level);
            game += outcome.gameSeconds;
            completed += outcome.completed;
        }
        real += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["game_seconds"] = game / static_cast<double>(state.iterations());
    state.counters["levels_completed"] = completed / static_cast<double>(state.iterations());
    state.counters["times_real_time"] = game / real;
}
BENCHMARK(BM_AutoplayAllLevels)->Unit(benchmark::kMillisecond)->Iterations(3);

double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    const std::size_t at = std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(at), v.end());
    return v[at];
}

/// Every frame's engine step timed, level by level, over whole plays; the busiest level is the one
/// whose frames take longest on average, found in the run rather than named.
void BM_AutoplayFrameTimes(benchmark::State& state) {
    HostOptions options;
    options.contentDir = FURROW_CONTENT_DIR;
    std::array<std::vector<double>, 10> frames;  // by level, in seconds
    for (auto _ : state) {
        GameHost host(options, HostMode::Scenario);
        std::ostringstream story;
        Autoplay bot(host, story);
        for (int level = 1; level <= 9; ++level) {
            bot.TimeFrames(&frames[static_cast<std::size_t>(level)]);
            bot.Play(level);
        }
    }
    int busiest = 1;
    double busiestMean = 0;
    for (int level = 1; level <= 9; ++level) {
        const auto& f = frames[static_cast<std::size_t>(level)];
        double sum = 0;
        for (double s : f) sum += s;
        const double mean = f.empty() ? 0 : sum / static_cast<double>(f.size());
        if (mean > busiestMean) busiestMean = mean, busiest = level;
    }
    const auto& f = frames[static_cast<std::size_t>(busiest)];
    state.counters["busiest_level"] = busiest;
    state.counters["frames"] = static_cast<double>(f.size());
    state.counters["mean_ms"] = busiestMean * 1e3;
    state.counters["p50_ms"] = Quantile(f, 0.50) * 1e3;
    state.counters["p99_ms"] = Quantile(f, 0.99) * 1e3;
    state.counters["budget_ms"] = 1000.0 / 60.0;
}
BENCHMARK(BM_AutoplayFrameTimes)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace furrow

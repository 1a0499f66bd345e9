// The whole game played by the bot on the virtual clock, against the real time it takes: the
// counter `times_real_time` is game seconds per real second (the goal is 1000 or more).
#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>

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
        GameHost host(options, HostMode::Scenario, ClockKind::Virtual);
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

}  // namespace
}  // namespace furrow

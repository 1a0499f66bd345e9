// Loading the shipped gameplay scene (read, parse, build the objects, fill the fields) against a
// bare parse of the same bytes by the JSON library, the two alternating an iteration at a time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "GameHost.h"
#include "platform/Debug.h"
#include "platform/SceneLoader.h"
#include "platform/TextFile.h"

namespace furrow {
namespace {

void BM_PairedLoadAgainstParse(benchmark::State& state) {
    Debug::SetEcho(false);
    HostOptions options;
    options.contentDir = FURROW_CONTENT_DIR;
    options.offline = true;
    GameHost host(options, HostMode::Scenario);  // registers the game's types
    const std::filesystem::path file = std::filesystem::path(FURROW_CONTENT_DIR) / "scenes" / "GamePlay.json";
    std::string why;
    const auto text = ReadTextFile(file, SceneLoader::kMaxFileBytes, why);
    if (!text) {
        state.SkipWithError(why.c_str());
        return;
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration loading{}, parsing{};
    bool loadFirst = true;
    std::size_t objects = 0;
    for (auto _ : state) {
        auto load = [&] {
            std::string error;
            auto scene = SceneLoader::Load(file, -1, error, host.engine());
            if (!scene) state.SkipWithError(error.c_str());
            else objects = scene->objectCount();
        };
        auto parse = [&] { benchmark::DoNotOptimize(nlohmann::json::parse(*text)); };
        const auto t0 = Clock::now();
        loadFirst ? load() : parse();
        const auto t1 = Clock::now();
        loadFirst ? parse() : load();
        const auto t2 = Clock::now();
        loading += loadFirst ? t1 - t0 : t2 - t1;
        parsing += loadFirst ? t2 - t1 : t1 - t0;
        loadFirst = !loadFirst;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["load_ms"] = std::chrono::duration<double, std::milli>(loading).count() / n;
    state.counters["parse_ms"] = std::chrono::duration<double, std::milli>(parsing).count() / n;
    state.counters["ratio"] = std::chrono::duration<double>(loading) / std::chrono::duration<double>(parsing);
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["bytes"] = static_cast<double>(text->size());
}
BENCHMARK(BM_PairedLoadAgainstParse)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace furrow

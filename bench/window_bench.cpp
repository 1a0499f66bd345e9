// The window's own cost per frame, drawn under Mesa's software driver on a virtual display:
//   xvfb-run -a -s '-screen 0 1280x1024x24' env LIBGL_ALWAYS_SOFTWARE=1 build/release/bench/window_bench
// The level is the busiest the shipped scene has (most renderers shown at its start), drawn on
// HIGH, the settings panel's best (FURROW_QUALITY=N for another engine level). CPU time is the
// whole process's, so the driver's own threads count too: LP_NUM_THREADS=2 for a two-core budget.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "GameHost.h"
#include "desktop/Window.h"
#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/DrawList.h"
#include "scripts/LevelManges.h"

namespace furrow {
namespace {

struct Played {
    GameHost host;
    std::unique_ptr<desktop::Window> window;
    int level = 1;
    std::size_t renderers = 0;

    static HostOptions Options() {
        HostOptions options;
        options.contentDir = FURROW_CONTENT_DIR;
        options.offline = true;
        return options;
    }
    Played() : host(Options(), HostMode::Scenario) {
        Debug::SetEcho(false);
        const char* quality = std::getenv("FURROW_QUALITY");
        host.engine().application().qualityLevel = quality ? std::atoi(quality) : 3;
        window = std::make_unique<desktop::Window>(host.engine(), desktop::WindowOptions{});
        for (int n = 1; n <= 9; ++n) {
            Start(n);
            std::size_t shown = DrawList::Of(host.engine()).renderers.size();
            if (shown > renderers) renderers = shown, level = n;
        }
        Start(level);
        std::printf("level %d: %zu renderers, %d x %d pixels\n", level, renderers, window->width(), window->height());
    }
    void Start(int n) {
        LevelManges::Levelnumber = n;
        host.engine().LoadSceneNow("GamePlay");
        host.engine().RunSeconds(2);
    }
};

Played& Game() {
    static Played played;
    return played;
}

void BM_GameStep(benchmark::State& state) {
    Played& game = Game();
    for (auto _ : state) game.host.engine().Frame();
}
BENCHMARK(BM_GameStep)->MeasureProcessCPUTime()->UseRealTime();

void BM_Draw(benchmark::State& state) {
    Played& game = Game();
    for (auto _ : state) {
        game.window->HandleEvents();
        game.window->Draw();
        game.window->Present();
    }
}
BENCHMARK(BM_Draw)->MeasureProcessCPUTime()->UseRealTime();

void BM_StepAndDraw(benchmark::State& state) {
    Played& game = Game();
    for (auto _ : state) {
        game.window->HandleEvents();
        game.host.engine().Frame();
        game.window->Draw();
        game.window->Present();
    }
}
BENCHMARK(BM_StepAndDraw)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
}  // namespace furrow

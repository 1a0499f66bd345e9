#include "desktop/RunWindow.h"

#include <chrono>
#include <cmath>
#include <iostream>
#include <thread>

#include <SDL.h>

#include "desktop/AudioDevice.h"
#include "desktop/FixedStep.h"
#include "desktop/Window.h"
#include "platform/Engine.h"

namespace furrow::desktop {
namespace {
using WallClock = std::chrono::steady_clock;

// One fixed game step, told to a recorder after the events that came before it.
void StepGame(Engine& engine, Window& window) {
    engine.Frame();
    if (InputRecorder* recorder = window.feed().recorder()) recorder->Step();
}

int Screenshot(Engine& engine, Window& window, const RunOptions& run) {
    // The first frame runs the scene's Start, so even --after 0 shows what a player first sees.
    long long frames = std::max(1LL, std::llround(run.after / FixedStep::kStepSeconds));
    for (long long i = 0; i < frames; ++i) {
        if (!window.HandleEvents()) return 0;
        StepGame(engine, window);
        window.Draw();
        window.Present();
    }
    window.Draw();
    bool written = WritePng(*run.screenshot, window.ReadPixels());
    window.Present();
    if (!written) {
        std::cerr << "furrow: the screenshot cannot be written to " << run.screenshot->string() << "\n";
        return 1;
    }
    return 0;
}

// Without vsync, or where the driver accepts it but does not wait (a virtual display), the loop
// would spin: a frame that came back in under half a refresh waits out the rest of it.
void WaitForRefresh(const Window& window, WallClock::time_point frameStart) {
    SDL_DisplayMode mode;
    int hz = SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window.sdl()), &mode) == 0 && mode.refresh_rate > 0
                 ? mode.refresh_rate : 60;
    auto refresh = std::chrono::microseconds(1000000 / hz);
    if (window.vsync() && WallClock::now() - frameStart > refresh / 2) return;
    std::this_thread::sleep_until(frameStart + refresh);
}

void Play(Engine& engine, Window& window, AudioDevice& audio) {
    FixedStep step;
    auto last = WallClock::now();
    while (window.HandleEvents()) {
        auto now = WallClock::now();
        double elapsed = std::chrono::duration<double>(now - last).count();
        last = now;
        audio.SetActive(window.active());
        if (!window.active()) {
            step.Reset();
            SDL_WaitEventTimeout(nullptr, 100);
            last = WallClock::now();
            continue;
        }
        for (int n = step.Advance(elapsed); n > 0; --n) StepGame(engine, window);
        window.Draw();
        window.Present();
        WaitForRefresh(window, now);
    }
}
}  // namespace

int RunWindow(Engine& engine, const WindowOptions& options, const RunOptions& run, const std::function<void()>& start) {
    std::unique_ptr<Window> window;
    try {
        window = std::make_unique<Window>(engine, options);
    } catch (const std::exception& e) {
        std::cerr << "furrow: " << e.what() << "\n";
        return 1;
    }
    AudioDevice audio(engine.mixer());
    if (start) start();
    window->feed().SetRecorder(run.recorder);
    if (run.screenshot) return Screenshot(engine, *window, run);
    Play(engine, *window, audio);
    if (run.closing) run.closing(*window);
    return 0;
}

}  // namespace furrow::desktop

// The window's size: a floor every panel fits in, and F11 on a bare X server (no window manager).

#include <atomic>
#include <chrono>
#include <thread>

#include "CommandLine.h"
#include "WindowFixture.h"
#include "WindowSettings.h"
#include "platform/Screen.h"
#include "support/ScratchDir.h"

namespace furrow {
namespace {

class WindowSize : public WindowFixture {
protected:
    void F11() {
        Key(SDLK_F11, true);
        Key(SDLK_F11, false);
        Play(0.2);
    }
    SDL_Rect Display() {
        SDL_Rect r{};
        SDL_GetDisplayBounds(0, &r);
        return r;
    }
};

TEST_F(WindowSize, NoSmallerThanItsFloor) {
    StartLevel(1);
    SDL_SetWindowSize(window->sdl(), 800, 600);
    Play(0.2);
    int w = 0, h = 0;
    SDL_GetWindowSize(window->sdl(), &w, &h);
    EXPECT_GE(w, desktop::WindowOptions::kMinWidth);
    EXPECT_GE(h, desktop::WindowOptions::kMinHeight);
    EXPECT_EQ(engine.screen().width, window->width());
    EXPECT_EQ(engine.screen().height, window->height());
}

TEST_F(WindowSize, F11FillsTheDisplayAndGivesTheWindowBackWithoutAWindowManager) {
    StartLevel(1);
    const desktop::Window::Placement before = window->placement();
    F11();
    const SDL_Rect display = Display();
    EXPECT_TRUE(window->placement().fullscreen);
    EXPECT_EQ(window->width(), display.w);
    EXPECT_EQ(window->height(), display.h);
    EXPECT_EQ(engine.screen().width, display.w) << "the layout follows the drawable";
    F11();
    const desktop::Window::Placement after = window->placement();
    EXPECT_FALSE(after.fullscreen);
    EXPECT_EQ(after.width, before.width);
    EXPECT_EQ(after.height, before.height);
    EXPECT_EQ(engine.screen().width, before.width);
}

// The played window remembers its size and fullscreen in its data directory; --window overrides.
TEST_F(WindowSize, APlayedRunRemembersItsSizeForTheNext) {
    window.reset();
    test::ScratchDir dir;
    auto play = [&](std::vector<std::string> args) {
        args.insert(args.end(), {"--data-dir", dir.path().string(), "--level", "1"});
        std::string error;
        auto line = ParseCommandLine(args, error);
        ASSERT_TRUE(line) << error;
        // Closed as soon as it is up: a quit pushed before its window opens would be lost.
        std::atomic<bool> done = false;
        std::thread closer([&] {
            while (!done) {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        testing::internal::CaptureStdout();
        EXPECT_EQ(PlayInWindow(*line), 0);
        testing::internal::GetCapturedStdout();
        done = true;
        closer.join();
    };
    play({"--window", "1000x600"});
    WindowSettings saved = LoadWindowSettings(dir.path());
    EXPECT_EQ(saved.width, 1000);
    EXPECT_EQ(saved.height, 600);
    EXPECT_FALSE(saved.fullscreen);
    play({"--fullscreen"});
    saved = LoadWindowSettings(dir.path());
    EXPECT_TRUE(saved.fullscreen);
    EXPECT_EQ(saved.width, 1000) << "the windowed size is kept for the way back";
}

}  // namespace
}  // namespace furrow

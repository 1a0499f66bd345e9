#pragma once

namespace furrow {

/// Values for Screen::sleepTimeout.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

/// One engine's screen: its size in pixels, written by the front-end when the window changes.
struct ScreenState {
    int width = 1920;
    int height = 1080;
    /// Seconds of no input before the display dims, or a SleepTimeout value.
    int sleepTimeout = SleepTimeout::SystemSetting;
};

/// The running engine's screen, as the game reads it.
class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);
};

}  // namespace furrow

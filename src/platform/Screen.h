#pragma once

namespace furrow {

/// Values for Screen::sleepTimeout.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

/// The game's screen in pixels, written by the front-end when the window changes.
struct Screen {
    static inline int width = 1920;
    static inline int height = 1080;
    /// Seconds of no input before the display dims, or a SleepTimeout value.
    static inline int sleepTimeout = SleepTimeout::SystemSetting;

    static void Reset() {
        width = 1920;
        height = 1080;
        sleepTimeout = SleepTimeout::SystemSetting;
    }
};

}  // namespace furrow

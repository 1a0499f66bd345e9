#pragma once

namespace furrow {

/// Frame time, written by the engine at the start of each frame. Scaled values follow timeScale;
/// unscaled ones follow the engine's clock (real on the desktop, virtual headless).
struct Time {
    static inline float deltaTime = 0;          ///< scaled seconds of this frame
    static inline float unscaledDeltaTime = 0;  ///< clock seconds of this frame
    static inline double time = 0;              ///< scaled seconds since the engine started
    static inline double unscaledTime = 0;      ///< clock seconds since the engine started
    static inline float timeScale = 1;          ///< set by the game (pause uses 0.00001)
    static inline float fixedDeltaTime = 0.02f; ///< scaled seconds per physics step
    static inline long long frameCount = 0;     ///< number of the running (or last) frame

    static void Reset() {
        deltaTime = unscaledDeltaTime = 0;
        time = unscaledTime = 0;
        timeScale = 1;
        fixedDeltaTime = 0.02f;
        frameCount = 0;
    }
};

}  // namespace furrow

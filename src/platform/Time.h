#pragma once

namespace furrow {

/// One engine's frame time, written by the engine at the start of each frame. Scaled values follow
/// timeScale; unscaled ones follow the engine's clock (real on the desktop, virtual headless).
struct FrameTime {
    float deltaTime = 0;           ///< scaled seconds of this frame
    float unscaledDeltaTime = 0;   ///< clock seconds of this frame
    double time = 0;               ///< scaled seconds since the engine started
    double unscaledTime = 0;       ///< clock seconds since the engine started
    float timeScale = 1;           ///< set by the game (pause uses 0.00001)
    float fixedDeltaTime = 0.02f;  ///< scaled seconds per physics step
    long long frameCount = 0;      ///< number of the running (or last) frame
};

/// The running engine's frame time, as the game reads it.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static double time();
    static double unscaledTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static long long frameCount();
};

}  // namespace furrow

#pragma once
#include <algorithm>
#include <chrono>

namespace furrow {

/// Where a frame's unscaled duration comes from.
class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds of clock time since the previous frame.
    virtual double NextFrameSeconds() = 0;
};

/// Fixed 60 frames per clock second: headless runs and tests are deterministic and run as fast as
/// the machine allows, real-time waits included.
class VirtualClock : public Clock {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    double NextFrameSeconds() override { return kFrameSeconds; }
};

/// Wall time, clamped so that a stall (a debugger, a minimised window) does not become one huge step.
class RealClock : public Clock {
public:
    static constexpr double kMaxFrameSeconds = 0.1;
    double NextFrameSeconds() override {
        auto now = std::chrono::steady_clock::now();
        double dt = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        return std::clamp(dt, 0.0, kMaxFrameSeconds);
    }
    /// Forget the time spent away (focus lost, window minimised).
    void Reset() { last_ = std::chrono::steady_clock::now(); }

private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

}  // namespace furrow

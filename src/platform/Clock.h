#pragma once

namespace furrow {

/// Where a frame's unscaled duration comes from.
class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds of clock time since the previous frame.
    virtual double NextFrameSeconds() = 0;
};

/// Fixed 60 frames per clock second: headless runs and tests are deterministic and run as fast as
/// the machine allows, real-time waits included; the window paces these steps against wall time.
class VirtualClock : public Clock {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    double NextFrameSeconds() override { return kFrameSeconds; }
};

}  // namespace furrow

#pragma once

namespace furrow::desktop {

/// The game steps at a fixed 60 Hz whatever the display's rate: wall time is owed to the game
/// and paid in whole steps. A long stall (a debugger, a dragged window) is clamped, so the game
/// never runs a burst of catch-up steps; a focus loss forgets the time away.
class FixedStep {
public:
    static constexpr double kStepSeconds = 1.0 / 60.0;
    /// The most wall time one drawn frame may owe.
    static constexpr double kMaxFrameSeconds = 0.25;

    /// Adds a drawn frame's wall time; returns how many game steps are now due.
    int Advance(double seconds);
    /// Forgets what is owed (the window lost focus or was minimised).
    void Reset() { owed_ = 0; }
    /// Wall time owed beyond the steps paid, 0 <= owed < one step.
    double owed() const { return owed_; }

private:
    double owed_ = 0;
};

}  // namespace furrow::desktop

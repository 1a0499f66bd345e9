#include "desktop/FixedStep.h"

#include <algorithm>

namespace furrow::desktop {

int FixedStep::Advance(double seconds) {
    owed_ += std::clamp(seconds, 0.0, kMaxFrameSeconds);
    int steps = 0;
    // The small tolerance keeps a display at exactly 60 Hz at one step a frame despite rounding.
    while (owed_ >= kStepSeconds - 1e-9) {
        owed_ -= kStepSeconds;
        ++steps;
    }
    owed_ = std::max(owed_, 0.0);
    return steps;
}

}  // namespace furrow::desktop

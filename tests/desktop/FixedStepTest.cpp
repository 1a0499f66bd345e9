#include "desktop/FixedStep.h"

#include <gtest/gtest.h>

namespace furrow::desktop {
namespace {

// Whatever the display's rate, a second of drawing pays sixty game steps; a stall pays at most
// a quarter second's worth.
TEST(FixedStep, PaysSixtyStepsASecondAtAnyDisplayRate) {
    struct Case {
        double frameSeconds;
        int frames;
        int steps;
    };
    const Case cases[] = {
        {1.0 / 60, 60, 60}, {1.0 / 144, 144, 60}, {1.0 / 30, 30, 60}, {1.0 / 59.94, 599, 599},
        {5.0, 1, 15},  // a stall is clamped
        {-1.0, 1, 0},  // a clock that went back owes nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameSeconds);
        FixedStep step;
        int steps = 0;
        for (int i = 0; i < c.frames; ++i) steps += step.Advance(c.frameSeconds);
        EXPECT_EQ(steps, c.steps);
        EXPECT_GE(step.owed(), 0);
        EXPECT_LT(step.owed(), FixedStep::kStepSeconds);
    }
}

TEST(FixedStep, AResetForgetsTheTimeOwed) {
    FixedStep step;
    EXPECT_EQ(step.Advance(0.01), 0);
    step.Reset();
    EXPECT_EQ(step.Advance(0.01), 0);
    EXPECT_EQ(step.Advance(0.01), 1);
}

}  // namespace
}  // namespace furrow::desktop

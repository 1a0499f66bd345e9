#pragma once
#include "desktop/GuideView.h"
#include "platform/Vector2.h"

namespace furrow {

/// Steers by what the guide shows and nothing else: along its arrow (or towards its beacon) on
/// the stick. When the distance it shows stops falling, something stands in the way: it goes
/// round to one side for a while, then to the other, each detour longer than the last.
class GuideSteering {
public:
    /// The stick for this frame at game time `now`: x right, y up the screen.
    Vector2 Steer(const desktop::GuideSight& sight, double now);
    /// A new target, or a pause: the next steer starts afresh.
    void Reset() { started_ = false; }

private:
    bool started_ = false;
    float best_ = 0;            // the least distance shown since the last progress
    double progressAt_ = 0;     // when it last fell by enough
    double detourUntil_ = 0;    // a detour runs until then
    int detours_ = 0;           // detours since the last progress
    float lastDistance_ = 0;
};

}  // namespace furrow

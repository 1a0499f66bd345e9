#pragma once
#include <optional>

#include "TaskLookout.h"
#include "desktop/GuideView.h"

namespace furrow {

class Engine;

/// What the on-screen guide points at: the target of the current step, read as the bot reads the
/// screen (the newest revealed markers and the zones under them, the nearest first). A zone the
/// mover steps into is done with until it is revealed anew, so the guide moves on by itself.
class Guide {
public:
    /// Seconds with nothing new before the guide turns to zones revealed earlier.
    static constexpr double kQuietSeconds = 12;

    /// The target now, looked at once per game frame however often it is asked; nothing while
    /// nobody can be moved or nothing is to be reached.
    std::optional<desktop::GuideMark> Mark(Engine& engine);
    /// What the guide reads the screen with (the buttons shown, who moves).
    TaskLookout& lookout() { return lookout_; }

private:
    void Look(Engine& engine);

    TaskLookout lookout_;
    long long seenFrame_ = -1;
    std::optional<desktop::GuideMark> mark_;
};

}  // namespace furrow

#pragma once
#include <optional>

#include "desktop/WindowOptions.h"

namespace furrow {
class Engine;
}

namespace furrow::desktop {

/// When the controls' line shows: while one of its objects is shown, and on a first play for a
/// while from the moment the level's controls first come up.
class KeyHint {
public:
    explicit KeyHint(const KeyHintOptions& options) : options_(options) {}

    /// Whether to draw the line in this frame.
    bool Due(Engine& engine);
    /// Whether the first play's showing has begun (the player has seen it once).
    bool firstShown() const { return firstFrom_.has_value(); }

private:
    const KeyHintOptions& options_;
    std::optional<double> firstFrom_;  // game time the first play's showing began
};

}  // namespace furrow::desktop

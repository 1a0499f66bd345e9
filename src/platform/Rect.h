#pragma once

namespace furrow {

/// An axis-aligned rectangle: (x, y) its lower-left corner, y growing upwards.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    /// Exact comparison.
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace furrow

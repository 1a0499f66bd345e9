/*
 * A plain colour value with preset constants, exact comparison and a blend that works on the four
 * components separately, alpha included.
 */
#pragma once
#include "platform/Mathf.h"

namespace furrow {

/// An RGBA colour with components in 0..1; the default is opaque white.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }

    constexpr bool operator==(const Color&) const = default;
    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        // Keeps the result between the two ends: black to red at 0.25 gives r = 0.25, and t = 2
        // gives plain red.
        t = Mathf::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

}  // namespace furrow

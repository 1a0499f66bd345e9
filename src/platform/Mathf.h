/*
 * Stateless scalar helpers that build on one another: Lerp and InverseLerp rely on Clamp01,
 * PingPong and DeltaAngle on Repeat, and RoundToInt on Round.
 */
#pragma once
#include <cmath>
#include <limits>

namespace furrow {

/// Scalar helpers: Lerp clamps t to [0, 1], Round sends ties to even, Sign(0) is 1.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 360.0f / (PI * 2.0f);
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static constexpr float Abs(float v) { return v < 0.0f ? -v : v; }
    static constexpr int Abs(int v) { return v < 0 ? -v : v; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    static constexpr float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

    static constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static constexpr float InverseLerp(float a, float b, float v) {
        // Equal ends would divide by zero, so they give 0. Reversed ends work: from 10 to 0, 2.5
        // gives 0.75.
        return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
    }
    static constexpr float MoveTowards(float current, float target, float maxDelta) {
        // Returning the target once it is within reach prevents overshoot: from 9 towards 10 by 3
        // gives 10, not 12.
        if (Abs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }

    /// Wraps t into [0, length).
    static float Repeat(float t, float length) {
        // Floor makes negative input wrap upwards: Repeat(-30, 360) is -30 + 360 = 330. The clamp
        // bounds rounding error; length must not be zero.
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        // A triangle wave: with length 3, t = 4 gives 3 - |4 - 3| = 2.
        return length - Abs(t - length);
    }
    /// Shortest signed difference between two angles in degrees, in [-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        // From 10 to 350 the wrapped difference is 340, which becomes -20, the shorter way round.
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }

    /// Ties go to the even neighbour (0.5 -> 0, 1.5 -> 2), independent of the FPU rounding mode.
    static float Round(float v) {
        float lo = std::floor(v);
        float frac = v - lo;  // exact for floats
        if (frac < 0.5f) return lo;
        if (frac > 0.5f) return lo + 1.0f;
        // For 2.5, lo is 2 and stays; for -2.5, lo is -3, whose fmod is -1 rather than 0, so it
        // goes up to -2.
        return std::fmod(lo, 2.0f) == 0.0f ? lo : lo + 1.0f;
    }
    static int RoundToInt(float v) { return static_cast<int>(Round(v)); }
    static float Floor(float v) { return std::floor(v); }
    static float Ceil(float v) { return std::ceil(v); }
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

    static float Sqrt(float v) { return std::sqrt(v); }
    static float Sin(float rad) { return std::sin(rad); }
    static float Cos(float rad) { return std::cos(rad); }

    /// Equal within a relative 1e-6 (so large values compare sensibly).
    static constexpr bool Approximately(float a, float b) {
        // Near 1000 the tolerance is about 0.001. The Epsilon term keeps it above zero, without
        // which the strict comparison would find 0 unequal to 0.
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }
};

}  // namespace furrow

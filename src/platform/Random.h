#pragma once
#include <cstdint>
#include <random>

#include "platform/Vector3.h"

namespace furrow {

/// One engine's random numbers.
struct RandomState {
    explicit RandomState(std::uint32_t seed) : generator(seed) {}
    std::mt19937 generator;
};

/// The running engine's random numbers: one seedable Mersenne twister per engine. Integer ranges
/// exclude their maximum, float ranges include both ends. The mapping from the generator to ranges
/// is our own, so a seed gives the same numbers on every build.
class Random {
public:
    static void InitState(std::uint32_t seed);
    /// min <= r < max; min when they are equal; max < r <= min when max < min.
    static int Range(int min, int max);
    /// min <= r <= max, both ends included.
    static float Range(float min, float max);
    /// 0 <= r <= 1.
    static float value();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
};

/// The draws Random makes, from a given generator: Random draws from the current engine's.
class RandomDraw {
public:
    explicit RandomDraw(std::mt19937& generator) : generator_(generator) {}
    int Range(int min, int max);
    float Range(float min, float max);
    float value();
    Vector3 insideUnitSphere();
    Vector3 onUnitSphere();

private:
    std::uint32_t Below(std::uint32_t n);
    std::mt19937& generator_;
};

}  // namespace furrow

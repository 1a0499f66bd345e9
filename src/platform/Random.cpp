#include "platform/Random.h"

namespace furrow {

// Uniform in [0, n) without modulo bias.
std::uint32_t RandomDraw::Below(std::uint32_t n) {
    const std::uint32_t limit = UINT32_MAX - UINT32_MAX % n;
    std::uint32_t r;
    do r = static_cast<std::uint32_t>(generator_());
    while (r >= limit);
    return r % n;
}

int RandomDraw::Range(int min, int max) {
    if (min == max) return min;
    std::int64_t lo = min < max ? min : std::int64_t{max} + 1;
    std::int64_t span = min < max ? std::int64_t{max} - min : std::int64_t{min} - max;
    return static_cast<int>(lo + Below(static_cast<std::uint32_t>(span)));
}

float RandomDraw::Range(float min, float max) {
    float r = min + (max - min) * value();
    // Rounding must not step past an end.
    float lo = min < max ? min : max, hi = min < max ? max : min;
    return r < lo ? lo : (r > hi ? hi : r);
}

float RandomDraw::value() {
    float v = static_cast<float>(static_cast<double>(generator_()) / 4294967295.0);
    return v > 1.0f ? 1.0f : v;
}

Vector3 RandomDraw::insideUnitSphere() {
    for (;;) {
        Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 RandomDraw::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        if (p.sqrMagnitude() > 1e-6f) return p.normalized();
    }
}

}  // namespace furrow

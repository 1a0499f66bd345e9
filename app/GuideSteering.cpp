#include "GuideSteering.h"

#include <cmath>
#include <numbers>

namespace furrow {
namespace {
/// Metres the shown distance must fall by to count as headway, and the time allowed for it.
constexpr float kHeadway = 0.4f;
constexpr double kPatience = 1.2;
/// A detour turns this far off the arrow and lasts this long, times its number.
constexpr float kDetourTurn = 80 * std::numbers::pi_v<float> / 180;
constexpr double kDetourSeconds = 1.0;
/// A jump in the shown distance: another target, or the mover was put somewhere.
constexpr float kJump = 2;

Vector2 Turned(Vector2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Vector2 GuideSteering::Steer(const desktop::GuideSight& sight, double now) {
    if (!started_ || std::abs(sight.distance - lastDistance_) > kJump) {
        started_ = true;
        best_ = sight.distance;
        progressAt_ = now;
        detourUntil_ = 0;
        detours_ = 0;
    }
    lastDistance_ = sight.distance;
    if (sight.distance < best_ - kHeadway) {
        best_ = sight.distance;
        progressAt_ = now;
        if (now >= detourUntil_) detours_ = 0;
    }
    if (now >= detourUntil_ && now - progressAt_ > kPatience) {
        ++detours_;
        detourUntil_ = now + kDetourSeconds * detours_;
        progressAt_ = detourUntil_;
        best_ = sight.distance;
    }
    if (now < detourUntil_) return Turned(sight.direction, detours_ % 2 ? kDetourTurn : -kDetourTurn);
    return sight.direction;
}

}  // namespace furrow

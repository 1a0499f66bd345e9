/*
 * Gives 2-D points and directions float arithmetic with the same rules as Vector3. Lengths start
 * from sqrMagnitude; normalized, Distance and MoveTowards build on it. The conversions to and from
 * Vector3 are free functions, and ToString is defined beside its 3-D counterpart in Vector3.cpp.
 */
#pragma once
#include <cmath>
#include <string>

#include "platform/Mathf.h"
#include "platform/Vector3.h"

namespace furrow {

struct Vector2 {
    float x = 0, y = 0;

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 right() { return {1, 0}; }
    static constexpr Vector2 left() { return {-1, 0}; }

    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    // The right side is computed in full before the assignment, so v += v gives 2v.
    constexpr Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    constexpr Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }
    constexpr bool operator==(const Vector2&) const = default;

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector2 normalized() const {
        float m = magnitude();
        // Tiny vectors become zero instead of being divided by almost nothing; (3, 4) has length 5
        // and gives (0.6, 0.8).
        return m > 1e-5f ? *this / m : zero();
    }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
        Vector2 to = target - current;
        float sq = to.sqrMagnitude();
        // The zero test prevents 0 / 0 below. The sign test is needed because -2 squared is 4: a
        // negative step has to move away from a target it has not reached, not land on it.
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
        return current + to / std::sqrt(sq) * maxDistanceDelta;
    }
};

constexpr Vector2 operator*(float s, const Vector2& v) { return v * s; }

// Explicit, so that dropping z or adding a zero z is visible where it happens.
constexpr Vector3 ToVector3(const Vector2& v) { return {v.x, v.y, 0.0f}; }
constexpr Vector2 ToVector2(const Vector3& v) { return {v.x, v.y}; }

std::string ToString(const Vector2& v);

}  // namespace furrow

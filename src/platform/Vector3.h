#pragma once
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Mathf.h"

namespace furrow {

/// Left-handed, Y up: right = +X, up = +Y, forward = +Z.
struct Vector3 {
    // No constructors are declared, so {1, 2, 3} fills the fields in order and Vector3{} is the
    // zero vector.
    float x = 0, y = 0, z = 0;

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // Does not test s; normalized and MoveTowards check the length before they divide.
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    constexpr Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }
    /// Exact comparison, no tolerance; use Distance for closeness.
    constexpr bool operator==(const Vector3&) const = default;

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    /// Zero for vectors of length 1e-5 or less, which have no usable direction.
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? *this / m : zero();
    }
    void Normalize() { *this = normalized(); }

    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    /// The smaller and the larger of each component (as std::min and std::max pick them).
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {b.x < a.x ? b.x : a.x, b.y < a.y ? b.y : a.y, b.z < a.z ? b.z : a.z};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y, a.z < b.z ? b.z : a.z};
    }
    /// The component along axis 0 (x), 1 (y) or 2 (z).
    constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
        Vector3 to = target - current;
        float sq = to.sqrMagnitude();
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
        return current + to / std::sqrt(sq) * maxDistanceDelta;
    }
    /// Unsigned angle in degrees, 0 when either vector is (near) zero.
    static float Angle(const Vector3& from, const Vector3& to) {
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
};

constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }

/// "(1, 2, 3.5)": shortest text that reads back to the same floats; Vector2 and Quaternion too.
std::string FormatComponents(std::initializer_list<float> components);
std::string ToString(const Vector3& v);
/// Accepts "1 2 3", "1,2,3" and "(1, 2, 3)"; nullopt for anything else.
std::optional<Vector3> ParseVector3(std::string_view text);

}  // namespace furrow

#pragma once
#include <cmath>
#include <string>

#include "platform/Mathf.h"
#include "platform/Vector3.h"

namespace furrow {

/// Unit quaternion rotation. Euler angles are in degrees and applied Z, then X, then Y
/// (Euler(x, y, z) == Y * X * Z); a * b rotates by b first, then by a.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    /// Angles that Euler() turns back into this rotation; each in [0, 360), X from the
    /// ranges [0, 90] and [270, 360). At X = +-90 the whole turn about Y goes to Y, Z is 0.
    Vector3 eulerAngles() const;

    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    /// Rotation whose forward is `forward` and whose up is as close to `up` as it can be;
    /// identity for a zero forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    /// Shortest rotation taking direction `from` onto direction `to`.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static Quaternion Inverse(const Quaternion& q);
    /// Angle in degrees between two rotations; rotations that compare equal (==) read 0.
    static float Angle(const Quaternion& a, const Quaternion& b);
    /// t is clamped to [0, 1]; both take the shorter way round.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    Quaternion normalized() const {
        float m = std::sqrt(Dot(*this, *this));
        if (m < Mathf::Epsilon) return identity();
        return {x / m, y / m, z / m, w / m};
    }

    constexpr Quaternion operator*(const Quaternion& r) const {
        return {w * r.x + x * r.w + y * r.z - z * r.y,
                w * r.y + y * r.w + z * r.x - x * r.z,
                w * r.z + z * r.w + x * r.y - y * r.x,
                w * r.w - x * r.x - y * r.y - z * r.z};
    }
    constexpr Quaternion& operator*=(const Quaternion& r) { return *this = *this * r; }

    constexpr Vector3 operator*(const Vector3& p) const {
        float x2 = x * 2, y2 = y * 2, z2 = z * 2;
        float xx = x * x2, yy = y * y2, zz = z * z2;
        float xy = x * y2, xz = x * z2, yz = y * z2;
        float wx = w * x2, wy = w * y2, wz = w * z2;
        return {(1 - (yy + zz)) * p.x + (xy - wz) * p.y + (xz + wy) * p.z,
                (xy + wz) * p.x + (1 - (xx + zz)) * p.y + (yz - wx) * p.z,
                (xz - wy) * p.x + (yz + wx) * p.y + (1 - (xx + yy)) * p.z};
    }

    /// Tolerant: equal when Dot is above 1 - 1e-6 (within about 0.16 degrees); q and -q compare unequal.
    bool operator==(const Quaternion& o) const { return Dot(*this, o) > 1.0f - 1e-6f; }
};

std::string ToString(const Quaternion& q);

}  // namespace furrow

#pragma once
#include <array>

#include "platform/Quaternion.h"
#include "platform/Vector3.h"

namespace furrow {

/// A 4x4 transform. Column-major: the element at row r, column c is m[c * 4 + r]; points are
/// columns multiplied on the right (M * p), so the translation sits in m[12], m[13], m[14] and the
/// sixteen floats can be handed to a GL uniform untransposed.
struct Matrix4x4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static constexpr Matrix4x4 identity() { return {}; }
    /// Scales, then rotates, then moves to position.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

    /// The element at row, column.
    constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
    constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }

    /// The point p (w = 1) transformed; the bottom row is taken as 0 0 0 1.
    constexpr Vector3 MultiplyPoint(const Vector3& p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    /// This transform after `b` (this * b).
    Matrix4x4 operator*(const Matrix4x4& b) const;
    /// Exact comparison.
    constexpr bool operator==(const Matrix4x4&) const = default;
};

}  // namespace furrow

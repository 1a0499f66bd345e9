/*
 * Builds, reads back and blends rotations stored as float quaternions. Most builders widen their
 * input to the double types Qd and Vd, compute there and finish in ToFloat, which also normalises,
 * so the helpers may return quaternions of other lengths. Inverse, Angle and Lerp stay in float.
 * Slerp and RotateTowards both end in SlerpUnclamped and differ in how they choose t.
 */
#include "platform/Quaternion.h"

namespace furrow {
namespace {

// The conversions run in double: eulerAngles near the poles divides small numbers, and
// Euler/LookRotation then round once to float instead of at every step.
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;

struct Qd {
    double x, y, z, w;
};

struct Vd {
    double x, y, z;
};

Qd Mul(const Qd& a, const Qd& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Quaternion ToFloat(const Qd& q) {
    double n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // A zero quaternion has no direction to normalise, so it becomes the identity instead of NaN.
    if (n == 0.0) return Quaternion::identity();
    return {float(q.x / n), float(q.y / n), float(q.z / n), float(q.w / n)};
}

Vd ToDouble(const Vector3& v) { return {v.x, v.y, v.z}; }
double Dot(const Vd& a, const Vd& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vd Cross(const Vd& a, const Vd& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Length(const Vd& v) { return std::sqrt(Dot(v, v)); }
Vd Scaled(const Vd& v, double s) { return {v.x * s, v.y * s, v.z * s}; }

// Exact at quarter turns, so Euler(0, 180, 0) comes out as (0, 1, 0, 0) without 1e-17 residue.
void SinCosDeg(double deg, double& s, double& c) {
    double r = std::fmod(deg, 360.0);
    if (r < 0.0) r += 360.0;
    // A tiny negative remainder such as -1e-20 plus 360 rounds to exactly 360, so that value is
    // caught along with 0.
    if (r == 0.0 || r == 360.0) { s = 0; c = 1; return; }
    if (r == 90.0) { s = 1; c = 0; return; }
    if (r == 180.0) { s = 0; c = -1; return; }
    if (r == 270.0) { s = -1; c = 0; return; }
    s = std::sin(r * kDegToRad);
    c = std::cos(r * kDegToRad);
}

// Wraps radians into [0, 360): -pi/2 gives -90 and then 270.
float ToDegrees360(double rad) {
    double deg = std::fmod(rad / kDegToRad, 360.0);
    if (deg < 0.0) deg += 360.0;
    float f = float(deg);
    if (f >= 360.0f) f = 0.0f;  // -1e-9 wraps to 360 - 1e-9, which rounds to 360 in float
    return f + 0.0f;            // no -0
}

// Rotation whose columns are the given orthonormal basis.
Qd FromBasis(const Vd& c0, const Vd& c1, const Vd& c2) {
    double m00 = c0.x, m01 = c1.x, m02 = c2.x;
    double m10 = c0.y, m11 = c1.y, m12 = c2.y;
    double m20 = c0.z, m21 = c1.z, m22 = c2.z;
    double trace = m00 + m11 + m22;
    // Each branch divides by a component known to be large enough. Here trace + 1 equals 4w², so s
    // is 1 / (4w); for the identity trace is 3, s is 0.25 and w comes out as 1.
    if (trace > 0.0) {
        double s = 0.5 / std::sqrt(trace + 1.0);
        return {(m21 - m12) * s, (m02 - m20) * s, (m10 - m01) * s, 0.25 / s};
    }
    // With w small, the largest diagonal entry picks the component to divide by. Half a turn about
    // X has the diagonal (1, -1, -1), so s is 4, x is 1 and w is 0.
    if (m00 > m11 && m00 > m22) {
        double s = 2.0 * std::sqrt(1.0 + m00 - m11 - m22);
        return {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    }
    if (m11 > m22) {
        double s = 2.0 * std::sqrt(1.0 + m11 - m00 - m22);
        return {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
    }
    double s = 2.0 * std::sqrt(1.0 + m22 - m00 - m11);
    return {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
}

Qd FromTo(Vd from, Vd to) {
    double lf = Length(from), lt = Length(to);
    if (lf < 1e-12 || lt < 1e-12) return {0, 0, 0, 1};
    from = Scaled(from, 1.0 / lf);
    to = Scaled(to, 1.0 / lt);
    double d = Dot(from, to);
    if (d < -1.0 + 1e-12) {
        // Opposite: half a turn about any axis square to `from`.
        Vd axis = Cross(from, Vd{1, 0, 0});
        // If `from` lies along X, the cross product with X vanishes and gives no axis, so Y is
        // used: (1, 0, 0) yields the axis (0, 0, 1).
        if (Length(axis) < 1e-6) axis = Cross(from, Vd{0, 1, 0});
        axis = Scaled(axis, 1.0 / Length(axis));
        return {axis.x, axis.y, axis.z, 0.0};
    }
    Vd axis = Cross(from, to);
    // The cross product has length sin(angle) and d is cos(angle), so (axis, 1 + d) points the
    // same way as the half-angle quaternion. At 90 degrees both parts are 1 long and normalise to
    // 0.7071.
    return {axis.x, axis.y, axis.z, 1.0 + d};  // normalised by ToFloat
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    double sx, cx, sy, cy, sz, cz;
    // Halved because a quaternion stores the sine and cosine of half the turn.
    SinCosDeg(double(x) * 0.5, sx, cx);
    SinCosDeg(double(y) * 0.5, sy, cy);
    SinCosDeg(double(z) * 0.5, sz, cz);
    Qd qx{sx, 0, 0, cx}, qy{0, sy, 0, cy}, qz{0, 0, sz, cz};
    return ToFloat(Mul(Mul(qy, qx), qz));
}

Vector3 Quaternion::eulerAngles() const {
    double n = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (n == 0.0) return Vector3::zero();
    double qx = x / n, qy = y / n, qz = z / n, qw = w / n;

    // Entries of the rotation matrix R = Ry * Rx * Rz that the angles are read from.
    double r12 = 2.0 * (qy * qz - qw * qx);  // -sin(X)
    double r10 = 2.0 * (qx * qy + qw * qz);  // cos(X) sin(Z)
    double r11 = 1.0 - 2.0 * (qx * qx + qz * qz);  // cos(X) cos(Z)
    // Not negative, so the atan2 for X stays between -90 and 90 degrees.
    double cosX = std::hypot(r10, r11);

    double ex, ey, ez;
    if (cosX > 1e-6) {
        ex = std::atan2(-r12, cosX);
        ey = std::atan2(2.0 * (qx * qz + qw * qy), 1.0 - 2.0 * (qx * qx + qy * qy));
        ez = std::atan2(r10, r11);
    } else {
        // Gimbal pole: only Y - Z (X = 90) or Y + Z (X = -90) is defined; give it all to Y.
        ex = r12 < 0.0 ? kPi / 2 : -kPi / 2;
        // With Z taken as 0 the first column of R is (cos Y, 0, -sin Y), so Y is read from there.
        ey = std::atan2(-2.0 * (qx * qz - qw * qy), 1.0 - 2.0 * (qy * qy + qz * qz));
        ez = 0.0;
    }
    return {ToDegrees360(ex), ToDegrees360(ey), ToDegrees360(ez)};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    Vd a = ToDouble(axis);
    double len = Length(a);
    if (len < 1e-12) return identity();
    double s, c;
    SinCosDeg(double(degrees) * 0.5, s, c);
    // Dividing by len here lets the axis have any length but near zero, which returned the
    // identity above.
    a = Scaled(a, s / len);
    return ToFloat({a.x, a.y, a.z, c});
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vd f = ToDouble(forward);
    double lf = Length(f);
    if (lf < 1e-12) return identity();
    f = Scaled(f, 1.0 / lf);
    // Only the part of `up` square to forward matters: right is up x forward, and the real up is
    // rebuilt below as forward x right. Forward (0, 0, 1) with up (0, 1, 0) gives right (1, 0, 0).
    Vd right = Cross(ToDouble(up), f);
    double lr = Length(right);
    // Up along forward (or zero) leaves the roll open: take the shortest turn from +Z.
    if (lr < 1e-9) return ToFloat(FromTo({0, 0, 1}, f));
    right = Scaled(right, 1.0 / lr);
    return ToFloat(FromBasis(right, Cross(f, right), f));
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    return ToFloat(FromTo(ToDouble(from), ToDouble(to)));
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    // n is the squared length, so the result also undoes a quaternion that is not unit: (0, 0, 0,
    // 2) gives w = 2 / 4 = 0.5.
    float n = Dot(q, q);
    if (n < Mathf::Epsilon) return identity();
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // Abs treats q and -q as the same rotation. Min stops rounding from pushing the value above 1,
    // where acos gives NaN.
    float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Qd qa{a.x, a.y, a.z, a.w}, qb{b.x, b.y, b.z, b.w};
    double d = qa.x * qb.x + qa.y * qb.y + qa.z * qb.z + qa.w * qb.w;
    if (d < 0.0) {
        // b and -b are the same rotation; the one on a's side gives the shorter way.
        qb = {-qb.x, -qb.y, -qb.z, -qb.w};
        d = -d;
    }
    double wa, wb;
    if (d > 0.9999995) {
        // Nearly the same rotation: sin(theta) would vanish; a straight line is as good.
        wa = 1.0 - t;
        wb = t;
    } else {
        double theta = std::acos(d);
        double s = std::sin(theta);
        // The weights keep the turning speed even. For rotations 90 degrees apart theta is 45
        // degrees, and t = 0.5 gives both weights 0.3827 / 0.7071 = 0.5412.
        wa = std::sin((1.0 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return ToFloat({qa.x * wa + qb.x * wb, qa.y * wa + qb.y * wb, qa.z * wa + qb.z * wb,
                    qa.w * wa + qb.w * wb});
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    // Flips b when needed to take the shorter way. The straight blend is shorter than unit length,
    // hence the normalising at the end.
    float sb = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    Quaternion q{a.x + t * (sb * b.x - a.x), a.y + t * (sb * b.y - a.y), a.z + t * (sb * b.z - a.z),
                 a.w + t * (sb * b.w - a.w)};
    return q.normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Also keeps the division below away from zero.
    if (angle == 0.0f) return to;
    // A 30 degree step over 90 degrees gives t = 1/3, and the cap at 1 prevents overshooting. A
    // negative step gives a negative t and turns away from `to`.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

std::string ToString(const Quaternion& q) { return FormatComponents({q.x, q.y, q.z, q.w}); }

}  // namespace furrow

/*
 * Pins down the conventions of the vector, quaternion and scalar maths: a left-handed space with Y
 * up, Euler angles in degrees applied Z, then X, then Y, and angles read back from 0 up to but not
 * including 360. Rotations are compared through the helpers at the top, by their effect or within
 * a tolerance, because float results seldom match bit for bit. Exact comparison is kept for
 * results that must land on a value, such as clamped ends and parsed text.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Mathf.h"
#include "platform/Quaternion.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace furrow {
namespace {

::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tol = 1e-5f) {
    if (Vector3::Distance(a, b) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ToString(a) << " vs " << ToString(b);
}

// Two quaternions are the same rotation when they move the three axes alike
// (stricter than Quaternion::Angle, which reads anything under ~0.16 degrees as 0).
::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b) {
    // A quaternion and its negation turn vectors alike, so this takes them as equal where
    // comparing components would not.
    for (Vector3 v : {Vector3::right(), Vector3::up(), Vector3::forward()}) {
        if (Vector3::Distance(a * v, b * v) > 1e-4f)
            return ::testing::AssertionFailure() << ToString(a) << " vs " << ToString(b) << " on " << ToString(v);
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameAngles(const Vector3& got, const Vector3& want) {
    // Differences are taken the short way round, so 359.9999 and 0 are 0.0001 degrees apart, not
    // almost 360.
    Vector3 d{Mathf::DeltaAngle(got.x, want.x), Mathf::DeltaAngle(got.y, want.y), Mathf::DeltaAngle(got.z, want.z)};
    if (d.magnitude() < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ToString(got) << " vs " << ToString(want);
}

TEST(QuaternionEuler, RoundTripsToTheSameRotation) {
    const std::vector<Vector3> cases = {
        {0, 0, 0},       {90, 0, 0},       {0, 90, 0},        {0, 0, 90},      {180, 0, 0},
        {0, 180, 0},     {0, 0, 180},      {270, 0, 0},       {0, 270, 0},     {0, 0, 270},
        {-90, 0, 0},     {-30, -45, -60},  {30, 45, 60},      {120, 200, 300}, {180, 180, 180},
        {90, 30, 20},    {-90, 30, 20},    {270, 200, 10},    {89.99f, 10, 20}, {90.01f, 10, 20},
        {-89.999f, 5, 7}, {720, -450, 1000}, {45, 45, 45},    {1e-4f, 0, 0},   {359.9999f, 0, 0},
        {-1e-6f, 0, -1e-6f},  // must read back as 0, not 360
    };
    for (const Vector3& e : cases) {
        SCOPED_TRACE(ToString(e));
        Quaternion q = Quaternion::Euler(e);
        // The angles need not match the input, since several triples give one rotation: (120, 200,
        // 300) is the same turn as (60, 20, 120). That is why the check below rebuilds a
        // quaternion from them.
        Vector3 back = q.eulerAngles();
        for (float a : {back.x, back.y, back.z}) {
            EXPECT_GE(a, 0.0f);
            // -1e-6 + 360 rounds to exactly 360 in float, so adding a full turn to a small
            // negative angle is not enough to stay below the bound.
            EXPECT_LT(a, 360.0f);
        }
        EXPECT_TRUE(SameRotation(Quaternion::Euler(back), q));
    }
}

TEST(QuaternionEuler, WrapsToZeroTo360FoldsXAndGivesThePoleTurnToY) {
    struct Case {
        Vector3 in, out;
    };
    // At X = 90 the Y and Z turns share one axis and just their combination survives: 30 - 20 = 10
    // goes to Y and Z reads 0. At X = -90 it is 30 + 20 = 50. X = 180 is written as X = 0 with Y
    // and Z both turned by 180.
    const Case cases[] = {
        {{30, 45, 60}, {30, 45, 60}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{180, 0, 0}, {0, 180, 180}},      // X beyond 90 comes back folded
        {{0, -90, 0}, {0, 270, 0}},
        {{90, 30, 20}, {90, 10, 0}},       // pole: Y - Z goes to Y
        {{-90, 30, 20}, {270, 50, 0}},     // pole: Y + Z goes to Y
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.in));
        EXPECT_TRUE(SameAngles(Quaternion::Euler(c.in).eulerAngles(), c.out));
    }
}

TEST(QuaternionRotate, TurnsVectorsLeftHandedYUp) {
    struct Case {
        Quaternion q;
        Vector3 v, want;
    };
    // Positive yaw takes +z to +x and positive pitch tips +z downwards. In Euler(0, 90, 90) the
    // roll first takes up to -x and the yaw then takes -x to +z; yawing first would leave up in
    // place and end at -x. The axis {0, 2, 0} shows that an axis need not have unit length.
    const Case cases[] = {
        {Quaternion::Euler(0, 90, 0), Vector3::forward(), Vector3::right()},
        {Quaternion::Euler(90, 0, 0), Vector3::forward(), Vector3::down()},
        {Quaternion::Euler(0, 0, 90), Vector3::right(), Vector3::up()},
        {Quaternion::Euler(0, 180, 0), {1, 2, 3}, {-1, 2, -3}},
        // Z before Y, and Z before X before Y, distinguish the order.
        {Quaternion::Euler(0, 90, 90), Vector3::up(), Vector3::forward()},
        {Quaternion::Euler(90, 90, 0), Vector3::up(), Vector3::right()},
        {Quaternion::AngleAxis(90, {0, 2, 0}), Vector3::forward(), Vector3::right()},
        {Quaternion::AngleAxis(-90, Vector3::forward()), Vector3::up(), Vector3::right()},
        {Quaternion::identity(), {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.q));
        EXPECT_TRUE(Near(c.q * c.v, c.want));
    }
}

TEST(QuaternionRotate, ProductAppliesRightOperandFirst) {
    Quaternion yaw = Quaternion::Euler(0, 90, 0), pitch = Quaternion::Euler(90, 0, 0);
    Vector3 v{0.3f, -1.2f, 2.0f};
    EXPECT_TRUE(Near((yaw * pitch) * v, yaw * (pitch * v)));
    // Euler(90, 90, 0) pitches before it yaws, so pitch is the right-hand factor; swapping them
    // gives another rotation.
    EXPECT_TRUE(SameRotation(yaw * pitch, Quaternion::Euler(90, 90, 0)));
    EXPECT_FALSE(SameRotation(pitch * yaw, Quaternion::Euler(90, 90, 0)));
}

TEST(QuaternionLookRotation, PointsForwardAndKeepsUpUpright) {
    struct Case {
        Vector3 forward, up;
    };
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}},  {{0, 0, -3}, {0, 1, 0}}, {{1, 1, 0}, {0, 1, 0}},
        {{0, 0, 1}, {1, 0, 0}},  {{0, 0, 5}, {0, 1, 1}},  {{-2, 0.5f, 1}, {0.2f, 1, 0}},
        {{1, -4, -1}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.forward) + " up " + ToString(c.up));
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        Vector3 f = c.forward.normalized();
        EXPECT_TRUE(Near(q * Vector3::forward(), f));
        // Right is square to both forward and the wanted up, which fixes the roll; the resulting
        // up need only lie on the wanted side. With forward (0, 0, 5) and up (0, 1, 1), right is
        // +x and up becomes (0, 1, 0).
        EXPECT_TRUE(Near(q * Vector3::right(), Vector3::Cross(c.up, f).normalized()));
        EXPECT_GT(Vector3::Dot(q * Vector3::up(), c.up), 0.0f);
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(SameAngles(Quaternion::LookRotation(Vector3::back()).eulerAngles(), {0, 180, 0}));
}

TEST(QuaternionLookRotation, DegenerateInputs) {
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity()));
    // Forward along up: no roll to keep, but forward must still be met.
    Quaternion q = Quaternion::LookRotation(Vector3::up());
    EXPECT_TRUE(Near(q * Vector3::forward(), Vector3::up()));
    // Looking straight up is a pitch of -90, read back as 270.
    EXPECT_TRUE(SameAngles(q.eulerAngles(), {270, 0, 0}));
    EXPECT_TRUE(Near(Quaternion::LookRotation({0, -2, 0}, {0, 1, 0}) * Vector3::forward(), Vector3::down()));
}

TEST(QuaternionInverse, UndoesTheRotation) {
    // Turns about three axes, so an inverse that merely negated the angles without reversing their
    // order would fail.
    Quaternion q = Quaternion::Euler(37, -120, 15);
    Vector3 v{1, -2, 0.5f};
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v));
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity()));
    EXPECT_TRUE(SameRotation(Quaternion::Inverse(Quaternion::Euler(0, 90, 0)), Quaternion::Euler(0, -90, 0)));
}

TEST(QuaternionInterpolation, SlerpEndsMidpointAndShortWay) {
    Quaternion a = Quaternion::Euler(0, 0, 0), b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0), a));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 1), b));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2), b));  // t is clamped

    // -b is the same rotation; the path must not go the long way round through 225 degrees.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0)));
    // Halfway, Lerp and Slerp agree by symmetry, so both can be held to 45 degrees.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0)));

    Quaternion l = Quaternion::Lerp(Quaternion::Euler(10, 20, 30), Quaternion::Euler(-40, 100, 5), 0.3f);
    // A straight blend of two different unit quaternions is shorter than 1, so the result has to
    // be scaled back to unit length.
    EXPECT_NEAR(Quaternion::Dot(l, l), 1.0f, 1e-5f);
}

TEST(QuaternionInterpolation, AngleAndRotateTowards) {
    Quaternion a = Quaternion::identity(), b = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    EXPECT_EQ(Quaternion::Angle(b, Quaternion{-b.x, -b.y, -b.z, -b.w}), 0.0f);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 30), Quaternion::Euler(0, 30, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 500), b));
}

TEST(Mathf, RoundsTiesToEven) {
    struct Case {
        float in;
        int want;
    };
    // Halves go to the even neighbour, so 0.5 gives 0 and 2.5 gives 2, where std::round would give
    // 1 and 3.
    const Case cases[] = {{0.5f, 0},  {1.5f, 2},   {2.5f, 2},   {3.5f, 4},  {-0.5f, 0},  {-1.5f, -2},
                          {-2.5f, -2}, {0.49f, 0}, {0.51f, 1}, {-0.51f, -1}, {7.0f, 7}, {-3.2f, -3}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.want) << c.in;
        EXPECT_EQ(Mathf::Round(c.in), float(c.want)) << c.in;
    }
}

TEST(Mathf, ClampLerpAndMoveTowardsStayInRange) {
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Lerp(2, 4, 1.5f), 4.0f);
    EXPECT_EQ(Mathf::Lerp(2, 4, -1), 2.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 1, 0.3f), 0.3f);
    EXPECT_EQ(Mathf::MoveTowards(0.9f, 1, 0.3f), 1.0f);  // arrives, never overshoots
    EXPECT_EQ(Mathf::MoveTowards(1, -1, 0.5f), 0.5f);
    EXPECT_EQ(Mathf::DeltaAngle(350, 10), 20.0f);
    // The tolerance grows with the values: a gap of 0.5 passes at a million, while 0.001 fails at
    // 1.
    EXPECT_TRUE(Mathf::Approximately(1000000.0f, 1000000.5f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(Vector3Ops, DirectionsAndMoveTowards) {
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    // Too short to give a usable direction, so it becomes zero and is not scaled up.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
    EXPECT_TRUE(Near(Vector3(3, 0, 4).normalized(), {0.6f, 0, 0.8f}));
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 3), Vector3(2, 4, 6));
    // The distance is 5, so a step of 1 covers a fifth of the way and one of 5.5 lands exactly on
    // the goal.
    EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {3, 0, 4}, 1), {0.6f, 0, 0.8f}));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {3, 0, 4}, 5.5f), Vector3(3, 0, 4));
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), {1, 0, 1}), 45.0f, 1e-4f);
}

TEST(Vector3Text, FormatsAndParsesBothForms) {
    EXPECT_EQ(ToString(Vector3{1, 2, 3.5f}), "(1, 2, 3.5)");
    EXPECT_EQ(ToString(Vector3{-0.0f, -1.25f, 0}), "(0, -1.25, 0)");
    EXPECT_EQ(ToString(Vector2{0.5f, -2}), "(0.5, -2)");

    Vector3 odd{0.1f, -123.456f, 1e-7f};
    // Holds only if ToString prints enough digits to identify the float.
    EXPECT_EQ(ParseVector3(ToString(odd)), odd);  // exact round trip
    EXPECT_EQ(ParseVector3("1 2 3"), Vector3(1, 2, 3));
    EXPECT_EQ(ParseVector3(" ( -1.5 , 2e3,0 ) "), Vector3(-1.5f, 2000, 0));
    EXPECT_EQ(ParseVector3("4,5,6"), Vector3(4, 5, 6));
    // An opened bracket must close, there must be exactly three numbers, a comma needs a number on
    // both sides, and nan is refused.
    for (const char* bad : {"", "1 2", "1 2 3 4", "(1, 2, 3", "a b c", "1,,2,3", "1 2 nan", "123"}) {
        EXPECT_FALSE(ParseVector3(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace furrow

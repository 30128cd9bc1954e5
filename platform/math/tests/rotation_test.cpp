// Quaternions and matrices: the engine's left-handed, Y-up, Z-forward conventions.

#include "platform/math/math.h"
#include "platform/testing/expect_near.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using test::ExpectNear;

// Same rotation, either sign of the quaternion.
::testing::AssertionResult SameRotation(Quaternion a, Quaternion b, float tol = 1e-5f) {
    // A quaternion and its negation turn vectors alike, so the sign of the dot is dropped. The dot
    // is the cosine of half the angle between the rotations: the default tol of 1e-5 lets them
    // differ by about 0.5 degrees, and 1e-6 by about 0.16.
    float dot = std::fabs(Quaternion::Dot(a.Normalized(), b.Normalized()));
    if (dot > 1.0f - tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") vs (" << b.x << ", " << b.y
           << ", " << b.z << ", " << b.w << "), |dot| " << dot;
}

// Angles compared on the circle.
void ExpectSameAngles(Vector3 actual, Vector3 expected, float tol = 2e-3f) {
    EXPECT_NEAR(Mathf::DeltaAngle(actual.x, expected.x), 0.0f, tol)
        << "x " << actual.x << " vs " << expected.x;
    EXPECT_NEAR(Mathf::DeltaAngle(actual.y, expected.y), 0.0f, tol)
        << "y " << actual.y << " vs " << expected.y;
    EXPECT_NEAR(Mathf::DeltaAngle(actual.z, expected.z), 0.0f, tol)
        << "z " << actual.z << " vs " << expected.z;
}

TEST(Quaternion, EulerRotatesVectorsLeftHanded) {
    struct Case {
        Vector3 euler;
        Vector3 in;
        Vector3 out;
    };
    // Rows with two angles chain the single-axis ones. In the last, pitch takes Up to Forward and
    // yaw then takes Forward to Right.
    const Case cases[] = {
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},  // yaw right, seen from above clockwise
        {{0, -90, 0}, Vector3::Forward(), Vector3::Left()},
        {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},  // pitch down
        {{90, 0, 0}, Vector3::Up(), Vector3::Forward()},
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},
        {{0, 180, 0}, Vector3{1, 2, 3}, Vector3{-1, 2, -3}},
        // Order: Z first, then X, then Y.
        {{0, 90, 90}, Vector3::Right(), Vector3::Up()},       // Y first would give Back
        {{90, 0, 90}, Vector3::Right(), Vector3::Forward()},  // X first would give Up
        {{90, 90, 0}, Vector3::Forward(), Vector3::Down()},
        {{90, 90, 0}, Vector3::Up(), Vector3::Right()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
        ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out);
        ExpectNear(Matrix4x4::Rotate(Quaternion::Euler(c.euler)).MultiplyVector(c.in), c.out);
    }
}

TEST(Quaternion, EulerAgreesWithAngleAxisProduct) {
    const Vector3 angles[] = {{30, 45, 60}, {-10, 200, 300}, {89, 1, -1}, {0, 0, 0}, {720, -45, 13}};
    for (Vector3 e : angles) {
        // The rightmost factor acts first, so a vector is rolled about Z, pitched about X and then
        // yawed about Y, the order Euler must follow. Turns about different axes do not commute in
        // general, so the factors can't be reordered.
        Quaternion product = Quaternion::AngleAxis(e.y, Vector3::Up()) *
                             Quaternion::AngleAxis(e.x, Vector3::Right()) *
                             Quaternion::AngleAxis(e.z, Vector3::Forward());
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), product)) << e.x << " " << e.y << " " << e.z;
    }
    for (float a : {-90.0f, 15.0f, 90.0f, 270.0f}) {
        EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(a, Vector3::Up()), Quaternion::Euler(0, a, 0)));
        EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(a, Vector3::Right()), Quaternion::Euler(a, 0, 0)));
        EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(a, Vector3::Forward()), Quaternion::Euler(0, 0, a)));
        // The axis need not be unit.
        EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(a, Vector3{0, 7, 0}), Quaternion::Euler(0, a, 0)));
    }
    EXPECT_TRUE(Quaternion::AngleAxis(45, Vector3::Zero()).Equals(Quaternion::Identity()));

    float angle = 0;
    Vector3 axis;
    Quaternion::AngleAxis(70, Vector3{1, 2, 3}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70.0f, 1e-3f);
    ExpectNear(axis, Vector3{1, 2, 3}.Normalized());
    // angle still holds about 70 from the call above, so an exact 0 shows that identity writes it.
    // The axis is not checked, as a zero turn has no particular one.
    Quaternion::Identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    struct Case {
        Vector3 in;
        Vector3 out;  // the engine's reading: each in [0, 360), pitch in [0, 90] or [270, 360)
    };
    // Negative inputs wrap by 360, as -30 to 330. A pitch of 120 becomes 180 - 120 = 60 with half
    // a turn added to yaw and roll. At pitch 90 only yaw minus roll matters, so 30 and 40 read as
    // -10, that is 350; at -90 their sum counts, so 10 and 20 read as 30.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{10, 200, 300}, {10, 200, 300}},
        {{80, 10, 350}, {80, 10, 350}},
        {{300, 120, 45}, {300, 120, 45}},
        {{359, 1, 181}, {359, 1, 181}},
        {{-30, 400, -10}, {330, 40, 350}},
        {{120, 0, 0}, {60, 180, 180}},  // past the pole reads as the mirrored pitch
        {{89.9f, 30, 40}, {89.9f, 30, 40}},
        // Gimbal: at +-90 pitch yaw and roll share an axis; the roll folds into the yaw.
        {{90, 30, 40}, {90, 350, 0}},
        {{90, 0, 0}, {90, 0, 0}},
        {{-90, 10, 20}, {270, 30, 0}},
        {{270, 45, 45}, {270, 90, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Euler(" << c.in.x << ", " << c.in.y << ", " << c.in.z << ")");
        Quaternion q = Quaternion::Euler(c.in);
        Vector3 e = q.EulerAngles();
        // The comparison further down works on the circle and would accept -10 for 350, so the
        // range needs its own check.
        for (float a : {e.x, e.y, e.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
        ExpectSameAngles(e, c.out);
        // Rebuilding the rotation tests the three angles together, at a tenth of the default
        // tolerance.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 1e-6f));
    }
}

// The pitch sweep crosses 90 in steps of about 0.0137 and comes within a thousandth of a degree of
// it, where yaw and roll are hardest to tell apart.
TEST(Quaternion, EulerAnglesStayAccurateNearThePole) {
    // Near +-90 pitch the yaw reading gets noisy; the roll must absorb it, not the rotation.
    for (float pitch = 89.0f; pitch <= 91.0f; pitch += 0.0137f) {
        for (float yaw : {0.0f, 30.0f, 200.0f}) {
            for (float roll : {0.0f, 40.0f, 300.0f}) {
                Quaternion q = Quaternion::Euler(pitch, yaw, roll);
                Quaternion back = Quaternion::Euler(q.EulerAngles());
                // Three basis vectors fix a rotation. A gap of 1e-5 on a unit vector is about
                // 0.0006 degrees, far finer than SameRotation resolves by default, and the assert
                // ends the sweep at the first miss.
                for (Vector3 v : {Vector3::Right(), Vector3::Up(), Vector3::Forward()})
                    ASSERT_LT((q * v - back * v).Magnitude(), 1e-5f) << pitch << " " << yaw << " " << roll;
            }
        }
    }
}

TEST(Quaternion, LookRotation) {
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Forward()), Quaternion::Identity()));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Back()), Quaternion::Euler(0, 180, 0)));
    // Looking straight down needs another up: Euler(90, 0, 0) takes Forward to Down and Up to
    // Forward, which are the two arguments.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Down(), Vector3::Forward()),
                             Quaternion::Euler(90, 0, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Forward(), Vector3::Left()),
                             Quaternion::Euler(0, 0, 90)));

    const Vector3 views[] = {{1, 2, 3}, {-4, 0.5f, -1}, {0, -1, 0.01f}, {0.3f, 0, -7}};
    for (Vector3 view : views) {
        Quaternion q = Quaternion::LookRotation(view, Vector3::Up());
        ExpectNear(q * Vector3::Forward(), view.Normalized());
        Vector3 up = q * Vector3::Up();
        // For the view {0, -1, 0.01f} this is only about 0.01, so just the sign is tested.
        EXPECT_GT(up.y, 0.0f);                               // kept upright
        EXPECT_NEAR((q * Vector3::Right()).y, 0.0f, 1e-5f);  // no roll
    }

    // No usable up: still looks along the view. A zero view gives identity.
    ExpectNear(Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward(), Vector3::Up());
    ExpectNear(Quaternion::LookRotation(Vector3{0, -3, 0}, Vector3::Down()) * Vector3::Forward(),
               Vector3::Down());
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::Zero()).Equals(Quaternion::Identity()));
}

TEST(Quaternion, FromToRotation) {
    struct Case {
        Vector3 from;
        Vector3 to;
    };
    // Opposite vectors have a zero cross product, so the axis has to come from elsewhere, and any
    // axis at right angles will do. The last pair differs only in length, which must not matter.
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Right()},
        {Vector3::Right(), Vector3::Up()},
        {{1, 2, 3}, {-3, 0.5f, 2}},
        {Vector3::Right(), Vector3::Left()},  // half turn
        {Vector3::Up(), Vector3::Down()},
        {{0, 0, 2}, {0, 0, 5}},
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        ExpectNear(q * c.from.Normalized(), c.to.Normalized());
        // This demands the shortest turn: a rotation for {0, 0, 2} to {0, 0, 5} that also rolled
        // about Z would pass the check above, yet its angle would not be 0.
        EXPECT_NEAR(Quaternion::Angle(q, Quaternion::Identity()), Vector3::Angle(c.from, c.to), 1e-2f);
    }
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::Forward(), Vector3::Right()),
                             Quaternion::Euler(0, 90, 0)));
}

TEST(Quaternion, SlerpLerpAndRotateTowards) {
    const Quaternion yaw90 = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(
        SameRotation(Quaternion::Slerp(Quaternion::Identity(), yaw90, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::Identity(), yaw90, 0.25f),
                             Quaternion::Euler(0, 22.5f, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::Identity(), yaw90, 2.0f), yaw90));  // clamped
    // Without the clamp, t = 2 carries on past yaw90 by the same amount: 90 * 2 = 180.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(Quaternion::Identity(), yaw90, 2.0f),
                             Quaternion::Euler(0, 180, 0)));
    // The short way round: 10 -> 350 passes 0, not 180.
    EXPECT_TRUE(
        SameRotation(Quaternion::Slerp(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0), 0.5f),
                     Quaternion::Identity()));
    // Just short of a half turn the dot of the two quaternions is cos(89.5 degrees) = 0.0087,
    // still positive, so the path keeps its side. The other way round would give -90.5.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::Identity(), Quaternion::Euler(0, 179, 0), 0.5f),
                             Quaternion::Euler(0, 89.5f, 0)));
    // Nearly equal rotations do not blow up.
    Quaternion tiny = Quaternion::Slerp(Quaternion::Identity(), Quaternion::Euler(0, 0.001f, 0), 0.5f);
    // The usual slerp divides by the sine of the angle, here almost 0. The tight tol suits the
    // tiny angle, and a NaN dot would fail it.
    EXPECT_TRUE(SameRotation(tiny, Quaternion::Euler(0, 0.0005f, 0), 1e-7f));

    Quaternion lerped = Quaternion::Lerp(Quaternion::Identity(), yaw90, 0.5f);
    // The plain midpoint has squared length 0.854, so 1 shows that Lerp normalizes. SameRotation
    // could not tell, since it normalizes its inputs.
    EXPECT_NEAR(Quaternion::Dot(lerped, lerped), 1.0f, 1e-6f);
    EXPECT_TRUE(SameRotation(lerped, Quaternion::Euler(0, 45, 0)));  // symmetric midpoint

    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::Identity(), yaw90, 30),
                             Quaternion::Euler(0, 30, 0)));
    EXPECT_TRUE(Quaternion::RotateTowards(Quaternion::Identity(), yaw90, 200).Equals(yaw90));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), yaw90), 90.0f, 1e-3f);
}

TEST(Quaternion, InverseComposeAndEquality) {
    const Quaternion qs[] = {Quaternion::Euler(30, 45, 60), Quaternion::Euler(-80, 170, 5),
                             Quaternion::AngleAxis(33, Vector3{1, -1, 2})};
    const Vector3 v{1, -2, 3};
    for (Quaternion q : qs) {
        EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::Identity()));
        EXPECT_TRUE(SameRotation(Quaternion::Inverse(q) * q, Quaternion::Identity()));
        ExpectNear(Quaternion::Inverse(q) * (q * v), v);
        for (Quaternion r : qs)
            ExpectNear((q * r) * v, q * (r * v));  // r first, then q
    }
    EXPECT_TRUE(SameRotation(Quaternion::Inverse(Quaternion::Euler(0, 90, 0)), Quaternion::Euler(0, -90, 0)));
    // Inverse of a non-unit quaternion is still the inverse.
    Quaternion scaled{0, 0, 0, 2};
    // The conjugate alone is {0, 0, 0, 2} and would give a product of 4; dividing it by the
    // squared length 4 makes w 0.5 and the product 1.
    EXPECT_TRUE((scaled * Quaternion::Inverse(scaled)).Equals(Quaternion::Identity()));

    Quaternion q = Quaternion::Euler(10, 20, 30);
    Quaternion negated{-q.x, -q.y, -q.z, -q.w};
    EXPECT_FALSE(q == negated);  // same rotation, but == is by dot product
    EXPECT_EQ(Quaternion::Angle(q, negated), 0.0f);
    // 0.01 degrees apart gives a dot of about 1 - 4e-9, inside the limit; the 1 degree on the next
    // line gives about 1 - 3.8e-5, outside it.
    EXPECT_TRUE(q == Quaternion::Euler(10, 20, 30.01f));  // within 1 - 1e-6
    EXPECT_TRUE(q != Quaternion::Euler(10, 20, 31));
    EXPECT_TRUE(Quaternion::Normalize(Quaternion{}).Equals(Quaternion::Identity()));
    EXPECT_NEAR(Quaternion::Dot(Quaternion{1, 2, 3, 4}.Normalized(), Quaternion{1, 2, 3, 4}.Normalized()),
                1.0f, 1e-6f);
}

TEST(Matrix4x4, ColumnMajorLayoutAndAccess) {
    Matrix4x4 t = Matrix4x4::TRS(Vector3{1, 2, 3}, Quaternion::Identity(), Vector3::One());
    EXPECT_EQ(t.m[12], 1.0f);  // m03 lives at index 12
    EXPECT_EQ(t.m[13], 2.0f);
    EXPECT_EQ(t.m[14], 3.0f);
    EXPECT_EQ(t.Get(0, 3), 1.0f);
    EXPECT_TRUE(t.GetColumn(3).Equals(Vector4{1, 2, 3, 1}));
    EXPECT_TRUE(t.GetRow(0).Equals(Vector4{1, 0, 0, 1}));
    EXPECT_EQ(t.Transpose().Get(3, 0), 1.0f);
    // Row 4 of column 0 works out to index 4, a valid slot of the next column, so row and column
    // have to be checked separately and not just the index.
    EXPECT_THROW((void)t.Get(4, 0), std::out_of_range);
    EXPECT_THROW(t.Set(0, -1, 1.0f), std::out_of_range);
    t.SetRow(3, Vector4{0, 0, 1, 0});
    EXPECT_EQ(t(3, 2), 1.0f);
    EXPECT_TRUE(Matrix4x4::Identity().IsIdentity());
    EXPECT_TRUE((Matrix4x4{} == Matrix4x4::Zero()));
}

TEST(Matrix4x4, TrsTimesInverseIsIdentity) {
    struct Case {
        Vector3 position;
        Vector3 euler;
        Vector3 scale;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {{1, 2, 3}, {30, 45, 60}, {2, 2, 2}},
        {{-5, 0.5f, 10}, {-80, 170, 5}, {0.5f, 3, 1.5f}},
        {{100, -200, 300}, {90, 0, 0}, {1, -1, 1}},  // mirrored
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::Euler(c.euler);
        Matrix4x4 trs = Matrix4x4::TRS(c.position, q, c.scale);
        Matrix4x4 inv = trs.Inverse();
        for (const Matrix4x4& product : {trs * inv, inv * trs})
            for (int r = 0; r < 4; ++r)
                for (int col = 0; col < 4; ++col)
                    EXPECT_NEAR(product.Get(r, col), r == col ? 1.0f : 0.0f, 1e-4f) << r << "," << col;

        const Vector3 p{1, -2, 0.5f};
        // Scale first, then rotate, then move. In the mirrored case p becomes {1, 2, 0.5}, pitch
        // 90 makes it {1, -0.5, 2}, and the position gives {101, -200.5, 302}.
        Vector3 expected = q * Vector3::Scale(p, c.scale) + c.position;
        // The bottom row of a TRS is {0, 0, 0, 1}, so w stays 1 and the divide in MultiplyPoint
        // changes nothing; both point calls must agree.
        ExpectNear(trs.MultiplyPoint(p), expected, 1e-4f);
        ExpectNear(trs.MultiplyPoint3x4(p), expected, 1e-4f);
        ExpectNear(trs.MultiplyVector(p), q * Vector3::Scale(p, c.scale), 1e-4f);
        ExpectNear(inv.MultiplyPoint3x4(trs.MultiplyPoint3x4(p)), p, 1e-4f);
        Vector4 p4 = trs * Vector4{p.x, p.y, p.z, 1};
        ExpectNear(static_cast<Vector3>(p4), expected, 1e-4f);

        // T * R * S composes to the same matrix.
        Matrix4x4 composed =
            Matrix4x4::Translate(c.position) * Matrix4x4::Rotate(q) * Matrix4x4::Scale(c.scale);
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(composed.m[i], trs.m[i], 1e-4f) << i;
        // Rotation and translation leave volume alone, so only the scales count: 0.5 * 3 * 1.5 =
        // 2.25, and -1 for the mirrored case, where the sign must survive.
        EXPECT_NEAR(trs.Determinant(), c.scale.x * c.scale.y * c.scale.z, 1e-3f);
    }

    Matrix4x4 trs = Matrix4x4::TRS(Vector3{1, 2, 3}, Quaternion::Euler(10, 20, 30), Vector3{2, 3, 4});
    EXPECT_TRUE(SameRotation(trs.Rotation(), Quaternion::Euler(10, 20, 30)));
    ExpectNear(trs.LossyScale(), Vector3{2, 3, 4});
}

TEST(Matrix4x4, ProductOrderProjectionAndSingular) {
    Matrix4x4 a = Matrix4x4::TRS(Vector3{1, 0, 0}, Quaternion::Euler(0, 90, 0), Vector3::One());
    Matrix4x4 b = Matrix4x4::TRS(Vector3{0, 0, 2}, Quaternion::Identity(), Vector3{2, 2, 2});
    const Vector3 p{0, 0, 1};
    ExpectNear((a * b).MultiplyPoint(p), a.MultiplyPoint(b.MultiplyPoint(p)));  // b first
    // b scales p to {0, 0, 2} and moves it to {0, 0, 4}; a turns that to {4, 0, 0} and moves it to
    // {5, 0, 0}. The other order would end at {4, 0, 2}.
    ExpectNear((a * b).MultiplyPoint(p), Vector3{5, 0, 0});

    // w taken from z: the point is divided by it.
    Matrix4x4 project = Matrix4x4::Identity();
    // With this row w equals z, so {2, 4, 2} is divided by 2. MultiplyPoint3x4 leaves out the
    // bottom row and returns the point unchanged.
    project.SetRow(3, Vector4{0, 0, 1, 0});
    ExpectNear(project.MultiplyPoint(Vector3{2, 4, 2}), Vector3{1, 2, 1});
    ExpectNear(project.MultiplyPoint3x4(Vector3{2, 4, 2}), Vector3{2, 4, 2});

    // Squashing y to 0 can't be undone, so there is no inverse. Callers get the zero matrix, which
    // they can test for.
    Matrix4x4 flat = Matrix4x4::Scale(Vector3{1, 0, 1});
    EXPECT_EQ(flat.Determinant(), 0.0f);
    EXPECT_TRUE((flat.Inverse() == Matrix4x4::Zero()));
    EXPECT_EQ(Matrix4x4::Scale(Vector3{2, 3, 4}).Determinant(), 24.0f);
}

}  // namespace
}  // namespace engine

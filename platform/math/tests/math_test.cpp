// Scalar helpers, vectors and the small value types (rects, bounds, colours).

#include "platform/math/math.h"
#include "platform/testing/expect_near.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <type_traits>

namespace engine {
namespace {

// Byte-wise serialization elsewhere relies on these exact layouts.
static_assert(sizeof(Vector2) == 2 * sizeof(float) && std::is_trivially_copyable_v<Vector2>);
static_assert(sizeof(Vector3) == 3 * sizeof(float) && std::is_trivially_copyable_v<Vector3>);
static_assert(sizeof(Vector4) == 4 * sizeof(float) && std::is_trivially_copyable_v<Vector4>);
static_assert(sizeof(Quaternion) == 4 * sizeof(float) && std::is_trivially_copyable_v<Quaternion>);
// Size alone would not notice reordered fields, so the first and last offsets are pinned as well.
static_assert(offsetof(Quaternion, x) == 0 && offsetof(Quaternion, w) == 3 * sizeof(float));
static_assert(sizeof(Rect) == 4 * sizeof(float) && std::is_trivially_copyable_v<Rect>);
static_assert(offsetof(Rect, width) == 2 * sizeof(float) && offsetof(Rect, height) == 3 * sizeof(float));
static_assert(sizeof(RectOffset) == 4 * sizeof(int) && std::is_trivially_copyable_v<RectOffset>);
static_assert(offsetof(RectOffset, right) == sizeof(int) && offsetof(RectOffset, bottom) == 3 * sizeof(int));
static_assert(sizeof(Bounds) == 6 * sizeof(float) && std::is_trivially_copyable_v<Bounds>);
static_assert(sizeof(Matrix4x4) == 16 * sizeof(float) && std::is_trivially_copyable_v<Matrix4x4>);
static_assert(sizeof(Color) == 4 * sizeof(float) && sizeof(Color32) == 4);
// Keeps brace initialisation such as Rect{x, y, width, height} working; a user-declared
// constructor or a private data member would break this assert.
static_assert(std::is_aggregate_v<Vector3> && std::is_aggregate_v<Quaternion> && std::is_aggregate_v<Rect> &&
              std::is_aggregate_v<Color>);
// Evaluated by the compiler, so Equals and Zero must stay constexpr. Trailing values left out of
// the braces become zero.
static_assert(Vector3{}.Equals(Vector3::Zero()) && Vector3{1, 2}.z == 0.0f);

using test::ExpectNear;

TEST(Mathf, RepeatPingPongAndAngles) {
    struct Case {
        const char* what;
        float got;
        float want;
    };
    // DeltaAngle results lie in (-180, 180], so 180 and -180 both give 180. LerpAngle does not
    // wrap its result (350 + 20 * 0.5 = 360) and clamps t, so t = 2 gives 10 - 20 = -10.
    // MoveTowardsAngle returns the target as passed once the step covers the gap: 10, not 370.
    const Case cases[] = {
        {"Repeat(-1, 3)", Mathf::Repeat(-1.0f, 3.0f), 2.0f},
        {"Repeat(-3, 3)", Mathf::Repeat(-3.0f, 3.0f), 0.0f},
        {"Repeat(7.5, 3)", Mathf::Repeat(7.5f, 3.0f), 1.5f},
        {"Repeat(-0.5, 360)", Mathf::Repeat(-0.5f, 360.0f), 359.5f},
        {"PingPong(3, 2)", Mathf::PingPong(3.0f, 2.0f), 1.0f},
        {"PingPong(4, 2)", Mathf::PingPong(4.0f, 2.0f), 0.0f},
        {"PingPong(5.5, 2)", Mathf::PingPong(5.5f, 2.0f), 1.5f},
        {"PingPong(-1, 2)", Mathf::PingPong(-1.0f, 2.0f), 1.0f},
        {"DeltaAngle(350, 10)", Mathf::DeltaAngle(350.0f, 10.0f), 20.0f},
        {"DeltaAngle(10, 350)", Mathf::DeltaAngle(10.0f, 350.0f), -20.0f},
        {"DeltaAngle(0, 180)", Mathf::DeltaAngle(0.0f, 180.0f), 180.0f},
        {"DeltaAngle(0, -180)", Mathf::DeltaAngle(0.0f, -180.0f), 180.0f},
        {"DeltaAngle(720, 45)", Mathf::DeltaAngle(720.0f, 45.0f), 45.0f},
        {"LerpAngle(350, 10, 0.5)", Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f},
        {"LerpAngle(10, 350, 2)", Mathf::LerpAngle(10.0f, 350.0f, 2.0f), -10.0f},
        {"MoveTowardsAngle(350, 10, 5)", Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f},
        {"MoveTowardsAngle(350, 10, 30)", Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f},
    };
    // The call text is streamed because the loop shares one source line, which alone would not
    // tell which row failed.
    for (const Case& c : cases)
        EXPECT_NEAR(c.got, c.want, 1e-4f) << c.what;
}

TEST(Mathf, MoveTowardsClampAndInterpolation) {
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 2.0f, 3.0f), 2.0f);  // would overshoot: lands on target
    EXPECT_EQ(Mathf::MoveTowards(5.0f, 0.0f, 2.0f), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, -1.0f), -1.0f);  // negative delta moves away

    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(7, 1, 5), 5);
    EXPECT_EQ(Mathf::Clamp(-7, 1, 5), 1);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);

    // t = 2 is clamped to 1 and stops at 20, while the unclamped form carries on to 10 + 10 * 2 =
    // 30.
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 2.0f), 20.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 2.0f), 30.0f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);  // no division by zero
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // The curve is 3t^2 - 2t^3: 0.1875 - 0.03125 = 0.15625 of the way from 0 to 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);

    // Zero counts as positive, whichever sign bit it carries.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
    EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    // An empty list yields 0 instead of failing.
    EXPECT_EQ(Mathf::Max({}), 0.0f);
    EXPECT_EQ(Mathf::NextPowerOfTwo(33), 64);
    // A value that is already a power of two stays put instead of doubling.
    EXPECT_EQ(Mathf::NextPowerOfTwo(64), 64);
    EXPECT_TRUE(Mathf::IsPowerOfTwo(1));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
}

TEST(Mathf, RoundsHalfToEven) {
    // Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. The entry 1e9 is exact as a
    // float and still fits in an int, so both rounding forms can be checked on it.
    const float in[] = {2.5f, 3.5f, -2.5f, -3.5f, 0.5f, 1.5f, 2.4f, 2.6f, -0.4f, -1.6f, 1e9f};
    const float out[] = {2.0f, 4.0f, -2.0f, -4.0f, 0.0f, 2.0f, 2.0f, 3.0f, 0.0f, -2.0f, 1e9f};
    for (std::size_t i = 0; i < std::size(in); ++i) {
        EXPECT_EQ(Mathf::Round(in[i]), out[i]) << in[i];
        EXPECT_EQ(Mathf::RoundToInt(in[i]), static_cast<int>(out[i])) << in[i];
    }
    // Floor goes toward negative infinity; a plain cast to int would give 0 here.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
}

TEST(Mathf, Approximately) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));  // relative tolerance
    EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-45f));       // a few denormals near zero
    // A relative gap of 1e-5 is too wide, whereas 0.5 in 1e6, or 5e-7, passed above.
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    // 1e-40 is about 71000 times the smallest denormal, so the slack near zero is much narrower
    // than that.
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-40f));
    EXPECT_FALSE(Mathf::Approximately(-1.0f, 1.0f));
}

TEST(Mathf, SmoothDampFirstStep) {
    // omega = 2, x = 0.2, decay = 1 / (1 + 0.2 + 0.48 * 0.04 + 0.235 * 0.008).
    float velocity = 0.0f;
    float out = Mathf::SmoothDamp(0.0f, 10.0f, velocity, 1.0f, Mathf::Infinity, 0.1f);
    const float decay = 1.0f / 1.22108f;
    // The change is 0 - 10 = -10 and the damping term is (0 + 2 * -10) * 0.1 = -2, so the value
    // ends 12 * decay short of the target, at about 0.1726.
    EXPECT_NEAR(out, 10.0f - 12.0f * decay, 1e-5f);
    // The velocity argument is updated in place: (0 - 2 * -2) * decay, about 3.276.
    EXPECT_NEAR(velocity, 4.0f * decay, 1e-5f);
}

TEST(Mathf, SmoothDampSettlesWithoutOvershoot) {
    float value = 0.0f;
    float velocity = 0.0f;
    float previous = value;
    // 500 steps of 0.02 make 10 seconds, about 33 times the smooth time of 0.3, enough for the
    // remaining distance to fade below the final tolerance.
    for (int i = 0; i < 500; ++i) {
        // velocity carries the motion from one call to the next; clearing it inside the loop would
        // restart each step from rest.
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.02f);
        ASSERT_LE(value, 10.0f) << "step " << i;
        // Together with the upper bound this rules out oscillation: the value may only rise or
        // stand still.
        ASSERT_GE(value, previous) << "step " << i;
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-4f);

    // maxSpeed bounds the speed however far the target is.
    value = 0.0f;
    velocity = 0.0f;
    // 10 seconds at a speed of about 2 cover some 20 units, so the target at 1000 stays far away
    // and the limit is in force throughout.
    for (int i = 0; i < 200; ++i) {
        value = Mathf::SmoothDamp(value, 1000.0f, velocity, 0.5f, 2.0f, 0.05f);
        ASSERT_LE(velocity, 2.0f * 1.001f) << "step " << i;
    }

    // Already there with no time passing: the velocity stays a number (was 0 / 0).
    velocity = 3.0f;
    value = Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.0f);
    EXPECT_EQ(value, 5.0f);
    // The earlier velocity of 3 is dropped, not kept.
    EXPECT_EQ(velocity, 0.0f);

    // The angle form heads the short way round: from 350 upward toward 10 (= 370).
    velocity = 0.0f;
    float angle = Mathf::SmoothDampAngle(350.0f, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.02f);
    // Going the long way, down through 180, would give an angle below 350 and a negative velocity.
    EXPECT_GT(angle, 350.0f);
    EXPECT_GT(velocity, 0.0f);
}

TEST(Vector3, EqualityUsesEngineTolerance) {
    EXPECT_TRUE((Vector3{0, 0, 0} == Vector3{5e-6f, 0, 0}));  // squared distance 2.5e-11
    // Squared distance 4e-10, above the limit that 2.5e-11 stays under.
    EXPECT_FALSE((Vector3{0, 0, 0} == Vector3{2e-5f, 0, 0}));
    // Equals compares exactly, so the pair that == accepts is different here.
    EXPECT_FALSE((Vector3{0, 0, 0}.Equals(Vector3{5e-6f, 0, 0})));
    EXPECT_TRUE((Vector2{1, 1} == Vector2{1, 1.000005f}));
    EXPECT_TRUE((Vector2{1, 1} != Vector2{1, 1.0001f}));
    EXPECT_TRUE((Vector4{1, 2, 3, 4} == Vector4{1, 2, 3, 4.000001f}));
}

TEST(Vector3, NormalizeTinyGivesZero) {
    EXPECT_TRUE((Vector3{1e-6f, 0, 0}.Normalized().Equals(Vector3::Zero())));
    // The cutoff length lies between this 9e-6, which collapses to exactly zero, and the 2e-5
    // below, which still becomes a unit vector.
    EXPECT_TRUE((Vector2{0, 9e-6f}.Normalized().Equals(Vector2::Zero())));
    EXPECT_TRUE((Vector4{1e-6f, 0, 0, 0}.Normalized().Equals(Vector4::Zero())));
    ExpectNear(Vector3{2e-5f, 0, 0}.Normalized(), Vector3::Right());
    ExpectNear(Vector3{3, 0, 4}.Normalized(), Vector3{0.6f, 0, 0.8f});
    Vector3 v{0, 5, 0};
    // The member form changes v itself, while Normalized() above returns a result.
    v.Normalize();
    EXPECT_TRUE(v.Equals(Vector3::Up()));
}

TEST(Vector3, ProductsAndAngles) {
    // Left-handed: Right x Up = Forward.
    EXPECT_TRUE(Vector3::Cross(Vector3::Right(), Vector3::Up()).Equals(Vector3::Forward()));
    EXPECT_TRUE(Vector3::Cross(Vector3::Up(), Vector3::Forward()).Equals(Vector3::Right()));
    // 1 * 4 + 2 * -5 + 3 * 6 = 12.
    EXPECT_EQ(Vector3::Dot(Vector3{1, 2, 3}, Vector3{4, -5, 6}), 12.0f);
    EXPECT_NEAR(Vector3::Angle(Vector3::Right(), Vector3::Up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3::Right(), Vector3::Left()), 180.0f, 1e-4f);
    // A zero vector has no direction, so the answer is defined as 0 instead of coming from a
    // division by its length.
    EXPECT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Up()), 0.0f);
    // Turning Forward to Right about Up is a positive (clockwise from above) turn.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Right(), Vector3::Forward(), Vector3::Up()), -90.0f, 1e-4f);
    // In 2D the positive sense is counter-clockwise, with x to the right and y up.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::Angle(Vector2{1, 1}, Vector2{-1, 1}), 90.0f, 1e-4f);
    EXPECT_EQ(Vector3::Distance(Vector3{1, 1, 1}, Vector3{4, 5, 1}), 5.0f);
    EXPECT_EQ((Vector3{1, 2, 3}.SqrMagnitude()), 14.0f);
    EXPECT_TRUE(Vector3::Scale(Vector3{1, 2, 3}, Vector3{2, 3, 4}).Equals(Vector3{2, 6, 12}));
}

TEST(Vector3, ProjectionsAndLimits) {
    // The length of the axis cancels out: dot 2 over squared length 4, times (2, 0, 0), gives (1,
    // 0, 0).
    ExpectNear(Vector3::Project(Vector3{1, 1, 0}, Vector3{2, 0, 0}), Vector3{1, 0, 0});
    EXPECT_TRUE(Vector3::Project(Vector3{1, 1, 0}, Vector3::Zero()).Equals(Vector3::Zero()));
    ExpectNear(Vector3::ProjectOnPlane(Vector3{1, 1, 0}, Vector3::Up()), Vector3{1, 0, 0});
    // Only the part along the normal flips: (1, -1, 0) + 2 * (0, 1, 0) = (1, 1, 0).
    ExpectNear(Vector3::Reflect(Vector3{1, -1, 0}, Vector3::Up()), Vector3{1, 1, 0});
    // Length 5 is cut to 2, a scale of 0.4. The next case is already short enough and must come
    // back unchanged, hence the exact compare.
    ExpectNear(Vector3::ClampMagnitude(Vector3{3, 4, 0}, 2.0f), Vector3{1.2f, 1.6f, 0});
    EXPECT_TRUE(Vector3::ClampMagnitude(Vector3{3, 4, 0}, 6.0f).Equals(Vector3{3, 4, 0}));
    // MoveTowards stops on the target instead of overshooting.
    EXPECT_TRUE(Vector3::MoveTowards(Vector3::Zero(), Vector3{3, 4, 0}, 10.0f).Equals(Vector3{3, 4, 0}));
    ExpectNear(Vector3::MoveTowards(Vector3::Zero(), Vector3{3, 4, 0}, 1.0f), Vector3{0.6f, 0.8f, 0});
    ExpectNear(Vector3::Lerp(Vector3::Zero(), Vector3{2, 4, 6}, 2.0f), Vector3{2, 4, 6});
    ExpectNear(Vector3::LerpUnclamped(Vector3::Zero(), Vector3{2, 4, 6}, 2.0f), Vector3{4, 8, 12});
    EXPECT_TRUE(Vector3::Min(Vector3{1, 5, 3}, Vector3{4, 2, 6}).Equals(Vector3{1, 2, 3}));
    EXPECT_TRUE(Vector3::Max(Vector3{1, 5, 3}, Vector3{4, 2, 6}).Equals(Vector3{4, 5, 6}));
    // The 2D result is widened to a Vector3 with z = 0 for the comparison with Up.
    ExpectNear(static_cast<Vector3>(Vector2::ClampMagnitude(Vector2{0, 10}, 1.0f)), Vector3::Up());
}

TEST(Vector3, SlerpAndRotateTowards) {
    // sin and cos of 45 degrees, the components of a unit vector halfway between two axes.
    const float h = std::sqrt(0.5f);
    // Direction halfway round, length halfway between 2 and 4.
    ExpectNear(Vector3::Slerp(Vector3{2, 0, 0}, Vector3{0, 0, 4}, 0.5f), Vector3{3 * h, 0, 3 * h});
    // Opposite vectors have no single shortest arc, so the checks ask only for unit length and a
    // right angle to the start, not for a particular side.
    Vector3 across = Vector3::Slerp(Vector3::Right(), Vector3::Left(), 0.5f);
    EXPECT_NEAR(across.Magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(across, Vector3::Right()), 0.0f, 1e-5f);
    // The angle limit is in radians: PI / 4 covers half of the quarter turn, and a length limit of
    // 0 keeps the length at 1.
    ExpectNear(Vector3::RotateTowards(Vector3::Forward(), Vector3::Right(), Mathf::PI / 4, 0.0f),
               Vector3{h, 0, h});
    // 10 radians exceed the quarter turn, so the direction arrives at once, but the length may
    // grow by only 1, from 1 to 2 and not to 3.
    ExpectNear(Vector3::RotateTowards(Vector3::Forward(), Vector3{3, 0, 0}, 10.0f, 1.0f), Vector3{2, 0, 0});
}

TEST(Vector3, SmoothDampReachesTarget) {
    Vector3 v = Vector3::Zero();
    Vector3 velocity;
    const Vector3 target{3, -4, 12};
    for (int i = 0; i < 500; ++i) {
        v = Vector3::SmoothDamp(v, target, velocity, 0.2f, Mathf::Infinity, 0.02f);
        // target - v is the way still to go; its dot product with target turns negative once v has
        // passed. The small allowance absorbs rounding.
        ASSERT_GE(Vector3::Dot(target - v, target), -1e-4f) << "passed the target at step " << i;
    }
    ExpectNear(v, target, 1e-3f);
    Vector2 w;
    Vector2 wVelocity;
    for (int i = 0; i < 500; ++i)
        w = Vector2::SmoothDamp(w, Vector2{1, 1}, wVelocity, 0.2f, Mathf::Infinity, 0.02f);
    // The engine's == tolerates only a tiny squared distance, so w must have practically arrived.
    EXPECT_TRUE((w == Vector2{1, 1}));
}

TEST(Vector3, ConversionsAndIndexing) {
    EXPECT_TRUE(static_cast<Vector3>(Vector2{1, 2}).Equals(Vector3{1, 2, 0}));
    EXPECT_TRUE(static_cast<Vector2>(Vector3{1, 2, 3}).Equals(Vector2{1, 2}));
    EXPECT_TRUE(static_cast<Vector3>(Vector4{1, 2, 3, 4}).Equals(Vector3{1, 2, 3}));
    EXPECT_TRUE(Vector4::From(Vector3{1, 2, 3}).Equals(Vector4{1, 2, 3, 0}));
    Vector3 v{1, 2, 3};
    // Indexing returns a reference, so the write must reach the named field y.
    v[1] = 7;
    EXPECT_EQ(v.y, 7.0f);
    EXPECT_THROW((void)v[3], std::out_of_range);
    // Negative indices are refused as well; the cast to void discards the unused result.
    EXPECT_THROW((void)Vector2{}[-1], std::out_of_range);
    EXPECT_TRUE((Vector2{1, 2} * Vector2{3, 4}).Equals(Vector2{3, 8}));  // component-wise
    // Step by step: (-1, 2, -3), then (-2, 4, -6), then (-0.5, 1, -1.5). Each value is exact in
    // binary, so Equals can be used.
    EXPECT_TRUE((-Vector3{1, -2, 3} * 2.0f / 4.0f).Equals(Vector3{-0.5f, 1, -1.5f}));
}

TEST(Rect, EdgesAndContainment) {
    Rect r{0, 0, 10, 5};
    EXPECT_TRUE(r.Contains(Vector2{0, 0}));
    EXPECT_TRUE(r.Contains(Vector2{9.99f, 4.99f}));
    EXPECT_FALSE(r.Contains(Vector2{10, 0}));  // max edges are outside
    EXPECT_FALSE(r.Contains(Vector2{0, 5}));
    EXPECT_TRUE(r.Contains(Vector3{1, 1, 99}));

    // Covers the same area as r but starts from the far corner, so XMin() is 10 and XMax() is 0.
    // No x is both at least 10 and below 0, so a plain Contains fails; allowInverse first reorders
    // it to {0, 0, 10, 5}.
    Rect inverted{10, 5, -10, -5};
    EXPECT_FALSE(inverted.Contains(Vector2{5, 2}));
    EXPECT_TRUE(inverted.Contains(Vector2{5, 2}, true));

    EXPECT_FALSE(r.Overlaps(Rect{10, 0, 5, 5}));  // touching only
    EXPECT_TRUE(r.Overlaps(Rect{9, 4, 5, 5}));
    EXPECT_FALSE(r.Overlaps(inverted));
    // Reordered, the argument becomes {3, 2, 5, 2}, which lies inside r.
    EXPECT_TRUE(r.Overlaps(Rect{8, 4, -5, -2}, true));

    // The right edge stays at 10, so the width shrinks to 10 - 2 = 8.
    r.SetXMin(2);
    EXPECT_EQ(r.XMax(), 10.0f);
    EXPECT_EQ(r.width, 8.0f);
    r.SetYMax(9);
    EXPECT_EQ(r.height, 9.0f);
    EXPECT_TRUE(r.Center().Equals(Vector2{6, 4.5f}));
    r.SetCenter(Vector2{0, 0});
    // Half the size is taken off the centre: 0 - 8 / 2 = -4 and 0 - 9 / 2 = -4.5.
    EXPECT_TRUE((r == Rect{-4, -4.5f, 8, 9}));
    EXPECT_TRUE((Rect::MinMaxRect(1, 2, 4, 8) == Rect{1, 2, 3, 6}));
    // The y of 20 lies beyond the rect and is clamped to 1, while x gives 2.5 / 10 = 0.25.
    EXPECT_TRUE(Rect::PointToNormalized(Rect{0, 0, 10, 10}, Vector2{2.5f, 20}).Equals(Vector2{0.25f, 1}));
    EXPECT_TRUE(Rect::NormalizedToPoint(Rect{10, 10, 10, 10}, Vector2{0.5f, 0}).Equals(Vector2{15, 10}));
}

TEST(RectOffset, AddAndRemove) {
    const RectOffset pad{1, 2, 3, 4};
    EXPECT_EQ(pad.Horizontal(), 3);
    EXPECT_EQ(pad.Vertical(), 7);
    const Rect inner{10, 10, 20, 20};
    const Rect outer = pad.Add(inner);
    // The corner moves by left and top, 10 - 1 and 10 - 3; the size grows by both sides, 20 + 3
    // and 20 + 7.
    EXPECT_TRUE((outer == Rect{9, 7, 23, 27}));
    // Remove undoes Add exactly here because these small whole numbers have no rounding as floats.
    EXPECT_TRUE((pad.Remove(outer) == inner));
}

TEST(Bounds, SizeContainsAndGrowth) {
    // The size is stored halved as extents, so the corners are (1, 1, 1) minus and plus (1, 2, 3).
    Bounds b = Bounds::FromCenterSize(Vector3{1, 1, 1}, Vector3{2, 4, 6});
    EXPECT_TRUE(b.extents.Equals(Vector3{1, 2, 3}));
    EXPECT_TRUE(b.Min().Equals(Vector3{0, -1, -2}));
    EXPECT_TRUE(b.Max().Equals(Vector3{2, 3, 4}));
    EXPECT_TRUE(b.Contains(Vector3{2, 3, 4}));  // faces are inside
    EXPECT_FALSE(b.Contains(Vector3{2.01f, 0, 0}));

    b.Encapsulate(Vector3{5, 0, 0});
    // Only the face that the point lies beyond moves, x from 2 to 5; the minimum corner must stay
    // where it was.
    EXPECT_TRUE(b.Max().Equals(Vector3{5, 3, 4}));
    EXPECT_TRUE(b.Min().Equals(Vector3{0, -1, -2}));
    b.Encapsulate(Bounds::FromMinMax(Vector3{-1, -1, -1}, Vector3{0, 0, 0}));
    EXPECT_TRUE(b.Min().Equals(Vector3{-1, -1, -2}));
    b.Expand(2.0f);  // size grows by 2, each face moves by 1
    EXPECT_TRUE(b.Min().Equals(Vector3{-2, -2, -3}));

    const Bounds unit = Bounds::FromMinMax(Vector3::Zero(), Vector3::One());
    // Shared faces count as intersecting, unlike Rect::Overlaps, where touching edges do not.
    EXPECT_TRUE(unit.Intersects(Bounds::FromMinMax(Vector3{1, 0, 0}, Vector3{2, 1, 1})));  // touching
    EXPECT_FALSE(unit.Intersects(Bounds::FromMinMax(Vector3{1.5f, 0, 0}, Vector3{2, 1, 1})));
    EXPECT_TRUE(unit.ClosestPoint(Vector3{3, 0.5f, -2}).Equals(Vector3{1, 0.5f, 0}));
    // Only the axes outside the box contribute: (3 - 1)^2 + 0 + (0 - -2)^2 = 8.
    EXPECT_EQ(unit.SqrDistance(Vector3{3, 0.5f, -2}), 8.0f);
    EXPECT_EQ(unit.SqrDistance(Vector3{0.5f, 0.5f, 0.5f}), 0.0f);
}

TEST(Color, DefaultsLerpAndBytes) {
    EXPECT_TRUE((Color{1, 0, 0}.Equals(Color::Red())));  // three values: opaque
    EXPECT_EQ(Color{}.a, 1.0f);
    EXPECT_EQ(Color::Clear().a, 0.0f);
    EXPECT_TRUE(Color::Lerp(Color::Black(), Color::White(), 0.5f).Equals(Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_TRUE(Color::Lerp(Color::Black(), Color::White(), 3.0f).Equals(Color::White()));
    // Alpha is multiplied like the other channels, 1 * 0.5.
    EXPECT_TRUE((Color::Red() * Color{0.5f, 1, 1, 0.5f}).Equals(Color{0.5f, 0, 0, 0.5f}));
    EXPECT_TRUE((Color{0.2f, 0.2f, 0.2f, 1} == Color{0.2f, 0.2f, 0.200001f, 1}));

    // 0.5 * 255 = 127.5 rounds to the even 128; out-of-range channels clamp.
    EXPECT_TRUE((Color32::FromColor(Color{0.5f, 1.5f, -1, 0.2f}) == Color32{128, 255, 0, 51}));
    EXPECT_TRUE((Color32{255, 0, 51, 255}.ToColor() == Color{1, 0, 0.2f, 1}));
    // Byte interpolation drops the fraction, 127.5 to 127, whereas FromColor rounds the same 127.5
    // to 128.
    EXPECT_TRUE(
        (Color32::Lerp(Color32{0, 0, 0, 0}, Color32{255, 255, 100, 10}, 0.5f) == Color32{127, 127, 50, 5}));
    // 200 * 2 = 400 saturates at 255; wrapping in a byte would give 144.
    EXPECT_TRUE((Color32::LerpUnclamped(Color32{0, 0, 0, 0}, Color32{200, 200, 200, 200}, 2.0f) ==
                 Color32{255, 255, 255, 255}));
    // White must stay 1, so the channel weights have to add up to one.
    EXPECT_NEAR(Color::White().Grayscale(), 1.0f, 1e-6f);
}

TEST(PlaneTest, ARayMeetsTheGroundAheadBehindOrNever) {
    // The normal is passed with length 2 and must be stored as a unit vector, or the distances
    // below would be off. The point may be anywhere on the plane y = 0.
    const Plane ground = Plane::FromNormalAndPoint(Vector3{0, 2, 0}, Vector3{5, 0, -3});
    EXPECT_EQ(ground.normal, (Vector3{0, 1, 0}));
    struct Case {
        const char* name;
        Ray ray;
        bool hits;
        float enter;
    };
    // enter is a distance along the unit direction: the slanted ray drops 1 / sqrt(2) per unit, so
    // height 4 takes 4 * sqrt(2), about 5.657. A plane behind the origin reports a negative
    // distance along with false, and a parallel ray reports 0.
    const Case cases[] = {
        {"straight down from 10", Ray({1, 10, 1}, {0, -1, 0}), true, 10.0f},
        {"slanted at 45 degrees", Ray({0, 4, 0}, {1, -1, 0}), true, 4.0f * std::sqrt(2.0f)},
        {"pointing away", Ray({0, 4, 0}, {0, 1, 0}), false, -4.0f},
        {"parallel", Ray({0, 4, 0}, {1, 0, 0}), false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The odd starting value exposes a Raycast that returns false without writing enter.
        float enter = 99.0f;
        EXPECT_EQ(ground.Raycast(c.ray, enter), c.hits);
        EXPECT_NEAR(enter, c.enter, 1e-4f);
    }
    // A plane away from the origin checks that its offset is used: from height 10 the ray travels
    // 7 and meets it at y = 3.
    const Plane raised = Plane::FromNormalAndPoint(Vector3{0, 1, 0}, Vector3{0, 3, 0});
    float enter = 0.0f;
    // Asserted because the next check needs a valid enter to compute the hit point.
    ASSERT_TRUE(raised.Raycast(Ray({2, 10, 2}, {0, -1, 0}), enter));
    ExpectNear(Ray({2, 10, 2}, {0, -1, 0}).GetPoint(enter), Vector3{2, 3, 2});
}

}  // namespace
}  // namespace engine

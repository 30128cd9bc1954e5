// Ground-plane math, integer vectors, clip-point conversion and the item-arc curve.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/testing/expect_near.h"
#include "util/bezier_utils.h"
#include "util/clipper_ex.h"
#include "util/int_vector3.h"
#include "util/math_tool.h"

namespace {

using engine::Vector3;
using engine::test::ExpectVectorNear;
using WorldMapSystem::MathTool;

// Headings start at 0 on +z and grow towards +x, while yaw is the heading minus 90 wrapped into 0
// to 360. So (-1,0,0) has heading -90, and -90 - 90 + 360 gives yaw 180, and the diagonal's 45
// becomes 315. Swapping the two conventions turns a model by a quarter.
TEST(MathTool, HeadingsAndYawsOfTheMainDirections) {
    struct Case {
        Vector3 direct;
        float heading;
        float yaw;
    };
    const Case cases[] = {
        {{0, 0, 1}, 0.0f, 270.0f},    {{1, 0, 0}, 90.0f, 0.0f},   {{0, 0, -1}, 180.0f, 90.0f},
        {{-1, 0, 0}, -90.0f, 180.0f}, {{1, 7, 1}, 45.0f, 315.0f},  // height plays no part
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(MathTool::ToAngle(c.direct), c.heading, 1e-4f) << c.direct.x << "," << c.direct.z;
        const Vector3 angles = MathTool::GetDirectAngle(c.direct);
        EXPECT_EQ(angles.x, 0.0f);
        EXPECT_NEAR(angles.y, c.yaw, 1e-4f) << c.direct.x << "," << c.direct.z;
        EXPECT_EQ(angles.z, 0.0f);
    }
}

TEST(MathTool, TurnsAndDistancesInTheGroundPlane) {
    // A positive angle turns the same way as headings grow: +z goes to +x, and +x goes to -z. The
    // height of 5 passes through untouched.
    ExpectVectorNear(MathTool::RotateInXZ({1, 5, 0}, 90.0f), {0, 5, -1}, 1e-5f, "quarter turn");
    ExpectVectorNear(MathTool::RotateInXZ({0, 0, 1}, 90.0f), {1, 0, 0}, 1e-5f, "+z to +x");
    ExpectVectorNear(MathTool::RotateInXZ({2, 1, 3}, 0.0f), {2, 1, 3}, 1e-5f, "no turn");
    ExpectVectorNear(MathTool::RotateInXZ({1, 0, 0}, -180.0f), {-1, 0, 0}, 1e-5f, "half turn");
    // The result stays squared and leaves height out: 3*3 + 4*4 = 25, although the points are 100
    // apart in y. Compare it with a squared range.
    EXPECT_EQ(MathTool::SqrMagnitude({0, 0, 0}, {3, 100, 4}), 25.0f);
}

TEST(IntVector3, FloatsAreFloored) {
    // Flooring differs from a plain int cast below zero: -0.1 becomes -1, where a cast would give
    // 0.
    EXPECT_EQ(IntVector3(1.9f, -0.1f, 2.0f), IntVector3(1, -1, 2));
    EXPECT_EQ(IntVector3(-0.5f, 0.0f, -3.0f), IntVector3(-1, 0, -3));
    // Past the int range (or NaN) gives the lowest int rather than undefined behaviour.
    const IntVector3 far(3e9f, std::numeric_limits<float>::quiet_NaN(), -3e9f);
    // Overflow does not saturate by sign: +3e9 lands on the lowest int just as -3e9 does.
    EXPECT_EQ(far.x, INT32_MIN);
    EXPECT_EQ(far.y, INT32_MIN);
    EXPECT_EQ(far.z, INT32_MIN);
}

TEST(clipperEx, PointsAreUnscaledByAHundred) {
    const ClipperLib::IntPoint p(150, -250);
    const engine::Vector2 v2 = clipperEx::ToVector2(p);
    EXPECT_EQ(v2.x, 1.5f);
    EXPECT_EQ(v2.y, -2.5f);
    // The clip point's Y becomes z on the ground plane but stays y for a mesh, so the two
    // conversions are not interchangeable.
    EXPECT_EQ(clipperEx::ToVector3(p), (Vector3{1.5f, 0.0f, -2.5f}));
    EXPECT_EQ(clipperEx::ToMeshVector3(p), (Vector3{1.5f, -2.5f, 0.0f}));
    // The division is in float: 1/100 is not exact there.
    const Vector3 one = clipperEx::ToVector3(ClipperLib::IntPoint(1, 0));
    EXPECT_EQ(one.x, 1.0f / 100.0f);
}

TEST(BezierUtils, RunsFromTheStartThroughTheControlPullToTheEnd) {
    const Vector3 p0{0, 0, 0};
    const Vector3 p1{2, 4, 0};
    const Vector3 p2{4, 0, 2};
    ExpectVectorNear(BezierUtils::CalculateCubicBezierPoint(0.0f, p0, p1, p2), p0, 1e-5f, "start");
    ExpectVectorNear(BezierUtils::CalculateCubicBezierPoint(1.0f, p0, p1, p2), p2, 1e-5f, "end");
    // With three points the curve is quadratic: (1-t)^2 p0 + 2t(1-t) p1 + t^2 p2. At t = 0.5 that
    // is (2, 2, 0.5), so the curve is pulled towards p1 without touching it.
    ExpectVectorNear(BezierUtils::CalculateCubicBezierPoint(0.5f, p0, p1, p2), (p0 + 2.0f * p1 + p2) / 4.0f,
                     1e-5f, "middle");
    // Not clamped: t = 2 runs on past the end.
    ExpectVectorNear(BezierUtils::CalculateCubicBezierPoint(2.0f, p0, p1, p2), p0 - 4.0f * p1 + 4.0f * p2,
                     1e-5f, "beyond");
}

}  // namespace

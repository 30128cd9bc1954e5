// Clip shapes as integer polygons (× 100, truncated toward zero) and the finger's stamps.
#include <gtest/gtest.h>

#include <limits>

#include <cmath>
#include <numbers>
#include <string>

#include "minigames/clip_shapes.h"
#include "minigames/erase_finger.h"
#include "platform/base/debug_log.h"

namespace {

using ClipperLib::IntPoint;

// The heading of a corner around the origin, in degrees, as the shapes lay them out (the engine's
// rotation turns +x toward -z).
double CornerDegrees(const IntPoint& p) {
    // Y holds the world z, so it is negated: a corner at (0, -100) gives 90 degrees.
    double deg = std::atan2(-static_cast<double>(p.Y), static_cast<double>(p.X)) * 180.0 / std::numbers::pi;
    // Maps atan2's negative half to 180..360; the small margin keeps a corner on +x at 0 instead
    // of 360 when rounding makes it slightly negative.
    return deg < -1e-9 ? deg + 360.0 : deg;
}

double Side(const IntPoint& a, const IntPoint& b) {
    return std::hypot(static_cast<double>(a.X - b.X), static_cast<double>(a.Y - b.Y));
}

// Keeps error lines in logged order, so tests can compare the exact list and ignore other levels.
std::vector<std::string> Errors(const engine::LogCapture& capture) {
    std::vector<std::string> out;
    for (const auto& line : capture.Lines())
        if (line.level == engine::LogLevel::Error) out.push_back(line.text);
    return out;
}

TEST(ClipShapes, RoundShapesHaveTwentyFourCornersAUnitAndAtLeastTen) {
    // 24 corners a unit gives 4.8 and 7.2 for the two smallest radii, both lifted to 10; 0.5 gives
    // 12, above the minimum.
    const struct {
        float radius;
        std::size_t corners;
    } cases[] = {{0.2f, 10}, {0.3f, 10}, {0.5f, 12}, {1.0f, 24}, {2.0f, 48}};
    for (const auto& c : cases) {
        Erase::ClipCircle circle;
        circle.angle = 40.0f;  // not used by a circle
        circle.SetData(c.radius);
        ASSERT_EQ(circle.Clip().size(), c.corners) << c.radius;
        const double step = 360.0 / static_cast<double>(c.corners);
        for (std::size_t i = 0; i < c.corners; ++i) {
            // Truncation shifts a corner by under 1.42 polygon units, which turns a small circle
            // more: the tolerance is 6 degrees at radius 0.2 and 1.2 at radius 1.
            EXPECT_NEAR(CornerDegrees(circle.Clip()[i]), step * static_cast<double>(i),
                        120.0 / (c.radius * 100.0))
                << c.radius << " #" << i;
            EXPECT_NEAR(std::hypot(double(circle.Clip()[i].X), double(circle.Clip()[i].Y)), c.radius * 100.0,
                        1.5);
        }
    }
}

TEST(ClipShapes, CircleOfRadiusZeroLogsAndStaysEmpty) {
    engine::LogCapture capture;
    Erase::ClipCircle circle;
    circle.SetData(0.0f);
    EXPECT_TRUE(circle.Clip().empty());
    EXPECT_EQ(Errors(capture), (std::vector<std::string>{"圆的半径不允许为0"}));
}

TEST(ClipShapes, SectorHasItsCentreAndTheArcCornersWithinItsOpening) {
    Erase::ClipSector sector;
    sector.SetPosition(engine::Vector3{1.0f, 0.0f, 2.0f});
    // Radius 1.6 makes 38 slices of 9.47 degrees; 60 degrees holds 6 complete ones, so 7 arc
    // corners plus the centre make 8.
    sector.SetData(1.6f, 60.0f, 0.0f);
    ASSERT_EQ(sector.Clip().size(), 8u);
    EXPECT_EQ(sector.Clip()[0], IntPoint(100, 200));
    const IntPoint last(sector.Clip()[7].X - 100, sector.Clip()[7].Y - 200);
    EXPECT_NEAR(CornerDegrees(last), 6.0 * 360.0 / 38.0, 0.3);  // 56.8°

    engine::LogCapture capture;
    // 5 degrees is less than one slice, so the eight corners from before must be cleared, not
    // kept.
    sector.SetData(1.6f, 5.0f, 0.0f);
    EXPECT_TRUE(sector.Clip().empty());
    const auto errors = Errors(capture);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("无效扇形 角度值小于最小切割角度 sectorVal:5 sliceAngle:9.47", 0), 0u)
        << errors[0];
}

TEST(ClipShapes, RectanglesAndGrassSpanTheirSides) {
    Erase::ClipRectangle rect;
    rect.SetPosition(engine::Vector3{1.0f, 0.0f, 1.0f});
    rect.SetData(2.0f, 3.0f, 0.0f, false);
    // With false the position is the middle of the left side, so x runs from 1 to 3; with true it
    // is the centre, so x runs from 0 to 2. z spans -0.5 to 2.5 in both.
    EXPECT_EQ(rect.Clip(), (Erase::ClipPath{{100, -50}, {100, 250}, {300, 250}, {300, -50}}));
    rect.SetData(2.0f, 3.0f, 0.0f, true);
    EXPECT_EQ(rect.Clip(), (Erase::ClipPath{{0, -50}, {0, 250}, {200, 250}, {200, -50}}));

    Erase::EraseGrassTerrain grass;
    grass.width = 6.0f;
    grass.height = 60.0f;
    grass.SetPosition(engine::Vector3{0.0f, 0.0f, 2.0f});
    grass.Calculation();
    // The position is the middle of the near side: z runs from 2 to 62 and x reaches 3 to either
    // side.
    EXPECT_EQ(grass.Clip(), (Erase::ClipPath{{-300, 200}, {-300, 6200}, {300, 6200}, {300, 200}}));
}

TEST(ClipShapes, TrianglesPolygonsAndStars) {
    Erase::ClipTriangle tri;
    tri.SetData(1.0f, 0.0f, 30.0f);
    ASSERT_EQ(tri.Clip().size(), 3u);
    const double a = Side(tri.Clip()[0], tri.Clip()[1]);
    // An equilateral triangle on a circle of radius 1 has sides of √3, which is 173.2 in polygon
    // units.
    EXPECT_NEAR(a, std::sqrt(3.0) * 100.0, 2.0);
    EXPECT_NEAR(Side(tri.Clip()[1], tri.Clip()[2]), a, 2.0);
    EXPECT_NEAR(Side(tri.Clip()[2], tri.Clip()[0]), a, 2.0);
    EXPECT_NEAR(CornerDegrees(tri.Clip()[0]), 30.0, 0.5);
    tri.SetData(1.0f, 30.0f, 0.0f);  // isosceles about its heading
    EXPECT_NEAR(Side(tri.Clip()[0], tri.Clip()[1]), Side(tri.Clip()[0], tri.Clip()[2]), 2.0);

    Erase::ClipPolygon polygon;
    polygon.SetPosition(engine::Vector3{50.0f, 0.0f, 50.0f});  // corners are positions already
    polygon.SetData({{0.0f, 0.0f, 0.0f}, {-0.019f, 0.0f, 0.019f}, {1.239f, 7.0f, -2.5f}});
    // The position of 50 is not added, y is dropped and -1.9 becomes -1, not -2.
    EXPECT_EQ(polygon.Clip(), (Erase::ClipPath{{0, 0}, {-1, 1}, {123, -250}}));

    Erase::ClipSidePolygon side;
    side.SetData(1.0f, 0, 0.0f);
    EXPECT_TRUE(side.Clip().empty());
    side.SetData(1.0f, 6, 0.0f);
    EXPECT_EQ(side.Clip().size(), 6u);

    Erase::ClipPointPolygon star;
    // Five points give ten corners, 36 degrees apart, alternating between radius 1.0 and 0.5.
    star.SetData(1.0f, 0.5f, 5, 0.0f);
    ASSERT_EQ(star.Clip().size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        const double r = std::hypot(double(star.Clip()[i].X), double(star.Clip()[i].Y));
        EXPECT_NEAR(r, i % 2 == 0 ? 100.0 : 50.0, 1.5) << i;
        EXPECT_NEAR(CornerDegrees(star.Clip()[i]), 36.0 * double(i), 0.6) << i;
    }
    star.SetData(1.0f, 0.5f, 0, 0.0f);
    EXPECT_TRUE(star.Clip().empty());
}

TEST(MathTool, RotationHeadingAndTruncation) {
    const auto r = Erase::MathTool::RotateInXZ(engine::Vector3{1.0f, 2.0f, 0.0f}, 90.0f);
    EXPECT_NEAR(r.x, 0.0f, 1e-6f);
    EXPECT_EQ(r.y, 2.0f);
    EXPECT_NEAR(r.z, -1.0f, 1e-6f);
    EXPECT_NEAR(Erase::MathTool::ToAngle(engine::Vector3{0.0f, 0.0f, 1.0f}), 0.0f, 1e-5f);
    EXPECT_NEAR(Erase::MathTool::ToAngle(engine::Vector3{1.0f, 0.0f, 0.0f}), 90.0f, 1e-5f);
    // -0.009 tells truncation from floor: -0.9 becomes 0, where floor would give -1.
    const struct {
        float v;
        ClipperLib::cInt expected;
    } cases[] = {{-0.019f, -1}, {0.019f, 1}, {-0.009f, 0}, {1.239f, 123}, {-2.5f, -250}};
    for (const auto& c : cases)
        EXPECT_EQ(Erase::MathTool::ToIntPoint(engine::Vector3{c.v, 0.0f, 0.0f}).X, c.expected) << c.v;
}

TEST(EraseFinger, StampsTheStartEveryIntervalAndEachNewPosition) {
    EraseFinger finger;
    finger.SetFinger(1, engine::Vector3{0.0f, 0.0f, 0.0f}, true);
    EXPECT_TRUE(finger.isShakeBegan);
    ASSERT_EQ(finger.fingerPosList.size(), 1u);
    const Erase::ClipPath firstStamp = finger.fingerPosList[0];
    EXPECT_EQ(firstStamp.size(), 15u);
    EXPECT_EQ(firstStamp[0], IntPoint(60, 0));

    finger.SetFinger(1, engine::Vector3{0.5f, 0.0f, 0.0f}, false);
    // A 0.5 move at interval 0.2 has room for two trail stamps, at 0 and 0.2, then comes the new
    // point; x is 60 more because corner 0 lies 0.6 from the finger.
    ASSERT_EQ(finger.fingerPosList.size(), 4u);  // the previous point, 0.2 further on, the new point
    EXPECT_EQ(finger.fingerPosList[1][0], IntPoint(60, 0));
    EXPECT_EQ(finger.fingerPosList[2][0], IntPoint(80, 0));
    EXPECT_EQ(finger.fingerPosList[3][0], IntPoint(110, 0));
    EXPECT_EQ(finger.fingerPosList[0], firstStamp) << "earlier stamps keep their own polygon";

    finger.SetFinger(1, engine::Vector3{0.505f, 0.0f, 0.005f}, false);
    EXPECT_EQ(finger.fingerPosList.size(), 4u) << "under 0.01 units: no stamp";
    // The stored point stays at 0.5 after a skipped move, so slow small moves add up until they
    // reach the threshold.
    EXPECT_EQ(finger.touched.at(1).x, 0.5f);

    finger.DelFinger(1);
    finger.SetFinger(1, engine::Vector3{3.0f, 0.0f, 0.0f}, false);
    ASSERT_EQ(finger.fingerPosList.size(), 5u) << "a new stroke: one stamp, no trail";
    EXPECT_EQ(finger.fingerPosList[4][0], IntPoint(360, 0));

    // Finger 2 has no stored point, so its stamp is not joined to finger 1's.
    finger.SetFinger(2, engine::Vector3{-1.0f, 0.0f, 0.0f}, false);  // another finger, its own stroke
    EXPECT_EQ(finger.fingerPosList.size(), 6u);
}

// The interval is the scripts' to set: none above 0 leaves only the two points, a tiny one at
// most the trail's bound, and neither reaches an undefined conversion.
TEST(EraseFinger, AnIntervalTheScriptsSetNeverRunsAway) {
    const struct {
        float interval;
        std::size_t stamps;
    } cases[] = {{0.0f, 2},
                 {-0.5f, 2},
                 {std::numeric_limits<float>::quiet_NaN(), 2},
                 {1e-30f, 2 + EraseFinger::kMaxTrailStamps},
                 {0.25f, 2 + 4}};
    for (const auto& c : cases) {
        EraseFinger::EraseInterval = c.interval;
        EraseFinger finger;
        finger.SetFinger(1, engine::Vector3{0.0f, 0.0f, 0.0f}, true);
        // One unit at 0.25 gives four trail stamps between the first stamp and the new point.
        finger.SetFinger(1, engine::Vector3{1.0f, 0.0f, 0.0f}, false);
        EXPECT_EQ(finger.fingerPosList.size(), c.stamps) << c.interval;
    }
    // The interval is static, so 0.2 is put back for tests that count on it; the loop's EXPECT
    // does not stop the test, so this line is reached after a failure too.
    EraseFinger::EraseInterval = 0.2f;
}

}  // namespace

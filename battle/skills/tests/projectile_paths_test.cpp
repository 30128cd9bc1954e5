// The path geometry against hand-worked cases and against independent references in python3 (de
// Casteljau's construction for the curve points, math.comb for the binomials).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "battle/skills/projectile_paths.h"
#include "platform/testing/test_paths.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
namespace pp = ProjectilePaths;

// Runs the reference script with `input` on stdin; its stdout.
std::string RunPython(const std::string& mode, const std::string& input) {
    // One input file per process and mode: the tests of this file may run at the same time.
    const std::string inPath =
        ::testing::TempDir() + "path_check_" + mode + "_" + std::to_string(::getpid()) + ".txt";
    {
        // The inner block closes and flushes the file before the shell opens it; without it python
        // could read a truncated input.
        std::ofstream in(inPath);
        in << input;
    }
    // The single quotes keep paths with spaces in one piece for the shell.
    const std::string command = "python3 '" + std::string(engine::test::TestDataDir()) + "/path_check.py' " +
                                mode + " < '" + inPath + "'";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        // fread returns 0 at the end of the output, which ends the loop. Appending by count means
        // the buffer needs no terminator.
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            out.append(buffer, n);
        // pclose gives the exit status, so a script that fails is reported here. EXPECT rather
        // than ASSERT, since a fatal assertion cannot return from a function with a result, and
        // the input file must still be removed.
        EXPECT_EQ(pclose(pipe), 0) << command;
    } else {
        ADD_FAILURE() << "cannot run " << command;
    }
    std::remove(inPath.c_str());
    return out;
}

// Compares by component, so the tolerance is per axis and not a distance. A tolerance of 0 asks
// for equal values.
void ExpectNear(Vector3 a, Vector3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(ProjectilePaths, BezierPointsMatchDeCasteljau) {
    const std::vector<std::vector<Vector3>> curves = {
        {{0, 0, 0}, {0, 3, 5}, {0, 0, 10}},
        {{1.5f, 2, -3}, {4, 7.25f, 0.5f}, {-2, 1, 9}},
        {{0, 0, 0}, {1, 4, 2}, {5, -3, 6}, {9, 0, 1}},
        {{-12, 0.5f, 30}, {-4, 8, 22}, {3, 8, 14}, {12, 1, 6}},
    };
    const std::vector<float> ts = {0.0f, 0.1f, 1.0f / 3.0f, 0.5f, 0.77f, 1.0f};
    std::ostringstream input;
    // Nine significant digits carry a float through text without loss, so python works on the same
    // inputs.
    input.precision(9);
    std::vector<Vector3> ours;
    for (const auto& c : curves)
        for (float t : ts) {
            for (Vector3 p : c)
                input << p.x << ' ' << p.y << ' ' << p.z << ' ';
            input << "| " << t << '\n';
            ours.push_back(c.size() == 3 ? pp::Bezier(c[0], c[1], c[2], t)
                                         : pp::Bezier(c[0], c[1], c[2], c[3], t));
            // CurvePoint takes the end second and the control points after it. With the flag true
            // it must give the three-point curve, so the second control point is passed as zero.
            const Vector3 viaCurve = c.size() == 3
                                         ? pp::CurvePoint(c[0], c[2], c[1], Vector3::Zero(), true, t)
                                         : pp::CurvePoint(c[0], c[3], c[1], c[2], false, t);
            EXPECT_TRUE(viaCurve.Equals(ours.back()));
        }
    std::istringstream reference(RunPython("casteljau", input.str()));
    for (const Vector3& p : ours) {
        Vector3 r;
        ASSERT_TRUE(reference >> r.x >> r.y >> r.z);
        // The tolerance grows with the size of the point: 1e-5 at the origin, 1e-4 at a distance
        // of 9.
        ExpectNear(p, r, 1e-5f * (1.0f + r.Magnitude()));
    }
    Vector3 extra;
    // One read more must fail, which shows that the script answered with as many points as were
    // asked.
    EXPECT_FALSE(reference >> extra.x);
}

TEST(ProjectilePaths, CombinationIsExactToTwentyNineAndWrapsBeyond) {
    std::istringstream reference(RunPython("comb", ""));
    int max = 0, index = 0, rows = 0;
    long long value = 0;
    while (reference >> max >> index >> value) {
        ++rows;
        ASSERT_EQ(pp::WrappingCombination(max, index), value) << max << " over " << index;
    }
    // Tops 0 to 29 give 1 to 30 rows, 465 together; tops 30 to 40 give 31 to 41 rows, another 396.
    // Without this count an empty script output would pass, as the loop would not run.
    EXPECT_EQ(rows, 30 * 31 / 2 + (31 + 41) * 11 / 2);
    EXPECT_EQ(pp::WrappingCombination(5, -1), 0);
}

// The time solves distance = speed * t + acceleration * t * t / 2. For 10, 5 and 2 that is t * t +
// 5t = 10, so t = (sqrt(65) - 5) / 2, about 1.53. With no acceleration it must fall back to
// distance / speed, since the root formula would divide by zero.
TEST(ProjectilePaths, FlightTimes) {
    struct Case {
        float distance, speed, acceleration, expected;
    };
    const Case cases[] = {
        {10, 5, 0, 2.0f},
        {10, 5, 2, (std::sqrt(65.0f) - 5.0f) / 2.0f},
        {12, 6, 0, 2.0f},
        {12, 6, 2, (std::sqrt(84.0f) - 6.0f) / 2.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(pp::FlightTime(c.distance, c.speed, c.acceleration), c.expected) << c.distance;
    EXPECT_NEAR(pp::FlightTime(12, 6, 2), 1.58f, 0.005f);
}

// The arguments after the axes are two pairs of chord fraction and height, then the roll in
// degrees. The chord runs 10 along z, so a fraction of 0.3 lands at z = 3.
TEST(ProjectilePaths, ControlPointsLiftAndRoll) {
    const Vector3 start{0, 0, 0}, end{0, 0, 10}, forward{0, 0, 1}, up{0, 1, 0};
    // Equal rows: one control point 3 above the chord's middle.
    auto same = pp::ControlPoints(start, end, forward, up, 0.5f, 3, 0.5f, 3, 0);
    ExpectNear(same.middle1, {0, 3, 5}, 1e-5f);
    ExpectNear(same.middle2, same.middle1, 1e-5f);
    // Height 0 first: both on the chord, a straight curve.
    auto flat = pp::ControlPoints(start, end, forward, up, 0.3f, 0, 0.7f, 3, 0);
    ExpectNear(flat.middle1, {0, 0, 3}, 1e-5f);
    ExpectNear(flat.middle2, {0, 0, 7}, 1e-5f);
    for (float t : {0.2f, 0.5f, 0.9f}) {
        const Vector3 p = pp::CurvePoint(start, end, flat.middle1, flat.middle2, false, t);
        EXPECT_NEAR(p.x, 0, 1e-5f);
        EXPECT_NEAR(p.y, 0, 1e-5f);
    }
    // -2 then 2: both below, against the lift.
    auto below = pp::ControlPoints(start, end, forward, up, 0.25f, -2, 0.75f, 2, 0);
    // The first height, -2, holds for both points; the 2 of the second pair does not raise its
    // point.
    ExpectNear(below.middle1, {0, -2, 2.5f}, 1e-5f);
    ExpectNear(below.middle2, {0, -2, 7.5f}, 1e-5f);
    // A roll of 90 turns the lift a quarter about the chord.
    auto rolled = pp::ControlPoints(start, end, forward, up, 0.5f, 3, 0.5f, 3, 90);
    // The lift of 3 moves from +y to +x while the place along the chord, z = 5, stays.
    ExpectNear(rolled.middle1, {3, 0, 5}, 1e-5f);
    // A sender facing across the chord lifts straight up all the same.
    auto across = pp::ControlPoints(start, end, {1, 0, 0}, up, 0.5f, 3, 0.5f, 3, 0);
    ExpectNear(across.middle1, {0, 3, 5}, 1e-5f);
}

TEST(ProjectilePaths, LengthSumsTwelveChords) {
    std::vector<Vector3> points;
    // Control points at one and two thirds make z = 12t, so the twelve chords are 1 long each.
    // Twelve steps give 13 points, as both ends are stored.
    const float straight = pp::CurveLength({0, 0, 0}, {0, 0, 12}, {0, 0, 4}, {0, 0, 8}, false, 12, &points);
    EXPECT_NEAR(straight, 12, 1e-5f);
    ASSERT_EQ(points.size(), 13u);
    EXPECT_TRUE(points.front().Equals(Vector3::Zero()));
    EXPECT_TRUE(points.back().Equals(Vector3{0, 0, 12}));
    // The arc is longer than its chord and shorter than its control polygon.
    const float arc = pp::CurveLength({0, 0, 0}, {0, 0, 10}, {0, 3, 5}, {}, true, 12, &points);
    EXPECT_GT(arc, 10.0f);
    // The control polygon has two legs of sqrt(3 * 3 + 5 * 5) = sqrt(34), about 11.66 together.
    EXPECT_LT(arc, 2.0f * std::sqrt(34.0f));
    // The point list is optional, and a curve shrunk to one point has length 0.
    EXPECT_EQ(pp::CurveLength({1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, true, 12, nullptr), 0.0f);
}

// The start angle is scaled by d / total, with d capped at total, then negated and kept at or
// above 3 - startAngle. So 10 of 20 at 45 gives -22.5, while 20 of 20 would give -45 and stops at
// -42. At a start angle of 2 that lower bound is +1, which wins over the upper one.
TEST(ProjectilePaths, ParabolaPitch) {
    struct Case {
        float d, total, startAngle, expected;
    };
    const Case cases[] = {
        {20, 20, 45, -42},                        // raised by startAngle - 3 at the start
        {25, 20, 45, -42},                        // never more than the whole distance
        {10, 20, 45, -22.5f},                     // half way
        {0.5f, 20, 45, -1.125f}, {20, 20, 2, 1},  // crossed bounds: lo wins
        {1, 20, 2, 1},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(pp::ParabolaPitch(c.d, c.total, c.startAngle), c.expected) << c.d;
}

TEST(ProjectilePaths, TurnsAboutTheVerticalAxis) {
    Vector3 position{0, 2, 5};
    Quaternion rotation = Quaternion::Identity();
    // The pivot's height of 7 plays no part: the point keeps y = 2 and goes from +z to +x. The
    // rotation is turned by the same angle.
    pp::RotateAroundUp(position, rotation, {0, 7, 0}, 90);
    ExpectNear(position, {5, 2, 0}, 1e-5f);
    ExpectNear(rotation * Vector3::Forward(), {1, 0, 0}, 1e-5f);
    // The axis has length 2, so the result shows that it need not be a unit vector. A zero axis,
    // next, leaves the point where it was.
    ExpectNear(pp::RotateAbout({0, 0, 5}, {0, 2, 0}, 90), {5, 0, 0}, 1e-5f);
    ExpectNear(pp::RotateAbout({0, 0, 5}, Vector3::Zero(), 90), {0, 0, 5}, 0);
    // The centre is half way in x and z but takes the second point's height: y is 3, not 2.
    ExpectNear(pp::OrbitCentre({0, 1, 0}, {10, 3, 4}), {5, 3, 2}, 0);
}

}  // namespace

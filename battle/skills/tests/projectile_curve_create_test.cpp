// The curve component: its line redrawn every frame from its children, the Bernstein evaluation
// against the nested-interpolation one, and the binomial against python3's math.comb (and its
// wrapping form beyond 30 points).
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "battle/skills/projectile_curve_create.h"
#include "battle/skills/projectile_paths.h"
#include "battle/skills/projectile_standard_bullet.h"
#include "battle/skills/tests/projectile_paths_fixture.h"
#include "platform/testing/test_paths.h"

namespace {

using engine::Vector3;
using paths_test::PathsFixture;

class CurveCreateTest : public PathsFixture {};

// Runs the reference script and returns its output. If the command cannot be opened the result is
// empty, which the row count in the combination test then reports.
std::string CombinationReference() {
    std::string out;
    const std::string command =
        "python3 '" + std::string(engine::test::TestDataDir()) + "/path_check.py' comb";
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        // fread returns 0 at the end of the output, and n limits the append to the bytes really
        // read, as the buffer is not terminated.
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            out.append(buffer, n);
        // A non-zero status, from a missing python3 or a failing script, fails the test here and
        // not only through missing rows.
        EXPECT_EQ(pclose(pipe), 0);
    }
    return out;
}

TEST_F(CurveCreateTest, TheLineHoldsSamplesPerChildEndingOnTheLastChild) {
    auto* go = engine::GameObject::Create("curve");
    const std::vector<Vector3> points = {{0, 0, 0}, {2, 4, 1}, {6, 0, 3}};
    for (const Vector3& p : points) {
        auto* child = engine::GameObject::Create("p")->GetTransform();
        child->SetParent(go->GetTransform(), false);
        child->SetPosition(p);
    }
    auto* curve = go->AddComponent<CurveCreate>();
    EXPECT_EQ(curve->samplesCount, 20);
    // The component does its work in the frame update, so neither the line renderer nor the point
    // count is looked at before this.
    Frames(1);
    ASSERT_NE(curve->lineRenderer.Get(), nullptr) << "added when the object has none";
    EXPECT_EQ(curve->pointCount, 3);
    const auto& line = curve->lineRenderer.Get()->Positions();
    // 20 samples for each of the 3 children.
    ASSERT_EQ(line.size(), 60u);
    for (std::size_t k = 0; k < line.size(); ++k) {
        // The samples run from 1/60 to 60/60. The line therefore begins a little after the first
        // child and ends on the last one.
        const float t = static_cast<float>(k + 1) / 60.0f;
        const Vector3 expected = ProjectilePaths::Bezier(points[0], points[1], points[2], t);
        EXPECT_LT(Vector3::Distance(line[k], expected), 1e-4f) << k;
    }
    EXPECT_LT(Vector3::Distance(line.back(), points.back()), 1e-5f);
    // Without children the line keeps what it showed.
    for (int i = go->GetTransform()->ChildCount(); i-- > 0;)
        engine::Object::DestroyImmediate(go->GetTransform()->GetChild(i)->GetGameObject());
    // DestroyImmediate has already emptied the child list, so a single frame is enough for the
    // component to find no points. It then sets its count to 0 but leaves the 60 old positions
    // alone.
    Frames(1);
    EXPECT_EQ(curve->pointCount, 0);
    EXPECT_EQ(curve->lineRenderer.Get()->Positions().size(), 60u);
}

TEST_F(CurveCreateTest, BernsteinFormMatchesNestedInterpolation) {
    const std::vector<Vector3> two = {{1, 0, 0}, {5, 2, 0}};
    const std::vector<Vector3> four = {{0, 0, 0}, {1, 4, 2}, {5, -3, 6}, {9, 0, 1}};
    // Both ends are included, since there one of the factors t and 1 - t is 0 and is raised to the
    // power 0 in some term.
    for (float t : {0.0f, 0.25f, 0.6f, 1.0f}) {
        EXPECT_LT(
            Vector3::Distance(CurveCreate::PathAlgorithmFunction(&two, t), Vector3::Lerp(two[0], two[1], t)),
            1e-5f);
        EXPECT_LT(Vector3::Distance(CurveCreate::PathAlgorithmFunction(&four, t),
                                    ProjectilePaths::Bezier(four[0], four[1], four[2], four[3], t)),
                  1e-4f);
    }
    EXPECT_TRUE(CurveCreate::PathAlgorithmFunction(&four, 0.0f).Equals(four.front())) << "0^0 counts as 1";
    // A null list and an empty one both give the zero vector, so a caller cannot tell them from a
    // curve passing through the origin.
    EXPECT_TRUE(CurveCreate::PathAlgorithmFunction(nullptr, 0.5f).Equals(Vector3::Zero()));
    const std::vector<Vector3> none;
    EXPECT_TRUE(CurveCreate::PathAlgorithmFunction(&none, 0.5f).Equals(Vector3::Zero()));
}

TEST_F(CurveCreateTest, CombinationAgainstMathComb) {
    std::istringstream reference(CombinationReference());
    int max = 0, index = 0, rows = 0;
    long long value = 0;
    // Each row is "max index value". Reading also stops at the first malformed row, which is why
    // the rows are counted.
    while (reference >> max >> index >> value) {
        ++rows;
        ASSERT_EQ(CurveCreate::Combination(max, index), value) << max << " over " << index;
    }
    // 465 + 396 = 861 rows, as many as there are pairs with max from 0 to 40 and index from 0 to
    // max.
    EXPECT_EQ(rows, 30 * 31 / 2 + (31 + 41) * 11 / 2) << "every row of the reference compared";
    // A curve of 30 points has degree 29, and this is its largest coefficient. The fixed number
    // also checks the function without the script.
    EXPECT_EQ(CurveCreate::Combination(29, 14), 77558760);
}

TEST_F(CurveCreateTest, AppearanceKinds) {
    // Pins the numeric values, so that inserting or reordering enumerators ahead of these two is
    // noticed.
    EXPECT_EQ(eAppearType::EnemyPosition, 2);
    EXPECT_EQ(eAppearType::UserDirection, 9);
}

}  // namespace

// The debug drawing aids: sectors, circles, rectangles, the wire circle and the Bezier paths.
#include <gtest/gtest.h>

#include "platform/render/debug_draw.h"
#include "simulation/gizmos_tools.h"

namespace {

TEST(GizmosToolsTest, SectorsCirclesAndRectangles) {
    const auto five = GizmosTools::SemicircleMesh(2.0f, 5.0f, {0.0f, 1.0f, 0.0f});
    EXPECT_EQ(five->VertexCount(), 3);
    EXPECT_EQ(five->Triangles(), (std::vector<int>{0, 1, 2}));
    const auto wide = GizmosTools::SemicircleMesh(2.0f, 90.0f, {0.0f, 1.0f, 0.0f});
    EXPECT_EQ(wide->VertexCount(), 12);
    EXPECT_EQ(wide->Triangles().size(), 30u);
    // The sector lies flat: the normals point up, the side its triangles face. In the wide one the
    // first edge comes twice (vertices 1 and 2), so vertex 1's only triangle has no area, nor a normal.
    for (const auto& mesh : {five, wide}) {
        ASSERT_EQ(mesh->Normals().size(), static_cast<std::size_t>(mesh->VertexCount()));
        for (std::size_t i = 0; i < mesh->Normals().size(); ++i) {
            const engine::Vector3 n = mesh->Normals()[i];
            const bool flat = mesh == wide && i == 1;
            EXPECT_NEAR(n.x, 0.0f, 1e-5f) << i;
            EXPECT_NEAR(n.y, flat ? 0.0f : 1.0f, 1e-5f) << i;
            EXPECT_NEAR(n.z, 0.0f, 1e-5f) << i;
        }
    }

    const auto circle = GizmosTools::CreateCircleMesh(1.0f, 30);
    ASSERT_EQ(circle->VertexCount(), 31);
    const auto& t = circle->Triangles();
    ASSERT_EQ(t.size(), 90u);
    EXPECT_EQ((std::vector<int>(t.end() - 3, t.end())), (std::vector<int>{0, 30, 1}));
    EXPECT_NEAR(circle->Vertices()[1].x, 1.0f, 1e-5f);

    const auto rect = GizmosTools::RectangleSolid({0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, 4.0f, 1.0f);
    EXPECT_EQ(rect.size(), 4u);
    EXPECT_FLOAT_EQ(rect[2].z, 4.0f);
    EXPECT_FLOAT_EQ(rect[0].x, -1.0f);
    EXPECT_EQ(GizmosTools::RectangleMesh(rect)->Triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    const auto centred =
        GizmosTools::RectangleContainsSolid({0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, 4.0f, 1.0f);
    EXPECT_FLOAT_EQ(centred[0].z, -2.0f);
    EXPECT_FLOAT_EQ(centred[2].z, 2.0f);
}

TEST(GizmosToolsTest, WireSectorsOnlyWhileOn) {
    engine::DebugDraw::Clear();
    GizmosTools::DrawWireSemicircle({}, {0.0f, 0.0f, 1.0f}, 1.0f, 90.0f);
    EXPECT_TRUE(engine::DebugDraw::Lines().empty());
    GizmosTools::needShowGizmos = true;
    GizmosTools::DrawWireSemicircle({}, {0.0f, 0.0f, 1.0f}, 1.0f, 90.0f);
    // A radius line, nine arc steps, the last edge, the radius back.
    EXPECT_EQ(engine::DebugDraw::Lines().size(), 12u);
    engine::DebugDraw::Clear();
    GizmosTools::DrawWireSemicircle({}, {0.0f, 0.0f, 1.0f}, 1.0f, 360.0f);
    for (const engine::DebugLine& line : engine::DebugDraw::Lines())
        EXPECT_FALSE(line.start == engine::Vector3{} || line.end == engine::Vector3{}) << "no radius lines";
    GizmosTools::needShowGizmos = false;

    engine::DebugDraw::Clear();
    const engine::Color before = engine::DebugDraw::GetColor();
    GizmosTool::DrawRadius({}, 2.0f, {1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(engine::DebugDraw::Lines().size(), 63u);  // 63 points, joined and closed
    EXPECT_EQ(engine::DebugDraw::GetColor().g, before.g);
}

TEST(GizmosToolsTest, BezierPaths) {
    const engine::Vector3 s{0, 0, 0}, e{10, 0, 0}, c{5, 5, 0};
    const auto path = BezierCurves::CreatThreeBezierCurve(s, e, c, c);
    ASSERT_EQ(path.size(), 6u);
    EXPECT_EQ(path.back(), e);
    // With both controls at one point the quadratic and the cubic differ: the bullet test picks one.
    const engine::Vector3 q = BezierCurves::Bezier(s, c, e, 0.5f);
    EXPECT_FLOAT_EQ(q.y, 2.5f);
    EXPECT_FLOAT_EQ(BezierCurves::Bezier(s, c, c, e, 0.5f).y, 3.75f);
}

}  // namespace

// Normals, tangents and bounds recalculated from a mesh's vertices, triangles and coordinates.
#include <gtest/gtest.h>

#include "platform/render/mesh_recalculate.h"

namespace {

engine::Mesh FacingViewer() {
    // Clockwise as seen from -z (a camera looking along +z): the front faces that camera.
    engine::Mesh mesh;
    // The winding test and the bounds test rely on this unit square lying flat at z = 2.
    mesh.SetVertices({{0.0f, 0.0f, 2.0f}, {0.0f, 1.0f, 2.0f}, {1.0f, 0.0f, 2.0f}, {1.0f, 1.0f, 2.0f}});
    mesh.SetTriangles({0, 1, 2, 2, 1, 3});
    // u grows with x and v with y, so the tangent must come out as +x.
    mesh.SetUVs(0, {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}});
    return mesh;
}

TEST(MeshRecalculate, NormalsFaceTheSideTheTrianglesTurnClockwiseFor) {
    engine::Mesh mesh = FacingViewer();
    engine::RecalculateNormals(mesh);
    ASSERT_EQ(mesh.Normals().size(), 4u);
    for (const auto& n : mesh.Normals()) {
        EXPECT_FLOAT_EQ(n.x, 0.0f);
        EXPECT_FLOAT_EQ(n.y, 0.0f);
        EXPECT_FLOAT_EQ(n.z, -1.0f);
    }
    engine::Mesh flipped = FacingViewer();
    // The same two triangles with their corners in reverse order, which turns the normals to +z.
    flipped.SetTriangles({2, 1, 0, 3, 1, 2});
    engine::RecalculateNormals(flipped);
    EXPECT_FLOAT_EQ(flipped.Normals()[0].z, 1.0f);
}

TEST(MeshRecalculate, TangentsFollowTheFirstCoordinateSetWithTheirHandedness) {
    engine::Mesh mesh = FacingViewer();
    // Without normals there is nothing to build the tangents against, so they get the default (1,
    // 0, 0, 1).
    engine::RecalculateTangents(mesh);  // no normals yet
    EXPECT_EQ(mesh.Tangents()[0].x, 1.0f);
    EXPECT_EQ(mesh.Tangents()[0].w, 1.0f);
    engine::RecalculateNormals(mesh);
    engine::RecalculateTangents(mesh);
    for (const auto& t : mesh.Tangents()) {
        EXPECT_FLOAT_EQ(t.x, 1.0f);
        EXPECT_FLOAT_EQ(t.y, 0.0f);
        // The cross product of (0, 0, -1) and (1, 0, 0) is (0, -1, 0), while v grows along +y, so
        // the sign is -1.
        EXPECT_FLOAT_EQ(t.w, -1.0f) << "cross(normal, tangent) runs against v";
    }
}

TEST(MeshRecalculate, BoundsHoldEveryVertex) {
    const engine::Bounds b = engine::RecalculateBounds(FacingViewer());
    EXPECT_FLOAT_EQ(b.center.x, 0.5f);
    EXPECT_FLOAT_EQ(b.center.z, 2.0f);
    EXPECT_FLOAT_EQ(b.Size().y, 1.0f);
    EXPECT_FLOAT_EQ(b.Size().z, 0.0f);
    // A mesh without vertices gives bounds of size zero, not inverted or infinite ones.
    EXPECT_FLOAT_EQ(engine::RecalculateBounds(engine::Mesh{}).Size().x, 0.0f);
}

}  // namespace

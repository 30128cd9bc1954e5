/*
 * Checks how a mesh guards its channels against data that does not match its vertices. Each
 * refused setter must leave the mesh as it was and log one error, which the tests count with a log
 * capture opened before the call. Wrong lengths and bad vertex indices are logged, while a texture
 * set number out of range throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/render/mesh.h"

namespace {

using engine::Mesh;

// Four vertices and six indices, with the other channels empty; the cases below recognise an
// unchanged mesh by exactly these facts.
Mesh Quad() {
    Mesh mesh("quad");
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    mesh.SetTriangles({0, 1, 2, 2, 3, 0});
    return mesh;
}

// Data that does not fit the vertices is refused with an error line, and the mesh keeps what it had.
TEST(Mesh, RefusesDataThatDoesNotFitTheVertices) {
    struct Case {
        const char* name;
        // Plain function pointers are enough, since the lambdas in the table capture nothing.
        void (*apply)(Mesh&);
        bool (*unchanged)(const Mesh&);
    };
    const Case cases[] = {
        {"triangles not in threes",
         [](Mesh& m) {
             m.SetTriangles({0, 1});
         },
         [](const Mesh& m) { return m.Triangles().size() == 6; }},
        {"index past the vertices",
         [](Mesh& m) {
             // Four vertices allow the indices 0 to 3, so 4 is the first one too high.
             m.SetTriangles({0, 1, 4});
         },
         [](const Mesh& m) { return m.Triangles().size() == 6; }},
        {"negative index",
         [](Mesh& m) {
             m.SetTriangles({0, -1, 2});
         },
         [](const Mesh& m) { return m.Triangles().size() == 6; }},
        {"vertices below what the triangles use",
         [](Mesh& m) {
             // The triangles still refer to vertex 3, so shrinking to one vertex would leave
             // indices pointing nowhere.
             m.SetVertices({{0, 0, 0}});
         },
         [](const Mesh& m) { return m.VertexCount() == 4; }},
        {"normals of another length",
         [](Mesh& m) {
             m.SetNormals({{0, 0, 1}});
         },
         [](const Mesh& m) { return m.Normals().empty(); }},
        {"tangents of another length",
         [](Mesh& m) {
             m.SetTangents({{1, 0, 0, 1}});
         },
         [](const Mesh& m) { return m.Tangents().empty(); }},
        {"colours of another length", [](Mesh& m) { m.SetColors({engine::Color::Red()}); },
         [](const Mesh& m) { return m.Colors().empty(); }},
        {"texture set of another length",
         [](Mesh& m) {
             // Set 7 is the last valid one, so it is the length that gets refused here and not the
             // set number.
             m.SetUVs(7, {{0, 0}});
         },
         [](const Mesh& m) { return m.GetUVs(7).empty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh mesh per case keeps one case from hiding the effect of another.
        Mesh mesh = Quad();
        engine::LogCapture capture;
        c.apply(mesh);
        EXPECT_TRUE(c.unchanged(mesh));
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
    }
}

TEST(Mesh, AcceptsFittingAndEmptyChannels) {
    Mesh mesh = Quad();
    engine::LogCapture capture;
    mesh.SetNormals(std::vector<engine::Vector3>(4, {0, 0, -1}));
    mesh.SetUVs(1, std::vector<engine::Vector2>(4, {0.5f, 0.5f}));
    mesh.SetNormals({});  // an empty channel is always accepted
    // Adding a vertex is fine because the triangle indices stay valid. Texture set 1 is not
    // resized and keeps its four entries, as checked below.
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 2, 0}});
    EXPECT_EQ(capture.Count(), 0u);
    EXPECT_EQ(mesh.VertexCount(), 5);
    EXPECT_TRUE(mesh.Normals().empty());
    EXPECT_EQ(mesh.GetUVs(1).size(), 4u);
    EXPECT_THROW(mesh.GetUVs(8), std::out_of_range);
    // The set number is checked even when the data is empty, which would otherwise be accepted.
    EXPECT_THROW(mesh.SetUVs(-1, {}), std::out_of_range);
    // Clear drops the geometry but not the name.
    mesh.Clear();
    EXPECT_EQ(mesh.VertexCount(), 0);
    EXPECT_EQ(mesh.Name(), "quad");
}

}  // namespace

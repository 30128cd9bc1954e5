/*
 * Checks sub-meshes, combining meshes and packing textures into an atlas. Combining appends the
 * vertices of each part, moves them by the part's matrix, and shifts its triangle indices by the
 * vertices already there; coordinates and bone indices can be replaced per part. Packing copies
 * the pixels of several textures into one and returns where each landed, as fractions of the
 * atlas. The sources are read and not changed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace engine {
namespace {

// Only the first vertex takes uvShift, which tells two quads apart after they are combined. All
// four vertices hang on bone 1, so a remap shows up in the index.
std::shared_ptr<Mesh> Quad(float uvShift) {
    auto mesh = std::make_shared<Mesh>("quad");
    // Vertices go in first because triangles are checked against them.
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    mesh->SetSubMeshCount(2);
    mesh->SetTriangles({0, 1, 2}, 0);
    mesh->SetTriangles({2, 1, 3}, 1);
    mesh->SetUVs(0, {{uvShift, 0}, {1, 0}, {0, 1}, {1, 1}});
    BoneWeight w;
    w.boneIndex0 = 1;
    w.weight0 = 1.0f;
    mesh->SetBoneWeights(std::vector<BoneWeight>(4, w));
    return mesh;
}

TEST(MeshSubMeshes, TrianglesAreEverySubMeshInOrderAndChecked) {
    auto mesh = Quad(0);
    EXPECT_EQ(mesh->SubMeshCount(), 2);
    EXPECT_EQ(mesh->Triangles(), (std::vector<int>{0, 1, 2, 2, 1, 3}));
    mesh->SetTriangles({0, 1, 9}, 1);  // refused and logged
    EXPECT_EQ(mesh->GetTriangles(1), (std::vector<int>{2, 1, 3}));
    EXPECT_THROW(mesh->GetTriangles(2), std::out_of_range);
    mesh->SetBoneWeights(std::vector<BoneWeight>(3));  // wrong length: refused
    EXPECT_EQ(mesh->BoneWeights().size(), 4u);
    // Without a sub-mesh index the call replaces all triangles and leaves a single sub-mesh.
    mesh->SetTriangles({0, 1, 2});
    EXPECT_EQ(mesh->SubMeshCount(), 1);
}

TEST(MeshCombine, PartsBringTheirVerticesTheirSubMeshAndTheirBoneRemap) {
    auto a = Quad(0);
    auto b = Quad(0.5f);
    Mesh merged("merged");
    // Part a brings its sub-mesh 1, moved by 10, with no remap, so its bone 1 stays 1. Part b
    // brings its sub-mesh 0 with its own coordinates, and the table {7, 4} turns its bone 1 into
    // 4.
    merged.CombineMeshes({{a, 1, Matrix4x4::Translate({10, 0, 0}), {}, {}},
                          {b, 0, Matrix4x4::Identity(), {7, 4}, {{9, 9}, {9, 9}, {9, 9}, {9, 9}}}},
                         true, true);
    // Each part brings all of its vertices, 4 + 4, even though one sub-mesh uses just three of
    // them.
    ASSERT_EQ(merged.VertexCount(), 8);
    EXPECT_EQ(merged.Vertices()[1], (Vector3{11, 0, 0}));
    EXPECT_EQ(merged.SubMeshCount(), 1);
    // The indices 0, 1, 2 of b follow the four vertices of a and become 4, 5, 6.
    EXPECT_EQ(merged.Triangles(), (std::vector<int>{2, 1, 3, 4, 5, 6}));
    EXPECT_EQ(merged.GetUVs(0)[0], (Vector2{0, 0}));
    EXPECT_EQ(merged.GetUVs(0)[4], (Vector2{9, 9})) << "the part's own coordinates";
    EXPECT_EQ(b->GetUVs(0)[0], (Vector2{0.5f, 0})) << "the source is not written";
    EXPECT_EQ(merged.BoneWeights()[0].boneIndex0, 1);
    EXPECT_EQ(merged.BoneWeights()[4].boneIndex0, 4) << "through the remap";
    Mesh split;
    // With false the parts are not merged into one sub-mesh but keep one each, in the order given.
    split.CombineMeshes({{a, 0, Matrix4x4::Identity(), {}, {}}, {b, 1, Matrix4x4::Identity(), {}, {}}},
                        false);
    EXPECT_EQ(split.SubMeshCount(), 2);
    EXPECT_EQ(split.GetTriangles(1), (std::vector<int>{6, 5, 7}));
    EXPECT_THROW(split.CombineMeshes({{a, 5, Matrix4x4::Identity(), {}, {}}}), std::invalid_argument);
    EXPECT_EQ(split.VertexCount(), 8) << "a refused combination changes nothing";
}

TEST(TexturePacking, ShelvesGrowTheAtlasAndGiveFractionsWithThePixels) {
    Texture2D red(100, 60), green(100, 60), blue(200, 200);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x) {
            red.SetPixel(x, y, {255, 0, 0, 255});
            green.SetPixel(x, y, {0, 255, 0, 128});
        }
    Texture2D atlas(256, 256, TextureFormat::ETC2_RGBA1, false);
    // No padding and a limit of 2048. The null entry keeps its place in the result, so rects[i]
    // always belongs to the i-th texture passed in.
    const std::vector<Rect> rects = atlas.PackTextures({&red, nullptr, &green, &blue}, 0, 2048);
    ASSERT_EQ(rects.size(), 4u);
    // The blue square fits neither beside a 100 wide texture (300) nor above a 60 high one (260)
    // within 256, so one side doubles. The product leaves open which side it is.
    EXPECT_EQ(atlas.Width() * atlas.Height(), 512 * 256) << "grown once";
    EXPECT_EQ(atlas.Format(), TextureFormat::ETC2_RGBA1) << "recorded; the pixels stay RGBA";
    EXPECT_EQ(rects[1].width, 0.0f) << "no texture, no room";
    for (int i : {0, 2}) {
        const Rect r = rects[static_cast<std::size_t>(i)];
        EXPECT_FLOAT_EQ(r.width * static_cast<float>(atlas.Width()), 100.0f);
        // The fractions are turned back into pixels and the sample is taken 5 pixels in, well
        // inside the copied texture.
        const Color32 c = atlas.GetPixel(static_cast<int>(r.x * static_cast<float>(atlas.Width())) + 5,
                                         static_cast<int>(r.y * static_cast<float>(atlas.Height())) + 5);
        EXPECT_EQ(c.r, i == 0 ? 255 : 0);
        EXPECT_EQ(c.a, i == 0 ? 255 : 128);
    }
    Texture2D small(4, 4);
    const std::vector<Rect> shrunk = small.PackTextures({&blue}, 0, 64);
    EXPECT_EQ(small.Width(), 64);
    // 200 is halved to 100 and again to 50, the first size that fits into 64.
    EXPECT_FLOAT_EQ(shrunk[0].width, 50.0f / 64.0f) << "scaled down by halves to fit";
}

}  // namespace
}  // namespace engine

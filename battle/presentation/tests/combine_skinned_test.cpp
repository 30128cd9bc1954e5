/*
 * Checks that a unit's skinned parts are merged into one renderer with one mesh, one material and
 * one texture atlas. The tests build a Model, hand its parts to the combiner and read back the
 * renderer that a merge puts on the target, or find none there after a refusal. The Model also
 * keeps the UVs it gave to its meshes, so a test can tell whether shared assets were altered. One
 * test goes through the pool and battle links instead of calling the combiner; these are
 * process-wide, so it sets them first and clears them at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/pool_manager_links.h"
#include "battle/presentation/combine_skinned.h"
#include "battle/presentation/presentation_links.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/units_pool_links.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"

namespace {

// Keeps an engine Player alive around the test body, as the tests create game objects from their
// first line. The aliases below give each group of tests its own suite name on this same fixture.
struct PlayerFixture : ::testing::Test {
    engine::Player player;
};
using CombineSkinnedRefusals = PlayerFixture;
using CombineSkinnedMerge = PlayerFixture;
using CombineMaterialTest = PlayerFixture;
using CombineSkinnedSeam = PlayerFixture;

// A unit model: a skeleton Root > Spine > Head under the target, and skinned parts whose bones
// are the template's own namesakes (as in a template whose parts were made from another rig).
struct Model {
    // Carries the skeleton and the parts, and receives the merged renderer.
    engine::GameObject* target;
    std::vector<engine::SkinnedMeshRenderer*> parts;
    // Held apart from the renderers, so a test can give a part another mesh and still check the
    // first one. Runs parallel to uvs: both lists must keep the same length.
    std::vector<std::shared_ptr<engine::Mesh>> meshes;
    std::vector<std::vector<engine::Vector2>> uvs;  // each part's UVs as made
    engine::GameObject* rig;                        // the parts' own bones, outside the target

    // Gives every part its own shader, colour, emissive range and bindpose, so that a value found
    // in the merged result can be traced back to the part it came from.
    explicit Model(const std::string& name, int partCount = 3) {
        target = engine::GameObject::Create(name);
        engine::Transform* root = engine::GameObject::Create("Root")->GetTransform();
        root->SetParent(target->GetTransform(), false);
        engine::Transform* spine = engine::GameObject::Create("Spine")->GetTransform();
        spine->SetParent(root, false);
        engine::Transform* head = engine::GameObject::Create("Head")->GetTransform();
        head->SetParent(spine, false);
        head->GetGameObject()->SetActive(false);  // inactive bones are sources too
        rig = engine::GameObject::Create("rig");
        std::vector<engine::Transform*> rigBones;
        // "Tail" exists here and not under the target, so it is the bone for which the lookup by
        // name finds nothing.
        for (const char* bone : {"Root", "Spine", "Head", "Tail"}) {
            rigBones.push_back(engine::GameObject::Create(bone)->GetTransform());
            // The rig's bones all hang flat from one parent, unlike the target's chain, so a bone
            // can be matched by its name but not by its place in the hierarchy.
            rigBones.back()->SetParent(rig->GetTransform(), false);
        }
        const engine::Color32 colours[] = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},
                                           {255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255}};
        for (int p = 0; p < partCount; ++p) {
            engine::GameObject* go = engine::GameObject::Create("Part" + std::to_string(p));
            go->GetTransform()->SetParent(target->GetTransform(), false);
            auto* renderer = go->AddComponent<engine::SkinnedMeshRenderer>();
            auto mesh = std::make_shared<engine::Mesh>("part" + std::to_string(p));
            mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
            mesh->SetTriangles({0, 1, 2, 2, 1, 3});
            // The corners span 0 to 1 on both axes, so after the merge the box around a part's UVs
            // is the whole rectangle of its texture in the atlas. The fourth point lies inside and
            // does not widen it.
            std::vector<engine::Vector2> uv = {{0, 0}, {1, 0}, {0, 1}, {0.5f, 0.25f}};
            mesh->SetUVs(0, uv);
            // Part p's own bone 0 is rig bone p % 3, bone 1 is "Tail" (no namesake in the target).
            engine::BoneWeight w;
            w.boneIndex0 = 0;
            w.weight0 = 0.75f;
            w.boneIndex1 = 1;
            w.weight1 = 0.25f;
            // All four vertices carry the same weights, so reading one vertex of a part is enough
            // to check it.
            mesh->SetBoneWeights(std::vector<engine::BoneWeight>(4, w));
            // The shift by p on x marks bone 0's bindpose with its part: part 2 has (2, 0, 0).
            mesh->SetBindposes(
                {engine::Matrix4x4::Translate({static_cast<float>(p), 0, 0}), engine::Matrix4x4::Identity()});
            renderer->SetSharedMesh(mesh);
            renderer->SetBones({rigBones[static_cast<std::size_t>(p % 3)], rigBones[3]});
            auto material =
                std::make_shared<engine::Material>(engine::Shader::Find("Unit/Part" + std::to_string(p)));
            // Width and height differ, so a merge that swapped them would show in the UV spans.
            auto texture = std::make_shared<engine::Texture2D>(64, 32);
            // One solid colour over the whole texture, so any pixel inside a part's rectangle
            // tells which part it belongs to.
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 64; ++x)
                    texture->SetPixel(x, y, colours[p % 6]);
            material->SetMainTexture(texture);
            // Gives 0.5, 1.5 and 2.5 for three parts, so the merged value names its source.
            material->SetFloat("_EmissiveRange", 0.5f + static_cast<float>(p));
            renderer->SetSharedMaterial(material);
            parts.push_back(renderer);
            meshes.push_back(mesh);
            uvs.push_back(uv);
        }
    }
    // Compares the meshes' present UVs with the copies taken when they were made. Moving UVs into
    // an atlas changes them, and a merge that did so on the shared mesh would spoil every other
    // user of it.
    void ExpectSourcesUntouched() const {
        for (std::size_t p = 0; p < meshes.size(); ++p) {
            EXPECT_EQ(meshes[p]->GetUVs(0).size(), uvs[p].size());
            for (std::size_t i = 0; i < uvs[p].size(); ++i)
                EXPECT_EQ(meshes[p]->GetUVs(0)[i], uvs[p][i]) << p;
        }
    }
};

TEST_F(CombineSkinnedRefusals, NothingIsMergedOrChanged) {
    struct Case {
        std::string name;
        int parts;
        bool needCombine;
    };
    // "Pikeman" with three parts and true does merge in the tests below, so its two rows here are
    // refused for the flag and for the single part. The other three-part rows can be refused only
    // for their names, with one or two "(Clone)" suffixes making no difference.
    const Case table[] = {
        {"Pikeman", 3, false},        {"Pikeman", 1, true},         {"Soldier_eff_01", 3, true},
        {"Eff_Fire", 3, true},        {"ZhaoYun(Clone)", 3, true},  {"ZhaoYun(Clone)(Clone)", 3, true},
        {"Eff_Fetter_WHSJ", 3, true}, {"XiongMaoJiuXian", 2, true},
    };
    for (const Case& c : table) {
        Model model(c.name, c.parts);
        EXPECT_FALSE(CombineSkinned::TryCombineObject(model.target, model.parts, c.needCombine)) << c.name;
        // A refusal must not leave an empty renderer on the target either.
        EXPECT_EQ(model.target->GetComponent<engine::SkinnedMeshRenderer>(), nullptr) << c.name;
        model.ExpectSourcesUntouched();
    }
    EXPECT_TRUE(CombineSkinned::IsExcluded("LvBu"));
    // IsExcluded compares the name as it stands, so a caller has to take the "(Clone)" suffix off
    // before asking.
    EXPECT_FALSE(CombineSkinned::IsExcluded("LvBu(Clone)")) << "the table holds bare names";
}

TEST_F(CombineSkinnedMerge, ThreePartsDrawAsOneRendererOneMaterialAndOneAtlas) {
    Model model("Pikeman(Clone)");
    ASSERT_TRUE(CombineSkinned::TryCombineObject(model.target, model.parts, true));
    auto* merged = model.target->GetComponent<engine::SkinnedMeshRenderer>();
    ASSERT_NE(merged, nullptr);
    EXPECT_TRUE(merged->UpdateWhenOffscreen());
    ASSERT_EQ(merged->SharedMaterials().size(), 1u);
    const auto material = merged->SharedMaterial();
    // The shader and the range come from opposite ends of the list here. CombineMaterial, tested
    // further down, takes both from the first material.
    EXPECT_EQ(material->GetShader(), engine::Shader::Find("Unit/Part2")) << "the last part's shader";
    EXPECT_EQ(material->GetFloat("_EmissiveRange"), 0.5f) << "from the first material";
    const auto atlas = material->MainTexture();
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->Format(), engine::TextureFormat::ETC2_RGBA1);
    EXPECT_FALSE(atlas->HasMipChain());
    // The three textures cover 3 * 64 * 32 = 6144 px, so the atlas has room to spare; the UV
    // checks below divide by this size.
    EXPECT_EQ(atlas->Width(), 256);
    EXPECT_EQ(atlas->Height(), 256);

    const auto& mesh = *merged->SharedMesh();
    EXPECT_EQ(mesh.SubMeshCount(), 1);
    // 3 parts of 4 vertices, and below 3 parts of 6 indices, all in one sub-mesh.
    EXPECT_EQ(mesh.VertexCount(), 12);
    EXPECT_EQ(mesh.Triangles().size(), 18u);
    EXPECT_TRUE(mesh.IsOptimized());
    // Each part's coordinates fall inside its own rectangle, and the atlas shows the part's colour
    // there; the three rectangles do not overlap.
    const engine::Color32 colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    std::vector<engine::Vector2> mins, maxs;
    for (int p = 0; p < 3; ++p) {
        // Starts inverted, low at 1 and high at 0, so the first coordinate read sets both.
        engine::Vector2 lo{1, 1}, hi{0, 0};
        for (int i = 0; i < 4; ++i) {
            // The parts keep their order in the merged mesh: part p owns the vertices from p * 4
            // to p * 4 + 3.
            const engine::Vector2 uv = mesh.GetUVs(0)[static_cast<std::size_t>(p * 4 + i)];
            lo = {std::min(lo.x, uv.x), std::min(lo.y, uv.y)};
            hi = {std::max(hi.x, uv.x), std::max(hi.y, uv.y)};
        }
        // 64 of 256 px is 0.25 in width, and 32 of 256 px is 0.125 in height.
        EXPECT_NEAR(hi.x - lo.x, 64.0f / 256.0f, 1e-6f);
        EXPECT_NEAR(hi.y - lo.y, 32.0f / 256.0f, 1e-6f);
        // The centre of the rectangle, away from its edges, where a neighbour's colour could come
        // in.
        const int cx = static_cast<int>((lo.x + hi.x) * 0.5f * 256.0f);
        const int cy = static_cast<int>((lo.y + hi.y) * 0.5f * 256.0f);
        const engine::Color32 at = atlas->GetPixel(cx, cy);
        EXPECT_EQ(at.r, colours[p].r);
        EXPECT_EQ(at.g, colours[p].g);
        EXPECT_EQ(at.b, colours[p].b);
        // Two rectangles are apart if they are apart on one axis; touching edges are allowed. The
        // lists hold the earlier parts only, as the current one is added after the check and so is
        // not compared with itself.
        for (std::size_t q = 0; q < mins.size(); ++q)
            EXPECT_TRUE(hi.x <= mins[q].x || lo.x >= maxs[q].x || hi.y <= mins[q].y || lo.y >= maxs[q].y);
        mins.push_back(lo);
        maxs.push_back(hi);
    }
    model.ExpectSourcesUntouched();
}

TEST_F(CombineSkinnedMerge, MergedBoneIndicesAddressTheConcatenatedBones) {
    Model model("Pikeman");
    ASSERT_TRUE(CombineSkinned::TryCombineObject(model.target, model.parts, true));
    auto* merged = model.target->GetComponent<engine::SkinnedMeshRenderer>();
    const std::vector<engine::Transform*> bones = merged->Bones();
    // "Tail" has no namesake under the target: each part adds one bone.
    ASSERT_EQ(bones.size(), 3u);
    // Part p is bound to rig bone p, so its first merged bone has to be the p-th name.
    const char* names[] = {"Root", "Spine", "Head"};
    const auto& mesh = *merged->SharedMesh();
    ASSERT_EQ(mesh.BoneWeights().size(), 12u);
    ASSERT_EQ(mesh.Bindposes().size(), 3u);
    for (int p = 0; p < 3; ++p) {
        const engine::BoneWeight w = mesh.BoneWeights()[static_cast<std::size_t>(p * 4)];
        // Stops the test here, as the index is used on the bones right below.
        ASSERT_LT(w.boneIndex0, 3);
        EXPECT_EQ(bones[static_cast<std::size_t>(w.boneIndex0)]->GetGameObject()->Name(), names[p]);
        // The rig has bones of the same names, so the name alone does not tell whose bone it is.
        // The merged mesh must follow the target's skeleton, which is the one that gets animated.
        EXPECT_TRUE(bones[static_cast<std::size_t>(w.boneIndex0)]->IsChildOf(model.target->GetTransform()));
        // Index 0 is the first bone of the whole merged list, so part 2's "Tail" weight of 0.25
        // goes to part 0's "Root" and not to its own "Head".
        EXPECT_EQ(w.boneIndex1, 0) << "the bone without a namesake follows the first";
        EXPECT_EQ(w.weight0, 0.75f);
        // Bindposes and bones run in step: the pose at a bone's index is the one its own part
        // brought along.
        EXPECT_EQ(mesh.Bindposes()[static_cast<std::size_t>(w.boneIndex0)],
                  engine::Matrix4x4::Translate({static_cast<float>(p), 0, 0}));
    }
}

TEST_F(CombineSkinnedMerge, AFailureHalfWayLeavesTheTargetAndTheSharedMeshesAsTheyWere) {
    Model model("Pikeman");
    // Two sub-meshes on the shared first mesh (two entries of one asset), a third part without
    // a mesh: the merge gives up after the first parts were read.
    model.meshes[0]->SetSubMeshCount(2);
    model.meshes[0]->SetTriangles({0, 1, 2}, 1);
    // Parts 0 and 1 now draw the same mesh, so a change made for one of them would also reach the
    // other.
    model.parts[1]->SetSharedMesh(model.meshes[0]);
    model.parts[2]->SetSharedMesh(nullptr);
    // Cut together with uvs, so that the check below covers the first two meshes.
    model.meshes.resize(2);
    model.uvs.resize(2);
    EXPECT_FALSE(CombineSkinned::TryCombineObject(model.target, model.parts, true));
    // The renderer may reach the target only once all the parts have been read; added earlier, it
    // would remain there half filled.
    EXPECT_EQ(model.target->GetComponent<engine::SkinnedMeshRenderer>(), nullptr);
    model.ExpectSourcesUntouched();
}

TEST_F(CombineMaterialTest, TheFirstMaterialGivesShaderAndRangeAndTheAtlasHasMipMaps) {
    // An empty list gives null instead of a material without a texture.
    EXPECT_EQ(CombineSkinned::CombineMaterial({}), nullptr);
    Model model("Pikeman");
    std::vector<std::shared_ptr<engine::Material>> materials;
    for (auto* part : model.parts)
        materials.push_back(part->SharedMaterial());
    const auto merged = CombineSkinned::CombineMaterial(materials);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->GetShader(), engine::Shader::Find("Unit/Part0"));
    EXPECT_EQ(merged->GetFloat("_EmissiveRange"), 0.5f);
    EXPECT_TRUE(merged->MainTexture()->HasMipChain());
    EXPECT_EQ(merged->MainTexture()->GetPixel(1, 1).r, 255) << "the first texture packed first";
    materials.front()->SetFloat("_EmissiveRange", 0.0f);
    // Without the range on the source the merged material has none either; it is not given a
    // default of 0.
    auto plain = std::make_shared<engine::Material>(engine::Shader::Find("Plain"));
    EXPECT_FALSE(CombineSkinned::CombineMaterial({plain})->HasProperty("_EmissiveRange"));
}

TEST_F(CombineSkinnedSeam, ThePoolsMergeReachesTheCombinerThroughTheSeams) {
    // Both links are needed: the pool calls the battle link, and that one passes the call on to
    // the presentation link, which reaches the combiner.
    PoolManagerLinks::SetBattle(std::make_shared<UnitsPoolBattleLinks>());
    BattleLinks::SetPresentation(std::make_shared<PresentationLinks>());
    Model one("Archer", 1);
    EXPECT_FALSE(PoolManagerLinks::Battle().TryCombineObject(*one.target, one.parts, true))
        << "the real combiner refuses one part (the stand-in said yes)";
    Model model("Archer");
    EXPECT_TRUE(PoolManagerLinks::Battle().TryCombineObject(*model.target, model.parts, true));
    EXPECT_NE(model.target->GetComponent<engine::SkinnedMeshRenderer>(), nullptr);
    // The checks above are all non-fatal, so these two lines are reached even when one fails, and
    // no later test finds the links still set.
    BattleLinks::SetPresentation(nullptr);
    PoolManagerLinks::SetBattle(nullptr);
}

}  // namespace

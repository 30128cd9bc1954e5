/*
 * Checks whether a model may be merged, then gathers the materials, submeshes and bones of its
 * part renderers into flat lists and builds one mesh and one material from them. The lists are
 * tied by position: a bone to its bindpose, a submesh to its material slot and atlas rectangle.
 * TryCombineObject packs the atlas before it moves the texture coordinates, because the rectangles
 * come out of the packing. It builds everything in locals and touches the target last.
 * CombineMaterial takes the same atlas path but leaves meshes alone.
 */
#include "battle/presentation/combine_skinned.h"

#include <exception>
#include <unordered_set>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "util/p.h"

namespace {

// The views point at string literals, so they stay valid for the whole run. Matching is exact and
// case-sensitive: "XiangYu_01" is excluded, "XiangYu" is not.
const std::unordered_set<std::string_view>& ExclusionTable() {
    static const std::unordered_set<std::string_view> table = {
        "ZhuBaJie",     "XiaoZhu",    "Eff_Fetter_WHSJ", "ZhaoYun",        "HuangZhong",    "DaQiao",
        "DiaoChan",     "JingKe",     "ZhuGeLiang",      "LvBu",           "SunShangXiang", "HuaMuLan",
        "QingShiHuang", "WuZeTian",   "AgateDragon",     "Phoenix",        "HanWuDi",       "ZhangFei",
        "ChengJiSiHan", "JiGuanNiao", "GuanYu",          "CaoCao",         "LiBai",         "XuanZang",
        "ZhouYu",       "LiYuanBa",   "NeZha",           "HuangYueYing",   "ChengYaoJin",   "WuSong",
        "CaiWenJi",     "XiaHouDun",  "LianPo",          "JingWei",        "ZhangLiao",     "MaChao",
        "XiangYu_01",   "HongFuNv",   "SunWuKong",       "XiongMaoJiuXian"};
    return table;
}

// Removes each copy of the suffix, not just the first: "LvBu(Clone)(Clone)" becomes "LvBu".
// Without this an instantiated model would miss its entry in the exclusion table.
std::string WithoutClone(std::string name) {
    static constexpr std::string_view kClone = "(Clone)";
    for (auto at = name.find(kClone); at != std::string::npos; at = name.find(kClone, at))
        name.erase(at, kClone.size());
    return name;
}

// The atlas of the materials' main textures and one rectangle per material.
std::vector<engine::Rect> PackMainTextures(engine::Texture2D& atlas,
                                           const std::vector<std::shared_ptr<engine::Material>>& materials) {
    // Owns the textures while the raw pointers below are handed to the packer.
    std::vector<std::shared_ptr<engine::Texture2D>> textures;
    std::vector<const engine::Texture2D*> raw;
    for (const auto& material : materials) {
        // A missing material still adds a null entry. Skipping it would shift every later
        // rectangle onto the wrong material.
        textures.push_back(material ? material->GetTexture(CombineSkinned::COMBINE_DIFFUSE_TEXTURE)
                                    : nullptr);
        raw.push_back(textures.back().get());
    }
    return atlas.PackTextures(raw, 0, 2048);
}

std::shared_ptr<engine::Material> NewMaterial(
    const engine::Shader* shader, const engine::Material* first, bool mipChain,
    std::vector<engine::Rect>* rects, const std::vector<std::shared_ptr<engine::Material>>& materials) {
    auto material = std::make_shared<engine::Material>(shader);
    // Copied only when the first material has the property; otherwise the new material keeps what
    // its shader gives it.
    if (first && first->HasProperty(CombineSkinned::COMBINE_DIFFUSE_RANGENAME))
        material->SetFloat(CombineSkinned::COMBINE_DIFFUSE_RANGENAME,
                           first->GetFloat(CombineSkinned::COMBINE_DIFFUSE_RANGENAME));
    auto atlas = std::make_shared<engine::Texture2D>(CombineSkinned::COMBINE_TEXTURE_MAX,
                                                     CombineSkinned::COMBINE_TEXTURE_MAX,
                                                     engine::TextureFormat::ETC2_RGBA1, mipChain);
    std::vector<engine::Rect> packed = PackMainTextures(*atlas, materials);
    // Only the mesh merge needs the rectangles; CombineMaterial passes null and drops them.
    if (rects) *rects = std::move(packed);
    material->SetMainTexture(std::move(atlas));
    return material;
}

}  // namespace

bool CombineSkinned::IsExcluded(std::string_view modelName) {
    RW_PATCH_STATIC(CombineSkinned, IsExcluded, modelName);
    return ExclusionTable().contains(modelName);
}

void CombineSkinned::OnCollectNeedCambineObjectData(const std::string& skeletonName) {
    RW_PATCH_STATIC(CombineSkinned, OnCollectNeedCambineObjectData, skeletonName);
}

bool CombineSkinned::TryCombineObject(engine::GameObject* _skeletonTarget,
                                      const std::vector<engine::SkinnedMeshRenderer*>& _NeedCombineMeshes,
                                      bool _NeedCombine) {
    RW_PATCH_STATIC(CombineSkinned, TryCombineObject, _skeletonTarget, _NeedCombineMeshes, _NeedCombine);
    // The null test has to come before the name is read below.
    if (!_NeedCombine || _NeedCombineMeshes.size() < 2 || !_skeletonTarget) return false;
    const std::string& name = _skeletonTarget->Name();
    if (name.find("eff_") != std::string::npos || name.find("Eff_") != std::string::npos) return false;
    // The stripped name is a temporary that lives until the end of this condition, long enough for
    // the view IsExcluded takes.
    if (IsExcluded(WithoutClone(name))) return false;
    OnCollectNeedCambineObjectData(name);
    try {
        const std::vector<engine::Transform*> sources =
            _skeletonTarget->GetComponentsInChildren<engine::Transform>(true);
        const engine::Shader* shader = nullptr;
        std::vector<std::shared_ptr<engine::Material>> materials;
        std::vector<engine::CombineInstance> parts;
        std::vector<engine::Transform*> bones;
        std::vector<engine::Matrix4x4> bindposes;
        for (engine::SkinnedMeshRenderer* renderer : _NeedCombineMeshes) {
            // One missing renderer or mesh gives up the whole merge through the catch below,
            // instead of producing a model that lacks a part.
            if (!renderer) throw std::invalid_argument("a part renderer is missing");
            const std::shared_ptr<engine::Mesh>& mesh = renderer->SharedMesh();
            if (!mesh)
                throw std::invalid_argument("part '" + renderer->GetGameObject()->Name() + "' has no mesh");
            // The last part that has a material decides the shader, while "_EmissiveRange" comes
            // from the first material, so the parts are expected to share one shader.
            if (auto own = renderer->SharedMaterial()) shader = own->GetShader();
            const auto& slots = renderer->SharedMaterials();
            materials.insert(materials.end(), slots.begin(), slots.end());
            // The part's bones by name among the target's transforms, in the combined list.
            std::vector<int> remap;
            // Each part appends its own bone entries even when another part uses the same
            // transform, because the bindposes may differ. With two parts of 20 and 15 matched
            // bones the list holds 35 entries and the second part's remap starts at 20.
            const std::vector<engine::Transform*> partBones = renderer->Bones();
            for (std::size_t j = 0; j < partBones.size(); ++j) {
                engine::Transform* found = nullptr;
                // Bones are matched by object name and the first hit wins, so names should be
                // unique within the skeleton.
                if (partBones[j])
                    for (engine::Transform* t : sources)
                        if (t->GetGameObject()->Name() == partBones[j]->GetGameObject()->Name()) {
                            found = t;
                            break;
                        }
                // Nothing is added to bones or bindposes here, which keeps the two lists the same
                // length.
                if (!found) {
                    remap.push_back(0);  // no namesake: the vertex follows the first bone
                    continue;
                }
                remap.push_back(static_cast<int>(bones.size()));
                bones.push_back(found);
                // Must be pushed together with the bone: entry i here belongs to bones[i]. A mesh
                // with fewer bindposes than bones gets identity for the rest.
                bindposes.push_back(j < mesh->Bindposes().size() ? mesh->Bindposes()[j]
                                                                 : engine::Matrix4x4::Identity());
            }
            // One part per submesh, all with the same bone remap, so that each submesh can carry
            // its own atlas coordinates.
            for (int k = 0; k < mesh->SubMeshCount(); ++k)
                parts.push_back({mesh, k, engine::Matrix4x4::Identity(), remap, {}});
        }
        std::vector<engine::Rect> rects;
        std::shared_ptr<engine::Material> merged = NewMaterial(
            shader, materials.empty() ? nullptr : materials.front().get(), false, &rects, materials);
        // Each part's coordinates moved into its rectangle, in the merged mesh only.
        for (std::size_t i = 0; i < parts.size() && i < rects.size(); ++i) {
            // Rectangles are counted per material slot and parts per submesh, so index i fits both
            // only while each renderer has one slot per submesh.
            const engine::Rect r = rects[i];
            std::vector<engine::Vector2> uv = parts[i].mesh->GetUVs(0);
            // With a rectangle at x 0.5, y 0 and 0.5 wide and high, the point (0.5, 1) moves to
            // (0.75, 0.5). Coordinates outside 0..1 would land outside the rectangle, so tiled
            // textures do not fit this scheme.
            for (engine::Vector2& p : uv)
                p = engine::Vector2{p.x * r.width + r.x, p.y * r.height + r.y};
            parts[i].uv0 = std::move(uv);
        }
        auto mesh = std::make_shared<engine::Mesh>(name);
        mesh->CombineMeshes(parts, true, true);
        mesh->SetBindposes(std::move(bindposes));
        mesh->Optimize();
        // First step that touches the target; an exception before this point only discards locals.
        // A renderer already on the target is reused.
        auto* target = _skeletonTarget->GetComponent<engine::SkinnedMeshRenderer>();
        if (!target) target = _skeletonTarget->AddComponent<engine::SkinnedMeshRenderer>();
        target->SetUpdateWhenOffscreen(true);
        target->SetSharedMesh(std::move(mesh));
        target->SetBones(bones);
        target->SetMaterial(std::move(merged));
        return true;
    } catch (const std::exception& e) {
        P::LogException(e);
        return false;
    }
}

std::shared_ptr<engine::Material> CombineSkinned::CombineMaterial(
    const std::vector<std::shared_ptr<engine::Material>>& materials) {
    RW_PATCH_STATIC(CombineSkinned, CombineMaterial, materials);
    // Only the first entry must exist; later null entries are packed as null textures. A mesh
    // merged earlier fits the new atlas only if the materials come in the same order and pack into
    // the same layout.
    if (materials.empty() || !materials.front()) return nullptr;
    return NewMaterial(materials.front()->GetShader(), materials.front().get(), true, nullptr, materials);
}

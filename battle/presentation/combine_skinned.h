#pragma once
// Merges the skinned parts of a unit model into one skinned mesh with one material whose main
// texture is an atlas of the parts' textures, so that the unit draws in one call. The model pool
// merges a new unit model with it while its merge switch is on and then hides the parts; buffs,
// the enemy set-up and replays rebuild the merged material with CombineMaterial.
//
// The merge never writes the part meshes (they are assets shared by every model): the atlas
// coordinates go into the merged mesh only, so a failure half-way leaves every source as it was.
// Main thread.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/patch/patch_hook.h"

namespace engine {
class GameObject;
class Material;
class SkinnedMeshRenderer;
}  // namespace engine

class CombineSkinned {
public:
    static constexpr std::string_view COMBINE_DIFFUSE_TEXTURE = "_MainTex";
    static constexpr std::string_view COMBINE_DIFFUSE_RANGENAME = "_EmissiveRange";
    static constexpr int COMBINE_TEXTURE_MAX = 256;

    CombineSkinned() = delete;

    // Merges the renderers into one skinned mesh renderer on the target. False, with nothing
    // changed, when needCombine is false, for fewer than two renderers, a target whose name holds
    // "eff_" or "Eff_" or whose name without "(Clone)" is excluded, and when the merge fails (the
    // failure is logged).
    static bool TryCombineObject(engine::GameObject* _skeletonTarget,
                                 const std::vector<engine::SkinnedMeshRenderer*>& _NeedCombineMeshes,
                                 bool _NeedCombine);
    // A merged material of the materials' main textures (with mip maps); the first material gives
    // the shader and "_EmissiveRange". Null for no material.
    static std::shared_ptr<engine::Material> CombineMaterial(
        const std::vector<std::shared_ptr<engine::Material>>& materials);
    // Empty: a hook for script patches, called before each merge.
    static void OnCollectNeedCambineObjectData(const std::string& skeletonName);

    // The exclusion table: model names never merged.
    static bool IsExcluded(std::string_view modelName);
};

/*
 * Changes the look of a soldier model by copying properties into the materials its parts already
 * have. OnChangeTexture picks the source set, either from EnemyManager or from the sceneMaterials
 * callback. CopyTextures then finds the parts by name and chooses a source for each by model and
 * degree. Missing parts or materials are passed over, so an incomplete model is changed as far as
 * it can be.
 */
#include "battle/flow/enemy_manager.h"
#include "foundation/patch/patch_hook.h"
#include "minigames/cutvx_soldier_render.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace {

// The part renderers in body, weapon, second weapon, head order (null where a part is missing).
std::vector<engine::SkinnedMeshRenderer*> CutVxSkinParts(engine::Transform* transform,
                                                         const std::vector<std::string>& names) {
    // Sized to names from the start, so a fixed position can be indexed even when the model has no
    // children.
    std::vector<engine::SkinnedMeshRenderer*> parts(names.size(), nullptr);
    if (!transform || transform->ChildCount() == 0) return parts;
    engine::Transform* holder = transform->GetChild(0);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (engine::Transform* part = holder->Find(names[i]))
            parts[i] = part->GetGameObject()->GetComponent<engine::SkinnedMeshRenderer>();
    return parts;
}

void CutVxSkinCopy(engine::SkinnedMeshRenderer* part, const ModelChangedSkinUtil::Materials& from, int at) {
    // Indices computed from the degree may fall outside the set: degree 0 gives -1 for the body,
    // which leaves the part as it is.
    if (!part || at < 0 || static_cast<std::size_t>(at) >= from.size() || !from[static_cast<std::size_t>(at)])
        return;
    // Copies values instead of assigning the material, so the set's own material is not tied to
    // this model.
    if (auto own = part->GetMaterial()) own->CopyPropertiesFromMaterial(*from[static_cast<std::size_t>(at)]);
}

}  // namespace

void ModelChangedSkinUtil::OnChangeModel(engine::Transform* transform, const std::string& model,
                                         std::int32_t degree, bool isSkin) {
    RW_PATCH_STATIC(ModelChangedSkinUtil, OnChangeModel, transform, model, degree, isSkin);
}

// For type 2, "ArcherModel" and degree 3 the body is "ArcherModel_03_low" and the weapon
// "ArcherModel_03_w_low". Other types give an empty list, which makes CopyTextures stop.
std::vector<std::string> ModelChangedSkinUtil::PartNames(std::int32_t type, const std::string& model,
                                                         std::int32_t degree) {
    if (type == 1) return {model, model + "_w", model + "_w2", model + "_h"};
    if (type == 2) {
        const std::string base = model + "_0" + std::to_string(degree);
        return {base + "_low", base + "_w_low", base + "_w2_low", base + "_h_low"};
    }
    return {};
}

void ModelChangedSkinUtil::OnChangeTexture(engine::Transform* transform, std::int32_t type,
                                           const std::string& model, std::int32_t degree, bool isSkin) {
    RW_PATCH_STATIC(ModelChangedSkinUtil, OnChangeTexture, transform, type, model, degree, isSkin);
    if (isSkin) {
        EnemyManager* enemies = EnemyManager::Instance();
        // Without an EnemyManager the model keeps its look; there is no fallback to
        // sceneMaterials.
        if (!enemies) return;
        const MaterialSet set{enemies->materialsInfantry, enemies->materialsPikeman, enemies->materialsArcher,
                              enemies->materialsCavalry};
        CopyTextures(transform, type, model, degree, set);
        return;
    }
    if (sceneMaterials) CopyTextures(transform, type, model, degree, sceneMaterials());
}

void ModelChangedSkinUtil::CopyTextures(engine::Transform* transform, std::int32_t type,
                                        const std::string& model, std::int32_t degree,
                                        const MaterialSet& set) {
    RW_PATCH_STATIC(ModelChangedSkinUtil, CopyTextures, transform, type, model, degree, set);
    const std::vector<std::string> names = PartNames(type, model, degree);
    if (names.empty() || model.empty()) return;
    const auto parts = CutVxSkinParts(transform, names);
    // Has to match the order in which PartNames lists the parts.
    enum { kBody, kWeapon, kWeapon2, kHead };
    if (model == "InfantryModel") {
        CutVxSkinCopy(parts[kBody], set.infantry, degree - 1);
        if (degree == 3) CutVxSkinCopy(parts[kWeapon], set.infantry, 4);
    } else if (model == "PikemanModel") {
        CutVxSkinCopy(parts[kBody], set.pikeman, degree - 1);
    } else if (model == "ArcherModel") {
        CutVxSkinCopy(parts[kBody], set.archer, degree - 1);
        // Degree 2 takes entry 1 for the body and 4 for both weapons, degree 3 takes 2 and 5;
        // degree 1 leaves the weapons alone.
        if (degree >= 2) {
            CutVxSkinCopy(parts[kWeapon], set.archer, degree + 2);
            CutVxSkinCopy(parts[kWeapon2], set.archer, degree + 2);
        }
    } else if (model == "CavalryModel") {
        CutVxSkinCopy(parts[kBody], set.cavalry, degree - 1);
        // Heads follow three body entries: degree 1 uses 0 for the body and 3 for the head.
        CutVxSkinCopy(parts[kHead], set.cavalry, degree + 2);
    }
}

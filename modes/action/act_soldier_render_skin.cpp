// The materials of enemy soldier models: the parts copy the battle's enemy manager's materials of
// their degree.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/flow/enemy_manager.h"
#include "foundation/patch/patch_hook.h"
#include "modes/action/act_soldier_render.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace {

using ActSkinMaterials = std::vector<std::shared_ptr<engine::Material>>;

// The part's own material takes the properties of from[at]; a missing part or an index outside
// the array changes nothing. The index is 64-bit: a degree from the tables is offset before it
// is checked.
void ActSkinCopy(engine::SkinnedMeshRenderer* part, const ActSkinMaterials& from, std::int64_t at) {
    // The range test stays signed, so degree 0, which arrives as index -1, is refused here instead
    // of turning into a huge value in the size_t cast below.
    if (!part || at < 0 || at >= static_cast<std::int64_t>(from.size())) return;
    const auto& material = from[static_cast<std::size_t>(at)];
    if (!material) return;
    // Properties are copied rather than the pointer assigned, so the part keeps its own material
    // object and the manager's array entry is only read.
    if (auto own = part->GetMaterial()) own->CopyPropertiesFromMaterial(*material);
}

}  // namespace

// Only generic soldiers use their level as the degree; every other mode passes 1, which selects
// the first body material of its kind.
void ActSoldierRender::changeMode() {
    RW_PATCH(ActSoldierRender, changeMode);
    engine::GameObject* go = gameObject.Get();
    if (!go) return;
    OnChangeTexture(go->GetTransform(), 2, mode, IsGenericSoldier(mode) ? level : 1);
}

void ActSoldierRender::OnChangeTexture(engine::Transform* transform, std::int32_t type,
                                       const std::string& model, std::int32_t degree) {
    // Type 2 puts the degree into the node names: InfantryModel at degree 3 looks for
    // InfantryModel_03_low, InfantryModel_03_w_low and so on. Type 1 names carry no degree, and
    // other types return without touching anything.
    RW_PATCH_STATIC(ActSoldierRender, OnChangeTexture, transform, type, model, degree);
    std::vector<std::string> names;
    if (type == 1) {
        names = {model, model + "_w", model + "_w2", model + "_h"};
    } else if (type == 2) {
        const std::string base = model + "_0" + std::to_string(degree);
        names = {base + "_low", base + "_w_low", base + "_w2_low", base + "_h_low"};
    } else {
        return;
    }
    EnemyManager* enemies = EnemyManager::Instance();
    if (!enemies || !transform || transform->ChildCount() == 0) return;
    engine::Transform* holder = transform->GetChild(0);
    // Slots line up with names, and a node that isn't found leaves its slot null, which
    // ActSkinCopy skips.
    std::vector<engine::SkinnedMeshRenderer*> parts(names.size(), nullptr);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (engine::Transform* part = holder->Find(names[i]))
            parts[i] = part->GetGameObject()->GetComponent<engine::SkinnedMeshRenderer>();
    // These indices must keep the order in which both name lists above are filled.
    enum { kBody, kWeapon, kWeapon2, kHead };
    const std::int64_t deg = degree;
    if (model == "InfantryModel") {
        ActSkinCopy(parts[kBody], enemies->materialsInfantry, deg - 1);
        // Infantry at degree 3 takes entry 2 for the body and entry 4 for the weapon; at other
        // degrees the weapon is left as it is.
        if (degree == 3) ActSkinCopy(parts[kWeapon], enemies->materialsInfantry, 4);
    } else if (model == "PikemanModel") {
        ActSkinCopy(parts[kBody], enemies->materialsPikeman, deg - 1);
    } else if (model == "ArcherModel") {
        ActSkinCopy(parts[kBody], enemies->materialsArcher, deg - 1);
        if (degree >= 2) {
            // Both archer weapon parts share one entry, 4 at degree 2 and 5 at degree 3, while the
            // body uses 1 and 2.
            ActSkinCopy(parts[kWeapon], enemies->materialsArcher, deg + 2);
            ActSkinCopy(parts[kWeapon2], enemies->materialsArcher, deg + 2);
        }
    } else if (model == "CavalryModel") {
        ActSkinCopy(parts[kBody], enemies->materialsCavalry, deg - 1);
        // The head entries follow three body entries: degree 1 reads 0 for the body and 3 for the
        // head.
        ActSkinCopy(parts[kHead], enemies->materialsCavalry, deg + 2);
    }
}

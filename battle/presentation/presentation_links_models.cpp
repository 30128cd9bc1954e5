// The presentation seam's model helpers: the merge of skinned parts and the instancing calls.
#include "battle/presentation/animation_instancing.h"
#include "battle/presentation/combine_skinned.h"
#include "battle/presentation/presentation_links.h"
#include "battle/units/i_character.h"
#include "platform/core/game_object.h"
#include "platform/render/texture.h"

std::shared_ptr<engine::Material> PresentationLinks::CombineMaterial(
    const std::vector<std::shared_ptr<engine::Material>>& materials) {
    return CombineSkinned::CombineMaterial(materials);
}

bool PresentationLinks::TryCombineObject(engine::GameObject& target,
                                         const std::vector<engine::SkinnedMeshRenderer*>& parts,
                                         bool needCombine) {
    return CombineSkinned::TryCombineObject(&target, parts, needCombine);
}

void PresentationLinks::LoadTextAsset() {
    AnimationInstancing::AnimationManager::Instance()->LoadTextAsset();
}

void PresentationLinks::GatherAnimationIstancing(engine::IAnimationInstancing& created,
                                                 engine::IAnimationInstancing& origin) {
    auto* copy = dynamic_cast<AnimationInstancing::AnimationInstancing*>(&created);
    auto* original = dynamic_cast<AnimationInstancing::AnimationInstancing*>(&origin);
    if (copy && original)
        AnimationInstancing::AnimationInstancingMgr::Instance()->GatherAnimationIstancing(*copy, *original);
}

void PresentationLinks::ToggleAllInstancVisible(bool visible) {
    AnimationInstancing::AnimationInstancingMgr::Instance()->ToggleAllInstancVisible(visible);
}

// The stone and ice looks of the control buffs on the unit's instanced avatar. The avatar only
// borrows the texture: the buff manager keeps it for as long as the look lasts.
void PresentationLinks::ToogleBuffEffect(ICharacter& character, std::int32_t buffType,
                                         engine::Texture2D* texture, bool enable) {
    engine::GameObject* go = character.GameObject();
    auto* avatar = go ? go->GetComponentInChildren<AnimationInstancing::AnimationInstancing>(true) : nullptr;
    if (!avatar) return;
    std::shared_ptr<engine::Texture2D> borrowed(texture, [](engine::Texture2D*) {});
    avatar->ToogleBuffEffect(buffType, texture ? std::move(borrowed) : nullptr, enable);
}

void PresentationLinks::TryRemoveInstance(ICharacter& character) {
    engine::GameObject* go = character.GameObject();
    if (!go) return;
    if (auto* avatar = go->GetComponentInChildren<AnimationInstancing::AnimationInstancing>(true))
        avatar->TryRemove();
}

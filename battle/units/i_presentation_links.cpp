// The presentation seam's neutral answers; the base keeps the effects it was asked to show. Its
// stand-in for the camera's move to the fight view is in i_presentation_links_fight_view.cpp.

#include "battle/units/i_presentation_links.h"

#include <memory>
#include <string>
#include <utility>

#include "battle/units/battle_links_slot.h"
#include "battle/units/i_character.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

// Default behaviour for a battle that runs with no real presentation attached. Effect requests end
// up as ids in m_shown, while camera, HUD, weather and scene calls do nothing or return a neutral
// value, so battle code can call them unconditionally. The exceptions act on real scene objects:
// one searches a unit's transform tree by name, another deactivates an effect object. A derived
// class overrides these virtuals, and BattleLinks at the end installs an implementation and hands
// out the current one.
void IPresentationLinks::ShowEffect(std::int32_t effectId, ICaster*, ICaster*) {
    if (effectId == 0 || effectId == -1) return;
    battle_links_detail::Keep(m_shown, effectId, kKept);
}

// The callback is left unnamed because no instance is created here; it is dropped without being
// run, unlike in ShowEffectBetweenThen.
void IPresentationLinks::ShowEffectNoAutoRecycle(std::int32_t effectId, engine::Transform*,
                                                 std::function<void(engine::GameObject*)>) {
    if (effectId == 0 || effectId == -1) return;
    battle_links_detail::Keep(m_shown, effectId, kKept);
}

bool IPresentationLinks::HasMainCamera() {
    return false;
}

// The result does not depend on earlier AddCameraTarget calls, since the base stores no targets.
engine::Vector3 IPresentationLinks::GetAveragePos() {
    return {};
}

void IPresentationLinks::AddCameraTarget(ICharacter&) {}
void IPresentationLinks::ClearHud() {}

// Null is returned even for a non-empty list, so callers must handle having no merged material.
std::shared_ptr<engine::Material> IPresentationLinks::CombineMaterial(
    const std::vector<std::shared_ptr<engine::Material>>&) {
    return nullptr;
}

void IPresentationLinks::ShowHudCrit(engine::Transform*, std::int32_t, const std::string&) {}
void IPresentationLinks::ShowHudDoubleCrit(engine::Transform*, const std::string&) {}
void IPresentationLinks::TryRemoveInstance(ICharacter&) {}

void IPresentationLinks::ShowEffectNoAutoRecycleAt(std::int32_t effectId, engine::Transform* caster,
                                                   engine::Transform*,
                                                   std::function<void(engine::GameObject*)> callback) {
    // This call is virtual, so a derived class that overrides only ShowEffectNoAutoRecycle
    // receives these requests too. The target node is dropped.
    ShowEffectNoAutoRecycle(effectId, caster, std::move(callback));
}

namespace {

// Pre-order search that never tests the starting node itself. With children A and X, where A also
// has a child X, the X under A is returned because A's subtree is finished before the next
// sibling.
engine::Transform* FindDescendant(engine::Transform* node, const std::string& name) {
    for (int i = 0; i < node->ChildCount(); ++i) {
        engine::Transform* child = node->GetChild(i);
        if (child->GetGameObject()->Name() == name) return child;
        if (engine::Transform* found = FindDescendant(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

engine::GameObject* IPresentationLinks::FindEffectFromTargetByName(ICharacter& target,
                                                                   const std::string& name) {
    engine::GameObject* go = target.GameObject();
    // A unit may have no scene object, and an empty name must not match an unnamed node.
    if (!go || name.empty()) return nullptr;
    engine::Transform* found = FindDescendant(go->GetTransform(), name);
    return found ? found->GetGameObject() : nullptr;
}

void IPresentationLinks::HideEffect(std::int32_t, engine::GameObject* effect) {
    // The object is only deactivated, not destroyed, so pointers to it stay valid.
    if (effect) effect->SetActive(false);
}

void IPresentationLinks::ShowEffectBetween(std::int32_t effectId, engine::Transform*, engine::Transform*) {
    // The qualified name bypasses virtual dispatch: the id is recorded here even if a derived
    // class overrides ShowEffect, and that override never sees the null casters.
    IPresentationLinks::ShowEffect(effectId, nullptr, nullptr);
}

void IPresentationLinks::ShakeMainCamera(float, float) {}
void IPresentationLinks::ShowPassiveSkillHud(engine::Transform*, const std::string&) {}
void IPresentationLinks::hideSceneThings() {}
void IPresentationLinks::genSceneThings() {}
void IPresentationLinks::AddWeatherEffect(bool, bool) {}
void IPresentationLinks::InitEnvironment() {}
void IPresentationLinks::InitCameraPos() {}
void IPresentationLinks::ClearCameraTarget() {}
void IPresentationLinks::ToggleAllInstancVisible(bool) {}
void IPresentationLinks::ResetManual() {}
void IPresentationLinks::SetToBattleArraySpeed(float) {}
void IPresentationLinks::ClearEffects() {}
void IPresentationLinks::FlyDropCoin(engine::GameObject*) {}
void IPresentationLinks::DestroyDropCoin(engine::GameObject*) {}

void IPresentationLinks::DropItemBoxAt(engine::GameObject*, std::int32_t, engine::Vector3, engine::Vector3,
                                       const std::string&) {}

float IPresentationLinks::DropCoinEndWait() {
    return 0.0f;
}

bool IPresentationLinks::TryCombineObject(engine::GameObject&,
                                          const std::vector<engine::SkinnedMeshRenderer*>& parts, bool) {
    // Nothing is merged and the target is untouched; only an empty list yields false.
    return !parts.empty();
}

void IPresentationLinks::LoadTextAsset() {}

void IPresentationLinks::GatherAnimationIstancing(engine::IAnimationInstancing&,
                                                  engine::IAnimationInstancing&) {}

void IPresentationLinks::SwitchToFightView() {}
void IPresentationLinks::SwitchFightViewNoAni(bool) {}
void IPresentationLinks::SwitchSoldierBagView(std::int32_t, bool) {}
void IPresentationLinks::ChangeWeather(std::int32_t, float) {}
void IPresentationLinks::PlaySceneMusic() {}
void IPresentationLinks::StopSceneMusic() {}

engine::GameObject* IPresentationLinks::FindEffectFromWorldByName(const std::string&) {
    return nullptr;
}

void IPresentationLinks::ToogleBuffEffect(ICharacter&, std::int32_t, engine::Texture2D*, bool) {}
void IPresentationLinks::RemoveCameraTarget(ICharacter&) {}

void IPresentationLinks::ShowEffectBetweenThen(std::int32_t effectId, engine::Transform*, engine::Transform*,
                                               std::function<void(engine::GameObject*)> callback) {
    IPresentationLinks::ShowEffect(effectId, nullptr, nullptr);
    // Runs before this method returns, even for ids 0 and -1, so callbacks must accept null. The
    // check matters because calling an empty std::function throws.
    if (callback) callback(nullptr);
}

void BattleLinks::SetPresentation(std::shared_ptr<IPresentationLinks> links) {
    battle_links_detail::Install(std::move(links));
}
// The reference carries no ownership, so fetch it anew instead of holding it across
// SetPresentation.
IPresentationLinks& BattleLinks::Presentation() {
    return battle_links_detail::Current<IPresentationLinks>();
}

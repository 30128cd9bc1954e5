// The presentation seam's effect and HUD part: effect calls go to EffectMgr (after the seam's own
// record of the ids asked for), panel calls to HudManager in the callers' order: GetHud, SetTag,
// the text or image, Show.

#include "battle/presentation/effect_mgr.h"
#include "battle/presentation/hud_manager.h"
#include "battle/presentation/hud_panels.h"
#include "battle/presentation/presentation_links.h"
#include "battle/units/i_caster.h"
#include "battle/units/i_character.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace {

engine::Transform* TransformOf(ICaster* caster) {
    return caster ? caster->Transform() : nullptr;
}

}  // namespace

void PresentationLinks::ShowEffect(std::int32_t effectId, ICaster* caster, ICaster* target) {
    RW_PATCH(PresentationLinks, ShowEffect, effectId, caster, target);
    IPresentationLinks::ShowEffect(effectId, caster, target);
    EffectMgr::ShowEffect(effectId, TransformOf(caster), TransformOf(target));
}

void PresentationLinks::ShowEffectNoAutoRecycle(std::int32_t effectId, engine::Transform* parent,
                                                std::function<void(engine::GameObject*)> callback) {
    RW_PATCH(PresentationLinks, ShowEffectNoAutoRecycle, effectId, parent, callback);
    IPresentationLinks::ShowEffectNoAutoRecycle(effectId, parent, {});
    EffectMgr::ShowEffectNoAutoRecycle(effectId, parent, nullptr, callback);
}

void PresentationLinks::ShowEffectNoAutoRecycleAt(std::int32_t effectId, engine::Transform* caster,
                                                  engine::Transform* target,
                                                  std::function<void(engine::GameObject*)> callback) {
    RW_PATCH(PresentationLinks, ShowEffectNoAutoRecycleAt, effectId, caster, target, callback);
    IPresentationLinks::ShowEffectNoAutoRecycle(effectId, caster, {});
    EffectMgr::ShowEffectNoAutoRecycle(effectId, caster, target, callback);
}

engine::GameObject* PresentationLinks::FindEffectFromTargetByName(ICharacter& target,
                                                                  const std::string& name) {
    RW_PATCH(PresentationLinks, FindEffectFromTargetByName, target, name);
    engine::GameObject* unit = target.GameObject();
    if (!unit) return nullptr;
    engine::Transform* found = EffectMgr::FindEffectFromTargetByName(name, unit->GetTransform());
    return found ? found->GetGameObject() : nullptr;
}

void PresentationLinks::HideEffect(std::int32_t effectId, engine::GameObject* effect) {
    RW_PATCH(PresentationLinks, HideEffect, effectId, effect);
    EffectMgr::HideEffect(effectId, effect);
}

void PresentationLinks::ShowEffectBetween(std::int32_t effectId, engine::Transform* caster,
                                          engine::Transform* target) {
    RW_PATCH(PresentationLinks, ShowEffectBetween, effectId, caster, target);
    IPresentationLinks::ShowEffect(effectId, nullptr, nullptr);
    EffectMgr::ShowEffect(effectId, caster, target);
}

void PresentationLinks::ClearEffects() {
    RW_PATCH(PresentationLinks, ClearEffects);
    EffectMgr::Clear();
}

void PresentationLinks::ClearHud() {
    RW_PATCH(PresentationLinks, ClearHud);
    HudManager::Instance().Clear();
}

void PresentationLinks::ShowHudCrit(engine::Transform* tag, std::int32_t number, const std::string& color) {
    RW_PATCH(PresentationLinks, ShowHudCrit, tag, number, color);
    engine::Ref<engine::Transform> at(tag);
    HudManager::Instance().GetHud<Hud_Crit>(enHudPanelType::Normal_Crit, [at, number, color](Hud_Crit* hud) {
        if (!hud || !at) return;
        hud->SetTag(at.Get());
        hud->SetHudText(number, color);
        hud->Show();
    });
}

void PresentationLinks::ShowHudDoubleCrit(engine::Transform* tag, const std::string& text) {
    RW_PATCH(PresentationLinks, ShowHudDoubleCrit, tag, text);
    engine::Ref<engine::Transform> at(tag);
    HudManager::Instance().GetHud<Hud_Double_Crit>(enHudPanelType::Double_Crit,
                                                   [at, text](Hud_Double_Crit* hud) {
                                                       if (!hud || !at) return;
                                                       hud->SetTag(at.Get());
                                                       hud->SetHudText(text);
                                                       hud->Show();
                                                   });
}

void PresentationLinks::ShowPassiveSkillHud(engine::Transform* tag, const std::string& image) {
    RW_PATCH(PresentationLinks, ShowPassiveSkillHud, tag, image);
    engine::Ref<engine::Transform> at(tag);
    HudManager::Instance().GetHud<Hud_Passive_Skill>(enHudPanelType::Passive_Skill,
                                                     [at, image](Hud_Passive_Skill* hud) {
                                                         if (!hud || !at) return;
                                                         hud->SetTag(at.Get());
                                                         hud->SetHudImage(image);
                                                         hud->Show();
                                                     });
}

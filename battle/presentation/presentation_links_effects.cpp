// The presentation seam's effect, HUD and drop part: effect calls go to EffectMgr (after the seam's own
// record of the ids asked for), panel calls to HudManager in the callers' order: GetHud, SetTag,
// the text or image, Show.

#include "assets/pool_manager.h"
#include "battle/presentation/drop_body.h"
#include "battle/presentation/effect_mgr.h"
#include "battle/presentation/hud_manager.h"
#include "battle/presentation/hud_panels.h"
#include "battle/presentation/presentation_links.h"
#include "battle/units/i_caster.h"
#include "battle/units/i_character.h"
#include "battle/units/i_presentation_links.h"
#include "config/data_manager.h"
#include "config/generated/records/effect.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace {

// Turns a missing caster or target into a null transform, so ShowEffect can pass either one on
// without a check of its own.
engine::Transform* TransformOf(ICaster* caster) {
    return caster ? caster->Transform() : nullptr;
}

}  // namespace

void PresentationLinks::ShowEffect(std::int32_t effectId, ICaster* caster, ICaster* target) {
    RW_PATCH(PresentationLinks, ShowEffect, effectId, caster, target);
    // The base class is named explicitly because a plain ShowEffect call would be virtual and come
    // back to this override without end. The same holds for the other base calls below.
    IPresentationLinks::ShowEffect(effectId, caster, target);
    EffectMgr::ShowEffect(effectId, TransformOf(caster), TransformOf(target));
}

void PresentationLinks::ShowEffectNoAutoRecycle(std::int32_t effectId, engine::Transform* parent,
                                                std::function<void(engine::GameObject*)> callback) {
    RW_PATCH(PresentationLinks, ShowEffectNoAutoRecycle, effectId, parent, callback);
    // The base gets an empty callback and only EffectMgr gets the real one, so the caller is not
    // called back from both.
    IPresentationLinks::ShowEffectNoAutoRecycle(effectId, parent, {});
    // The null is the target's place: this form has only a parent, while ShowEffectNoAutoRecycleAt
    // fills both places.
    EffectMgr::ShowEffectNoAutoRecycle(effectId, parent, nullptr, callback);
}

void PresentationLinks::ShowEffectNoAutoRecycleAt(std::int32_t effectId, engine::Transform* caster,
                                                  engine::Transform* target,
                                                  std::function<void(engine::GameObject*)> callback) {
    RW_PATCH(PresentationLinks, ShowEffectNoAutoRecycleAt, effectId, caster, target, callback);
    // Recorded through the base's parent form, with the caster as parent; the target goes to
    // EffectMgr only.
    IPresentationLinks::ShowEffectNoAutoRecycle(effectId, caster, {});
    EffectMgr::ShowEffectNoAutoRecycle(effectId, caster, target, callback);
}

engine::GameObject* PresentationLinks::FindEffectFromTargetByName(ICharacter& target,
                                                                  const std::string& name) {
    RW_PATCH(PresentationLinks, FindEffectFromTargetByName, target, name);
    engine::GameObject* unit = target.GameObject();
    // A character may have no game object, and then there is nothing to search under; the caller
    // gets null, just as for a name that is not found.
    if (!unit) return nullptr;
    engine::Transform* found = EffectMgr::FindEffectFromTargetByName(name, unit->GetTransform());
    return found ? found->GetGameObject() : nullptr;
}

engine::GameObject* PresentationLinks::FindEffectFromWorldByName(const std::string& name) {
    RW_PATCH(PresentationLinks, FindEffectFromWorldByName, name);
    engine::Transform* found = EffectMgr::FindEffectFromWorldByName(name);
    return found ? found->GetGameObject() : nullptr;
}

void PresentationLinks::HideEffect(std::int32_t effectId, engine::GameObject* effect) {
    RW_PATCH(PresentationLinks, HideEffect, effectId, effect);
    // Hiding goes to EffectMgr alone, as the base call in the show methods is about effects asked
    // for. The id must be the one the effect was shown with.
    EffectMgr::HideEffect(effectId, effect);
}

void PresentationLinks::ShowEffectBetween(std::int32_t effectId, engine::Transform* caster,
                                          engine::Transform* target) {
    RW_PATCH(PresentationLinks, ShowEffectBetween, effectId, caster, target);
    // The base method takes ICaster pointers and only transforms are at hand here, so the id is
    // passed with no caster or target.
    IPresentationLinks::ShowEffect(effectId, nullptr, nullptr);
    EffectMgr::ShowEffect(effectId, caster, target);
}

void PresentationLinks::ShowEffectBetweenThen(std::int32_t effectId, engine::Transform* caster,
                                              engine::Transform* target,
                                              std::function<void(engine::GameObject*)> callback) {
    RW_PATCH(PresentationLinks, ShowEffectBetweenThen, effectId, caster, target, callback);
    // Comes before the checks below, so an id is recorded even when its effect turns out not to be
    // showable.
    IPresentationLinks::ShowEffect(effectId, nullptr, nullptr);
    // An id of 0 or less skips the table lookup and counts as having no row.
    const effect* row = effectId > 0 ? DataManager::Instance().GetEffectById(effectId) : nullptr;
    // Only a row centred on the target needs one. With a null target such a row fails the check
    // below, while a row with another centre still goes on to EffectMgr.
    const bool needsTarget = row && row->target == static_cast<std::int32_t>(EffectMgr::CenterType::Target);
    // These cases are tested up front so that a caller waiting for the effect gets its answer
    // here. Dropping one of them would leave that answer to EffectMgr.
    if (!row || !caster || (needsTarget && !target) || !PoolManager::Instance.Get()) {
        // This runs before the method returns, so the caller must have its own state ready before
        // calling. An empty callback is allowed and is skipped.
        if (callback) callback(nullptr);
        return;
    }
    EffectMgr::ShowEffect(effectId, caster, target, callback);
}

void PresentationLinks::ClearEffects() {
    RW_PATCH(PresentationLinks, ClearEffects);
    EffectMgr::Clear();
}

void PresentationLinks::ClearHud() {
    RW_PATCH(PresentationLinks, ClearHud);
    HudManager::Instance().Clear();
}

// GetHud answers at once (or never), so the callbacks may see the caller's frame: capturing one
// pointer keeps them free of heap storage.
void PresentationLinks::ShowHudCrit(engine::Transform* tag, std::int32_t number, const std::string& color) {
    RW_PATCH(PresentationLinks, ShowHudCrit, tag, number, color);
    if (!tag) return;
    // The struct holds a reference to the caller's string and itself lives on this stack frame, so
    // it is valid only until this method returns. If GetHud ever called back later, both would
    // dangle and the values would have to be copied into the callback.
    struct Args {
        engine::Transform* tag;
        std::int32_t number;
        const std::string& color;
    } args{tag, number, color};
    HudManager::Instance().GetHud<Hud_Crit>(enHudPanelType::Normal_Crit, [a = &args](Hud_Crit* hud) {
        // No panel was available; the number is then simply not shown.
        if (!hud) return;
        // The panel is given its tag and text while it is still to be shown, so Show does not
        // start with what an earlier use left in it.
        hud->SetTag(a->tag);
        hud->SetHudText(a->number, a->color);
        hud->Show();
    });
}

void PresentationLinks::ShowHudDoubleCrit(engine::Transform* tag, const std::string& text) {
    RW_PATCH(PresentationLinks, ShowHudDoubleCrit, tag, text);
    if (!tag) return;
    // The same frame-bound arguments as in ShowHudCrit, with a ready text in place of a number and
    // colour.
    struct Args {
        engine::Transform* tag;
        const std::string& text;
    } args{tag, text};
    HudManager::Instance().GetHud<Hud_Double_Crit>(enHudPanelType::Double_Crit,
                                                   [a = &args](Hud_Double_Crit* hud) {
                                                       if (!hud) return;
                                                       hud->SetTag(a->tag);
                                                       hud->SetHudText(a->text);
                                                       hud->Show();
                                                   });
}

void PresentationLinks::ShowPassiveSkillHud(engine::Transform* tag, const std::string& image) {
    RW_PATCH(PresentationLinks, ShowPassiveSkillHud, tag, image);
    if (!tag) return;
    struct Args {
        engine::Transform* tag;
        const std::string& image;
    } args{tag, image};
    // The panel class and the enum value must match, since the callback receives the panel as the
    // class named here. This panel takes an image name where the crit panels take text.
    HudManager::Instance().GetHud<Hud_Passive_Skill>(enHudPanelType::Passive_Skill,
                                                     [a = &args](Hud_Passive_Skill* hud) {
                                                         if (!hud) return;
                                                         hud->SetTag(a->tag);
                                                         hud->SetHudImage(a->image);
                                                         hud->Show();
                                                     });
}

void PresentationLinks::FlyDropCoin(engine::GameObject* coin) {
    RW_PATCH(PresentationLinks, FlyDropCoin, coin);
    // A null coin and an object without a DropCoin both leave c null, and the call does nothing.
    if (DropCoin* c = coin ? coin->GetComponent<DropCoin>() : nullptr) c->Fly();
}

void PresentationLinks::DestroyDropCoin(engine::GameObject* coin) {
    RW_PATCH(PresentationLinks, DestroyDropCoin, coin);
    // Acts through the DropCoin component, so an object without one is left as it is and is not
    // destroyed here.
    if (DropCoin* c = coin ? coin->GetComponent<DropCoin>() : nullptr) c->DestroyCoin();
}

void PresentationLinks::DropItemBoxAt(engine::GameObject* box, std::int32_t index, engine::Vector3 start,
                                      engine::Vector3 target, const std::string& args) {
    RW_PATCH(PresentationLinks, DropItemBoxAt, box, index, start, target, args);
    if (!box) return;
    DropItemBox* drop = box->GetComponent<DropItemBox>();
    // The component is added the first time a box is dropped and found again on later drops, so a
    // reused box does not collect several of them.
    if (!drop) drop = box->AddComponent<DropItemBox>();
    // Init has to precede Drop, because a box used before would otherwise still carry the index,
    // start and target of its last drop.
    drop->Init(index, start, target, args);
    drop->Drop();
}

float PresentationLinks::DropCoinEndWait() {
    RW_PATCH(PresentationLinks, DropCoinEndWait);
    // The sum of the coin's three phase times, read from DropCoin so that the wait follows them
    // when they change. Times of 0.5, 0.2 and 0.3, for example, would give a wait of 1.
    return DropCoin::flyTime + DropCoin::clickTime + DropCoin::scaleTime;
}

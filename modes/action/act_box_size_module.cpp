/*
 * Creates an entity's ground effects on Show, keeps them current on the fixed update and destroys
 * them on Hide. The attack ring's tweens arrive through the load callback, so attack-state changes
 * have no effect before then. A physics step first sets the ring to rest or pulse, then moves the
 * enemy marker if this entity has one. An attack flicker takes the ring over for a while; its
 * finish callback puts the stored state back.
 */
#include "modes/action/act_box_size_module.h"

#include "foundation/patch/patch_hook.h"
#include "modes/action/act_battle_ui.h"
#include "modes/action/act_entity.h"
#include "modes/action/act_scene.h"
#include "modes/action/entity_service.h"
#include "platform/core/game_object.h"
#include "ui/framework/animation/flitter.h"
#include "worldmap/core/map/map_effect.h"
#include "worldmap/core/map/map_effect_mgr.h"

ActBoxSizeModule::~ActBoxSizeModule() {
    // Covers a module destroyed without Hide, which would otherwise stay registered for the fixed
    // update.
    MapCsUpdateMgr::UnregisterFixedUpdate(this);
}

// Also empties the pointer, because FixedUpdate reads an empty atkFlagEffect as "create a new
// marker".
void ActBoxSizeModule::DropEffect(std::shared_ptr<MapEffect>& effect) {
    if (!effect) return;
    effect->Destroy(false);
    effect.reset();
}

void ActBoxSizeModule::Show() {
    RW_PATCH(ActBoxSizeModule, Show);
    ActBaseModule::Show();
    isActive = true;
    MapCsUpdateMgr::RegisterFixedUpdate(this);
    // Cleared first, so an entity kind that sets no id below ends with 0 and FixedUpdate stops
    // before the marker search.
    ackFlagEffectId = 0;
    if (!entity) return;
    engine::Transform* container = entity->EffectContainer.Get();
    std::int32_t bodyRing = 0;
    switch (entity->Model->spriteType) {
        case ArpgSpriteType::RoleSprite:
            bodyRing = entity->IsMyRole() ? kMyBodyRing : kBodyRing;
            if (entity->IsMyRole()) ackFlagEffectId = ActGameConfig::MyAttackFlagId;
            break;
        case ArpgSpriteType::BossSprite:
            bodyRing = kBodyRing;
            ackFlagEffectId = ActGameConfig::BossAttackFlagId;
            break;
        default:
            break;
    }
    MapEffectMgr& effects = MapEffectMgr::Instance();
    // Kinds from the default case keep bodyRing 0: they get no body ring, but still the attack
    // ring below.
    if (bodyRing > 0) {
        boxSizeEffect = effects.AddParentEffect(bodyRing, container, {}, nullptr, ActEntity::kEffectLayer);
        if (boxSizeEffect) boxSizeEffect->SetScale(entity->Model->bodySize);
    }
    attackDisEffect = effects.AddParentEffectCallback(
        ActGameConfig::IdleAttackCircleID, container, {}, nullptr,
        [this](MapEffect* loaded) { OnLoadCallback(loaded); }, ActEntity::kEffectLayer);
    if (attackDisEffect) attackDisEffect->SetScale(entity->Model->attackDistance);
}

void ActBoxSizeModule::OnLoadCallback(MapEffect* loaded) {
    RW_PATCH(ActBoxSizeModule, OnLoadCallback, loaded);
    engine::GameObject* obj = loaded ? loaded->effectObj.Get() : nullptr;
    if (!obj) return;
    atkTweenScale = obj->GetComponentInChildren<AOTweenScale>(true);
    atkTweenFlicker = obj->GetComponentInChildren<AOTweenFlicker>(true);
}

void ActBoxSizeModule::FixedUpdate(float dt) {
    RW_PATCH(ActBoxSizeModule, FixedUpdate, dt);
    EntityService* service = ActScene::EntityService.get();
    if (!service || !entity) return;
    // An enemy within reach means idle, so the ring rests; with none in reach it pulses. This runs
    // before the marker test because entities without a marker need it too.
    OnChangedAttackState(service->IsCanAttackEnemy(entity), false);
    if (ackFlagEffectId < 1) return;
    ActEntity* closest = service->GetLatelyEnemy(entity);
    if (!closest) {
        DropEffect(atkFlagEffect);
        return;
    }
    engine::Transform* under = closest->EffectContainer.Get();
    // An existing marker is moved under the new target rather than rebuilt, and its offset is
    // cleared so it sits on that target.
    if (atkFlagEffect) {
        atkFlagEffect->SetParent(under);
        atkFlagEffect->SetPosition({});
    } else {
        atkFlagEffect = MapEffectMgr::Instance().AddParentEffect(ackFlagEffectId, under, {}, nullptr,
                                                                 ActEntity::kEffectLayer);
    }
}

void ActBoxSizeModule::OnChangedAttackState(bool idle, bool force) {
    RW_PATCH(ActBoxSizeModule, OnChangedAttackState, idle, force);
    AOTweenScale* tween = atkTweenScale.Get();
    if (!tween) return;
    // Returns before isIdle is stored, so a change that falls into a flicker is not lost: a later
    // physics step still sees the difference and applies it.
    if (AOTweenFlicker* flicker = atkTweenFlicker.Get(); flicker && flicker->isFlicker) return;
    if (!force && isIdle == idle) return;
    isIdle = idle;
    if (isIdle)
        tween->StopReset();
    else
        tween->PlayForward();
}

void ActBoxSizeModule::OnAttackTween(float flickerTime) {
    RW_PATCH(ActBoxSizeModule, OnAttackTween, flickerTime);
    AOTweenFlicker* flicker = atkTweenFlicker.Get();
    if (!flicker || flicker->isFlicker) return;
    flicker->PlayFlicker(flickerTime, [this] { OnAttackFinish(); });
    // Stops the pulse but leaves isIdle alone, so OnAttackFinish can restore the state. If isIdle
    // was false, the forced call there starts PlayForward again.
    if (AOTweenScale* tween = atkTweenScale.Get()) tween->StopReset();
}

void ActBoxSizeModule::OnAttackFinish() {
    RW_PATCH(ActBoxSizeModule, OnAttackFinish);
    OnChangedAttackState(isIdle, true);
}

void ActBoxSizeModule::UpdateScale() {
    RW_PATCH(ActBoxSizeModule, UpdateScale);
    if (!entity) return;
    if (boxSizeEffect) boxSizeEffect->SetScale(entity->Model->bodySize);
    if (attackDisEffect) attackDisEffect->SetScale(entity->Model->attackDistance);
}

void ActBoxSizeModule::SetAtkActive(bool active) {
    RW_PATCH(ActBoxSizeModule, SetAtkActive, active);
    // Remembered apart from the module's own switch: after SetAtkActive(false), a SetActive(true)
    // brings back the body ring and leaves the attack ring hidden.
    isActive = active;
    if (attackDisEffect) attackDisEffect->SetActive(active);
}

void ActBoxSizeModule::SetActive(bool active) {
    RW_PATCH(ActBoxSizeModule, SetActive, active);
    ActBaseModule::SetActive(active);
    if (!IsShowing) return;
    if (boxSizeEffect) boxSizeEffect->SetActive(active);
    if (attackDisEffect) attackDisEffect->SetActive(active && isActive);
}

void ActBoxSizeModule::Hide() {
    RW_PATCH(ActBoxSizeModule, Hide);
    ActBaseModule::Hide();
    // Unregistered before the drops, so no later step can create a fresh marker.
    MapCsUpdateMgr::UnregisterFixedUpdate(this);
    DropEffect(boxSizeEffect);
    DropEffect(attackDisEffect);
    DropEffect(atkFlagEffect);
}

// The Move state with its run sound, and the attached states Imprison, Ghost and BigSize.

#include <fmt/format.h>

#include "battle/presentation/camera_gray.h"
#include "config/data_manager.h"
#include "config/generated/records/Arpg_SkillBuff.h"
#include "config/generated/records/Arpghero.h"
#include "foundation/patch/patch_hook.h"
#include "modes/action/act_entity.h"
#include "modes/action/act_game_config.h"
#include "modes/action/act_scene.h"
#include "modes/action/entity_state.h"
#include "platform/base/cancellation.h"
#include "platform/io/player_prefs.h"
#include "platform/tween/tween_manager.h"
#include "util/p.h"
#include "worldmap/core/map/map_effect.h"
#include "worldmap/core/map/map_effect_mgr.h"

namespace {
constexpr const char* kActWeaponBone = "eff_weapon";
// Seconds the return to scale 1 takes, whatever size the model had. Growing takes its time from
// the buff's row instead.
constexpr float kActBigSizeBackTime = 3.0f;

// Multiplies a model's run factor by its movement speed, so a factor of 1.5 at speed 4 gives 6. A
// factor of zero or less yields -1.0 instead of a product.
float ActRunSpeed(float factor, float speed) {
    return factor > 0.0f ? factor * speed : -1.0f;
}
}  // namespace

// ---- Move ----

void MoveEntityState::EnterState(const EntityStateParam& param) {
    RW_PATCH(MoveEntityState, EnterState, param);
    EntityState::EnterState(param);
    // Fetched again on every entry and before the two calls below, since both PlayRun and
    // StartRunSound read it. It may be null, and each of them checks for that.
    formationModule = Formation();
    // The Imprison flag, which ImprisonState sets and clears, holds back only the run animation
    // here.
    if (!Control->States.count(eEntityState::Imprison)) PlayRun();
    StartRunSound();
}

// Plays the run again with the model's present speeds, so a speed changed during the move shows.
// The sound and the weapon effect are left as they are.
void MoveEntityState::UpdateState(const EntityStateParam& param, const Target& target) {
    RW_PATCH(MoveEntityState, UpdateState, param, target);
    EntityState::UpdateState(param, target);
    PlayRun();
}

void MoveEntityState::LeaveState() {
    RW_PATCH(MoveEntityState, LeaveState);
    EntityState::LeaveState();
    StopRunSound();
}

// Soldiers and hero have separate factors on the same base speed, so one call passes two speeds.
// Without a formation or a model nothing is played.
void MoveEntityState::PlayRun() {
    if (!formationModule || !Control->Model) return;
    const ActEntityModel& m = *Control->Model;
    formationModule->PlayAnimation("run", ActRunSpeed(m.runSoldierSpeed, m.speed),
                                   ActRunSpeed(m.runHeroSpeed, m.speed), "");
}

// Starts the looks and sound that the hero's row asks for. A model without a row starts neither
// and creates no token, which StopRunSound accepts.
void MoveEntityState::StartRunSound() {
    const ::Arpghero* row = Control->Model ? Control->Model->arpgHeroConf : nullptr;
    if (!row) return;
    // The token doubles as the mark that the sound was already started: while it exists, another
    // call does not play a second one. It is created even when the row has no sound.
    if (!cancellation) {
        cancellation = std::make_shared<engine::CancellationTokenSource>();
        // The volume setting is a percentage with 50 as default, so an untouched setting plays at
        // 0.5. The token goes along with the sound so that StopRunSound can end it.
        if (row->moveSound > 0)
            if (AudioCenter* audio = AudioCenter::instance())
                audio->Play(row->moveSound, engine::PlayerPrefs::GetInt("soundVolume", 50) / 100.0f,
                            Control->ModelContainer.Get(), 0.0f, cancellation);
    }
    // Guarded by its own pointer rather than by the token, so an effect that could not be attached
    // for want of a bone is tried again on the next call.
    if (row->moveWeaponEffect >= 1 && !weaponEffect && formationModule)
        if (engine::Transform* bone = formationModule->GetSkeleton(kActWeaponBone))
            weaponEffect = MapEffectMgr::Instance().AddParentEffect(
                row->moveWeaponEffect, bone, engine::Vector3{}, nullptr, ActEntity::kEffectLayer);
}

// Undoes StartRunSound and can be called repeatedly, as a missing token is skipped.
void MoveEntityState::StopRunSound() {
    if (cancellation) {
        cancellation->Cancel();
        // Dropping the cancelled token is what lets the next StartRunSound create a new one and
        // play again.
        cancellation.reset();
    }
    DestroyEffect(weaponEffect);
}

// ---- Imprison ----

void ImprisonState::EnterState(const EntityStateParam& param) {
    RW_PATCH(ImprisonState, EnterState, param);
    EntityState::EnterState(param);
    // Entering only raises the flag on the entity. Other states act on it, as the Move state does
    // when it is entered.
    Control->AddOrDelState(eEntityState::Imprison, true);
}

void ImprisonState::LeaveState() {
    RW_PATCH(ImprisonState, LeaveState);
    EntityState::LeaveState();
    Control->AddOrDelState(eEntityState::Imprison, false);
}

// ---- Ghost ----

void GhostEntityState::EnterState(const EntityStateParam& param) {
    RW_PATCH(GhostEntityState, EnterState, param);
    EntityState::EnterState(param);
    // The flag is set before the formation is looked up, so the entity counts as a ghost even when
    // it has no formation to show it.
    Control->AddOrDelState(eEntityState::Ghost, true);
    IActFormationModule* f = Formation();
    if (!f) return;
    f->ClearSoldierModel();
    f->ShowHeroModel();
    f->InStealth(ActGameConfig::HeroStealthVal);
    f->OnRefreshPosition(false);
    f->RefreshDirection();
    // The duration is in milliseconds and the camera takes seconds: 3000 becomes 3.0.
    CameraGrayMgr::Instance().GrayRatioChange(0.0f, param.duration / 1000.0f);
}

// Mirrors EnterState: the flag goes first, whether or not there is a formation, then the soldiers
// return and the stealth value goes back to 1.
void GhostEntityState::LeaveState() {
    RW_PATCH(GhostEntityState, LeaveState);
    EntityState::LeaveState();
    Control->AddOrDelState(eEntityState::Ghost, false);
    IActFormationModule* f = Formation();
    if (!f) return;
    f->ShowSoldierModel();
    f->InStealth(1.0f);
    f->OnRefreshPosition(false);
    f->RefreshDirection();
}

// ---- BigSize ----

BigSizeEntityState::~BigSizeEntityState() {
    KillTween();
}

// Ends a running scale tween before another starts or the state dies, so that two tweens never
// drive the same model's scale. Does nothing when none is held.
void BigSizeEntityState::KillTween() {
    if (bigTweener) bigTweener->Kill();
    bigTweener.reset();
}

void BigSizeEntityState::EnterState(const EntityStateParam& param) {
    RW_PATCH(BigSizeEntityState, EnterState, param);
    EntityState::EnterState(param);
    // Only a boss growing during the guide moves the guide on, and only while the script manager
    // exists.
    if (ActGameConfig::IsActGuide && Control->Model &&
        Control->Model->spriteType == ArpgSpriteType::BossSprite && ActScene::ActLuaMgr)
        ActScene::ActLuaMgr->SetGuideState(3);
    // Entry and repeated buffs share one path; the target is not used for the size, so an empty
    // one will do.
    UpdateState(param, Target{});
}

void BigSizeEntityState::UpdateState(const EntityStateParam& param, const Target& target) {
    RW_PATCH(BigSizeEntityState, UpdateState, param, target);
    EntityState::UpdateState(param, target);
    const ::Arpg_SkillBuff* row = DataManager::Instance().GetArpgBuffer(param.buffId);
    if (!row || !Control->Model) return;
    ActEntityModel& model = *Control->Model;
    P::LogError(fmt::format("变身开始：{0}  =>   {1}", model.bigSize, row->SizeOverride));
    // Written as a negated less-than, so an equal size also returns and the same buff coming again
    // leaves its running tween alone.
    if (!(model.bigSize < row->SizeOverride)) return;
    KillTween();
    // Shared by the getter and the setter, which outlive this call; a local float would be gone by
    // the first tween step.
    auto value = std::make_shared<float>(model.bigSize);
    auto tween = engine::DOTween::To([value] { return *value; },
                                     [value, control = Pool::PoolRef<ActEntity>(Control)](const float& v) {
                                         *value = v;
                                         // The tween holds a pool reference, not a plain pointer,
                                         // and looks the entity up at each step. Once the lookup
                                         // gives null, the step only updates the number.
                                         ActEntity* entity = control.Get();
                                         if (!entity) return;
                                         if (auto* f = entity->GetModule<IActFormationModule>())
                                             f->ShowModelScale(v);
                                     },
                                     row->SizeOverride, row->BigSizeChangedTime);
    tween->SetDelay(row->BigSizeDelayTime);
    // Bound to m_life because the callback uses this state's own members through this.
    tween->OnComplete(engine::Owned(m_life, [this] {
        bigTweener.reset();
        Control->UpdateScale();
    }));
    bigTweener = tween;
    // The model takes the final size at once, while the shown scale still follows the tween. Later
    // buffs are thus compared with the goal: after a buff of 1.5 starts, one of 2 replaces the
    // tween and begins at 1.5.
    model.SetBigSize(row->SizeOverride);
}

void BigSizeEntityState::LeaveState() {
    RW_PATCH(BigSizeEntityState, LeaveState);
    EntityState::LeaveState();
    // A growth still under way, or still in its delay, must not go on beside the return to normal
    // size.
    KillTween();
    if (!Control->Model) return;
    auto value = std::make_shared<float>(Control->Model->bigSize);
    auto tween = engine::DOTween::To([value] { return *value; },
                                     [value, control = Pool::PoolRef<ActEntity>(Control)](const float& v) {
                                         *value = v;
                                         ActEntity* entity = control.Get();
                                         if (!entity) return;
                                         if (auto* f = entity->GetModule<IActFormationModule>())
                                             f->ShowModelScale(v);
                                     },
                                     1.0f, kActBigSizeBackTime);
    tween->OnComplete(engine::Owned(m_life, [this] {
        bigTweener.reset();
        // Here the stored size changes only once the tween is done, unlike in UpdateState, and
        // UpdateScale follows so that it works from the new value.
        Control->Model->SetBigSize(1.0f);
        Control->UpdateScale();
    }));
    bigTweener = tween;
}

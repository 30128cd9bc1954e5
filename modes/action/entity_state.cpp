// The base state with its life time, and the main states Idle, Death, Born and Revive.

#include "modes/action/entity_state.h"

#include <fmt/format.h>

#include "config/generated/records/Arpghero.h"
#include "config/generated/records/hero.h"
#include "foundation/patch/patch_hook.h"
#include "modes/action/act_entity.h"
#include "modes/action/act_scene.h"
#include "modes/action/act_state_module.h"
#include "modes/action/entity_service.h"
#include "platform/core/transform.h"
#include "util/p.h"
#include "worldmap/core/map/map_effect.h"
#include "worldmap/core/map/map_effect_mgr.h"

namespace {
// Gives an entity's states their life time and carries out what Idle, Death, Born and Revive do on
// entry and exit: animations, sounds, effects and script notices. A state entered with a tickTime
// registers itself for per-frame updates, and when the time runs out it leaves itself first and
// then tells the entity's ActStateModule. Born and Revive lead on to Idle through that module,
// while the end of Death can remove the entity from the EntityService.
constexpr float kActDeathSoundVolume = 0.65f;
}  // namespace

EntityState::EntityState(ActEntity* control, eEntityState state_, bool attach)
    : bAttach(attach), state(state_), Control(control) {}

// The registry was given a raw pointer to this state, so it must let go before the memory does.
EntityState::~EntityState() {
    if (m_registered) MapCsUpdateMgr::UnregisterUpdate(this);
}

// Restarts the elapsed time and marks the state active. A tickTime of 0 starts no count, so such a
// state lasts until something else ends it.
void EntityState::EnterState(const EntityStateParam& param) {
    RW_PATCH(EntityState, EnterState, param);
    statetime = 0.0f;
    bActive = true;
    if (param.tickTime != 0.0f) {
        lastTime = param.tickTime;
        m_timing = true;
        // A state left and entered again before the next pass is still registered, and the flag
        // prevents a second registration.
        if (!m_registered) MapCsUpdateMgr::RegisterUpdate(this);
        m_registered = true;
    }
}

// Compares with the full life time, not with what is left. At 4 of 5 seconds a request for 3 is
// ignored and 1 second remains; a request for 6 restarts the count at 0 with 6 to run.
void EntityState::UpdateState(const EntityStateParam& param, const Target& target) {
    RW_PATCH(EntityState, UpdateState, param, target);
    if (param.tickTime != 0.0f && param.tickTime > lastTime) {
        statetime = 0.0f;
        lastTime = param.tickTime;
    }
}

// Forwards to the virtual one-argument form, so states that override only that one, such as Idle
// and Born, still run their own entry. Death overrides this form instead.
void EntityState::EnterState(const EntityStateParam& param, const Target& target) {
    RW_PATCH_OVERLOAD(EntityState, EnterState, 1, param, target);
    (void)target;
    EnterState(param);
}

void EntityState::LeaveState() {
    RW_PATCH(EntityState, LeaveState);
    bActive = false;
    // The life time leaves with the state: a timer left running would leave it again later.
    StopTimer();
}

// Ends the state from outside its life time: the module gets true as the second argument, whereas
// a life time that runs out passes false.
void EntityState::BreakState() {
    RW_PATCH(EntityState, BreakState);
    bActive = false;
    if (ActStateModule* m = Module()) m->LeaveState(state, true);
}

// With a life time of 2 and steps of 0.5 the fourth pass reaches 2.0, which is not greater, so the
// state leaves on the fifth.
void EntityState::Update(float dt) {
    RW_PATCH(EntityState, Update, dt);
    if (!m_timing) {
        // Left early or run out: the registration goes now, outside the leave (a state left and
        // entered again within one pass keeps its one registration).
        MapCsUpdateMgr::UnregisterUpdate(this);
        m_registered = false;
        return;
    }
    // A negative tickTime is registered but never counted, so it does not run out.
    if (lastTime <= 0.0f) return;
    statetime += dt;
    if (statetime > lastTime) {
        // Cleared before leaving, so the next pass drops the registration unless the state was
        // entered again with a new life time.
        m_timing = false;
        PreLeaveState();
    }
}

// The state's own cleanup runs before the module hears of it. LeaveState is virtual, so the
// derived exit runs here.
void EntityState::PreLeaveState() {
    RW_PATCH(EntityState, PreLeaveState);
    LeaveState();
    if (ActStateModule* m = Module()) m->LeaveState(state, false);
}

void EntityState::StopTimer() {
    m_timing = false;
}

ActStateModule* EntityState::Module() const {
    return Control ? Control->GetModule<ActStateModule>() : nullptr;
}

IActFormationModule* EntityState::Formation() const {
    return Control ? Control->GetModule<IActFormationModule>() : nullptr;
}

void EntityState::DestroyEffect(std::shared_ptr<MapEffect>& effect) {
    if (!effect) return;
    effect->Destroy(false);
    effect.reset();
}

// The effect hangs under the scene's container, not under the entity. Without a scene the parent
// is null. Control must be set, as its position is read unchecked.
std::shared_ptr<MapEffect> EntityState::AddSceneEffect(std::int32_t effId) const {
    engine::Transform* container = nullptr;
    if (ActScene* scene = ActScene::Inst.Get()) container = scene->EntityContainer.Get();
    return MapEffectMgr::Instance().AddParentEffect(effId, container, Control->Position(), nullptr,
                                                    ActEntity::kEffectLayer);
}

// ---- Idle ----

void IdleEntityState::EnterState(const EntityStateParam& param) {
    RW_PATCH(IdleEntityState, EnterState, param);
    EntityState::EnterState(param);
    // While Imprison is among the entity's states, the stay animation is not requested; the idle
    // effect below is still added.
    if (IActFormationModule* f = Formation(); f && !Control->States.count(eEntityState::Imprison))
        f->PlayAnimation("stay", -1.0f, -1.0f, "");
    const ::Arpghero* row = Control->Model ? Control->Model->arpgHeroConf : nullptr;
    // An effect still held is kept, because overwriting the handle would leave the old one with
    // nothing to destroy it.
    if (row && row->idleEffect > 0 && !idleEffect) idleEffect = Control->AddParentEffect(row->idleEffect);
}

void IdleEntityState::LeaveState() {
    RW_PATCH(IdleEntityState, LeaveState);
    EntityState::LeaveState();
    DestroyEffect(idleEffect);
}

// ---- Death ----

void DeathEntityState::EnterState(const EntityStateParam& param, const Target& target) {
    RW_PATCH(DeathEntityState, EnterState, param, target);
    EntityState::EnterState(param);
    const ::hero* unit = Control->Model ? Control->Model->heroConf : nullptr;
    if (unit && unit->arpgDeathSound > 0)
        if (AudioCenter* audio = AudioCenter::instance())
            audio->Play(unit->arpgDeathSound, kActDeathSoundVolume);
    // Set before the die animation is requested, so an earlier false is no longer in place at that
    // point.
    Control->IsCanPlayAnim = true;
    if (IActFormationModule* f = Formation()) f->PlayAnimation("die", -1.0f, -1.0f, "");
    const ::Arpghero* row = Control->Model ? Control->Model->arpgHeroConf : nullptr;
    if (row && row->disappearEffects > 0) effect = AddSceneEffect(row->disappearEffects);
    if (ActScene::ActLuaMgr) ActScene::ActLuaMgr->NotifyDeath(Control->index, Control->IsMyRole());
}

// Deliberately does not call the base, so a further Death request cannot restart or lengthen the
// life time.
void DeathEntityState::UpdateState(const EntityStateParam& param, const Target& target) {
    RW_PATCH(DeathEntityState, UpdateState, param, target);
}

void DeathEntityState::LeaveState() {
    RW_PATCH(DeathEntityState, LeaveState);
    EntityState::LeaveState();
    DestroyEffect(effect);
    // A missing model falls back to the default type, which counts as removable below. The type is
    // read before the removal, which releases the entity.
    const ArpgSpriteType type =
        Control->Model ? Control->Model->spriteType : ArpgSpriteType::DEFAULT_SpriteType;
    // Not while the entity is being released already (its states are left by the hide): a second
    // removal would give the pooled entity back twice.
    const ActStateModule* m = Module();
    if (m && m->IsHiding()) return;
    // Role and boss sprites stay registered after death, so a later record with addType 2 still
    // finds them by index. Others, such as a BaseSprite, are removed here.
    if (type != ArpgSpriteType::RoleSprite && type != ArpgSpriteType::BossSprite && ActScene::EntityService)
        ActScene::EntityService->RemoveEntity(Control->index);
}

// ---- Born ----

void BornEntityState::EnterState(const EntityStateParam& param) {
    RW_PATCH(BornEntityState, EnterState, param);
    EntityState::EnterState(param);
    if (IActFormationModule* f = Formation()) f->PlayAnimation("born", -1.0f, -1.0f, "");
    const ::Arpghero* row = Control->Model ? Control->Model->arpgHeroConf : nullptr;
    if (row && row->appearEffects >= 1 && !effect) effect = AddSceneEffect(row->appearEffects);
}

// Whichever way Born is left, the module is asked for Idle, after this state has been marked
// inactive and its effect destroyed.
void BornEntityState::LeaveState() {
    RW_PATCH(BornEntityState, LeaveState);
    EntityState::LeaveState();
    DestroyEffect(effect);
    if (ActStateModule* m = Module()) m->EnterState(eEntityState::Idle, EntityStateParam{}, Target{});
}

// ---- Revive ----

void ReviveEntityState::EnterState(const EntityStateParam& param) {
    RW_PATCH(ReviveEntityState, EnterState, param);
    EntityState::EnterState(param);
    P::LogError(fmt::format("{0} 进入复活状态", Control->index));
    if (ActStateModule* m = Module()) m->EnterState(eEntityState::Idle, EntityStateParam{}, Target{});
    Control->IsDead = false;
    if (ActScene::ActLuaMgr) ActScene::ActLuaMgr->NotifyRevive(Control->index, Control->IsMyRole());
    const ::Arpghero* row = Control->Model ? Control->Model->arpgHeroConf : nullptr;
    // The returned handle is not kept, so leaving the state does not cut the revive effect short.
    if (row && row->reviveEffects >= 1) AddSceneEffect(row->reviveEffects);
}

void ReviveEntityState::LeaveState() {
    RW_PATCH(ReviveEntityState, LeaveState);
    EntityState::LeaveState();
    P::LogError(fmt::format("{0} 离开复活状态", Control->index));
}

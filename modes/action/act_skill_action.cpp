/*
 * Carries one use of a skill from the server's attack response to its release. OnInit clears the
 * clock and joins the frame registry, InitSkill copies the times and the aim out of the config row
 * and the response, and StartSkill enters the animation phase. From then on Update moves runTime
 * forward, and every later step is decided by comparing that one clock with the stored times.
 * SetState is the gate for phase changes: it runs the step registered for the new state, and the
 * step passes the event on to the script mirror. Conf and skillModule are null outside a use, so
 * steps that can follow a release test them first.
 */
#include "modes/action/act_skill_action.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "audio/audio_center.h"
#include "config/generated/records/Arpg_Skill.h"
#include "foundation/patch/patch_hook.h"
#include "modes/action/act_entity.h"
#include "modes/action/act_formation_module.h"
#include "modes/action/act_game_config.h"
#include "modes/action/act_scene.h"
#include "modes/action/act_skill_formation.h"
#include "modes/action/act_skill_indicators.h"
#include "modes/action/act_skill_module.h"
#include "modes/action/entity_service.h"
#include "net/proto/game_proto_util.h"
#include "platform/core/transform.h"
#include "script/lua/script_binder.h"
#include "util/math_tool.h"
#include "util/p.h"
#include "worldmap/core/map/map_effect.h"

namespace {

constexpr float kSkillSoundVolume = 0.65f;
constexpr const char* kNoLockTarget = "锁定目标不存在：{0}";

// Ids start at 1 and belong to the object, not to the use: an action taken from the pool again
// keeps its id. The counter is a plain static, which relies on actions being constructed on one
// thread.
std::int32_t NextSkillActionId() {
    static std::int32_t last = 0;
    return ++last;
}

}  // namespace

template <class... A>
void LuaSkillAction::Call(const char* name, A... args) {
    // A table may implement just some of the steps; a missing function is skipped silently. An
    // exception from the script stops here, so the action's own timeline continues after a failing
    // mirror.
    try {
        if (!m_table.IsTable() || !m_table.Get(name).IsFunction()) return;
        m_table.Invoke<void>(name, args...);
    } catch (const std::exception& e) {
        P::LogError(std::string("ActSkillAction mirror ") + name + ": " + e.what());
    }
}

void LuaSkillAction::InitSkill() {
    RW_PATCH(LuaSkillAction, InitSkill);
    Call("InitSkill");
}
void LuaSkillAction::StartSkill() {
    RW_PATCH(LuaSkillAction, StartSkill);
    Call("StartSkill");
}
void LuaSkillAction::Update(float dt) {
    RW_PATCH(LuaSkillAction, Update, dt);
    Call("Update", dt);
}
void LuaSkillAction::OnWarningCallback() {
    RW_PATCH(LuaSkillAction, OnWarningCallback);
    Call("OnWarningCallback");
}
void LuaSkillAction::OnWarningEndCallback() {
    RW_PATCH(LuaSkillAction, OnWarningEndCallback);
    Call("OnWarningEndCallback");
}
void LuaSkillAction::OnAnimCallback() {
    RW_PATCH(LuaSkillAction, OnAnimCallback);
    Call("OnAnimCallback");
}
void LuaSkillAction::OnEffectCallback() {
    RW_PATCH(LuaSkillAction, OnEffectCallback);
    Call("OnEffectCallback");
}
void LuaSkillAction::OnEffectComplete(std::int32_t effectId) {
    RW_PATCH(LuaSkillAction, OnEffectComplete, effectId);
    Call("OnEffectComplete", effectId);
}
void LuaSkillAction::OnOverCallback() {
    RW_PATCH(LuaSkillAction, OnOverCallback);
    Call("OnOverCallback");
}
void LuaSkillAction::OnRelease() {
    RW_PATCH(LuaSkillAction, OnRelease);
    Call("OnRelease");
}
void LuaSkillAction::Dispose() {
    RW_PATCH(LuaSkillAction, Dispose);
    Call("Dispose");
}

engine::Vector3 ActWorldPosition(const ActEntity& e) {
    if (engine::Transform* t = e.transform.Get()) return t->Position();
    return e.Position() + ActScene::WorldPosition;
}

// The table holds pointers to virtual methods, so calling through it reaches a derived class's
// override. None gets no entry, which lets OnRelease go back to None without running a step.
ActSkillAction::ActSkillAction() : m_actionId(NextSkillActionId()) {
    callbacks[eActActionState::Anim] = &ActSkillAction::OnAnimCallback;
    callbacks[eActActionState::Effect] = &ActSkillAction::OnEffectCallback;
    callbacks[eActActionState::Over] = &ActSkillAction::OnOverCallback;
}

// Covers an action destroyed while still registered; the registry would otherwise go on calling a
// dead object.
ActSkillAction::~ActSkillAction() {
    MapCsUpdateMgr::UnregisterUpdate(this);
}

void ActSkillAction::OnInit() {
    RW_PATCH(ActSkillAction, OnInit);
    runTime = 0.0f;
    WarningStartTime = 0.0f;
    IsWarning = false;
    IsStartWarn = true;
    // A new use starts from no aim and no smoothing (a missing target must not turn the caster to
    // the previous use's aim).
    smoothType = eActSmoothType::Move;
    direction = {};
    targetPosition = {};
    MapCsUpdateMgr::RegisterUpdate(this);
}

// The order matters. Conf is cleared before the warning end step and the mirror hear of the
// release, so their code sees a null row, while skillModule is cleared after them, so entity()
// still finds the caster. Overrides that need the caster must do their work before calling this
// base version. The mirror itself stays attached for the next use; Dispose is what drops it.
void ActSkillAction::OnRelease() {
    RW_PATCH(ActSkillAction, OnRelease);
    MapCsUpdateMgr::UnregisterUpdate(this);
    SetState(eActActionState::None);
    Conf = nullptr;
    if (effect) {
        effect->Destroy(false);
        effect.reset();
    }
    OnWarningEndCallback();
    Cooldown = nullptr;
    if (luaAction) luaAction->OnRelease();
    skillModule = nullptr;
    response.reset();
    lockTarget.reset();
}

void ActSkillAction::Dispose() {
    RW_PATCH(ActSkillAction, Dispose);
    Pool::PooledClassObject::Dispose();
    if (luaAction) luaAction->Dispose();
    luaAction.reset();
}

void ActSkillAction::Register(const lua::LuaRef& table) {
    RW_PATCH_OVERLOAD(ActSkillAction, Register, 1, table);
    luaAction = table.IsTable() ? std::make_unique<LuaSkillAction>(table) : nullptr;
}

ActEntity* ActSkillAction::entity() const {
    RW_PATCH(ActSkillAction, entity);
    return skillModule ? skillModule->entity : nullptr;
}

bool ActSkillAction::IsNormalAtk() const {
    RW_PATCH(ActSkillAction, IsNormalAtk);
    return Conf && (Conf->SkillType == 1 || Conf->SkillType == 2);
}

// The state is stored before its step runs, so the step, and anything it calls, already reads the
// new value. A step may itself release the action, so callers have to test Conf again afterwards.
void ActSkillAction::SetState(eActActionState value) {
    RW_PATCH(ActSkillAction, SetState, value);
    _state = value;
    auto it = callbacks.find(value);
    if (it != callbacks.end() && it->second) (this->*(it->second))();
}

void ActSkillAction::InitSkill(ActSkillModule* module, const Arpg_Skill* row,
                               std::shared_ptr<ArpgAttackResponse> r) {
    RW_PATCH(ActSkillAction, InitSkill, module, row, r);
    skillModule = module;
    Conf = row;
    response = std::move(r);
    // LockTime2 stands in when LockTime is below 1: with 0 and 300 the lock is 300 ms. The two
    // times below it are turned from milliseconds into seconds to match runTime.
    LockTime = row->LockTime >= 1 ? row->LockTime : row->LockTime2;
    WarningEndTime = static_cast<float>(row->WarningLength) / 1000.0f;
    AnimEndTime = static_cast<float>(row->EffectDelay) / 1000.0f;
    ActEntity* caster = entity();
    if (caster) position = ActWorldPosition(*caster);
    // Only the first target of the response sets the aim.
    lockTarget = response && !response->targets.empty() ? response->targets.front() : nullptr;
    if (lockTarget && caster) {
        engine::Vector3 aim;
        // An index below 1 names no entity, so the target is a point on the ground. Two coordinate
        // spaces are in use here: targetPosition is a world position with the scene offset added,
        // while aim stays relative to the scene, like caster->Position(), because the angle comes
        // from their difference.
        if (lockTarget->index < 1) {
            const engine::Vector3 ground = GameProtoUtil::ToVector3(lockTarget->targetPos);
            targetPosition = row->StartPlace == 1 ? position : ActScene::WorldPosition + ground;
            aim = ground;
        } else {
            ActEntity* target =
                ActScene::EntityService ? ActScene::EntityService->GetEntityById(lockTarget->index) : nullptr;
            // The target can be gone by the time the response is handled. Direction and
            // targetPosition then keep the zeros from OnInit, and the mirror still hears the step.
            if (!target) {
                P::LogError(fmt::format(kNoLockTarget, lockTarget->index));
                if (luaAction) luaAction->InitSkill();
                return;
            }
            targetPosition = row->StartPlace == 1 ? position : ActWorldPosition(*target);
            aim = target->Position();
        }
        direction = {0.0f, WorldMapSystem::MathTool::ToAngle(aim - caster->Position()), 0.0f};
    }
    if (luaAction) luaAction->InitSkill();
}

void ActSkillAction::StartSkill() {
    RW_PATCH(ActSkillAction, StartSkill);
    // The warning starts before the animation phase but does not delay it; both count from the
    // same runTime.
    if (IsStartWarn && WarningEndTime > 0.0f) {
        IsWarning = true;
        OnWarningCallback();
    }
    SetState(eActActionState::Anim);
    if (!Conf) return;  // the animation step ended the action
    if (direction != engine::Vector3{})
        if (ActEntity* caster = entity()) caster->SetAngle(direction.y);
    if (luaAction) luaAction->StartSkill();
}

void ActSkillAction::Update(float dt) {
    RW_PATCH(ActSkillAction, Update, dt);
    // The action is registered from OnInit on, so frames can arrive before InitSkill and
    // StartSkill have run. They are ignored and do not advance runTime, which therefore measures
    // time since StartSkill.
    if (!Conf || !skillModule) return;
    if (_state != eActActionState::Anim && _state != eActActionState::Effect) return;
    runTime += dt;
    if (IsWarning) {
        // The countdown shows whole seconds rounded down and goes blank in the last one. With a 3
        // s warning, 0.3 s in leaves 2.7 and shows 2; from 2.1 s on the text is empty, and the
        // first frame past 3 s ends the warning. Cooldown is null until the warning effect has
        // loaded, and no text is written until then.
        const float remaining = WarningEndTime - (runTime - WarningStartTime);
        if (WarnCooldown* cd = Cooldown.Get())
            cd->SetText(remaining < 1.0f ? std::string()
                                         : std::to_string(static_cast<int>(std::floor(remaining))));
        if (remaining < 0.0f) {
            IsWarning = false;
            OnWarningEndCallback();
        }
    }
    UpdateSmoothing();
    UpdatePhase();
    // An action released by its end step does nothing more this frame.
    if (!Conf) return;
    if (luaAction) luaAction->Update(dt);
}

// Takes a normal attack through its three smoothing stages, at most one per frame. With LockTime
// 400 and CoolDown 1000, NormalAtkBefore lasts to 0.2 s, half the lock. NormalAtkAfter follows
// with a smooth time of 0.3 s, half of what the cooldown leaves after the lock, and at 0.4 + 0.3 =
// 0.7 s the soldiers return to Move. Other skills stay in Move and pass through untouched.
void ActSkillAction::UpdateSmoothing() {
    RW_PATCH(ActSkillAction, UpdateSmoothing);
    ActEntity* caster = entity();
    if (!caster || !Conf) return;
    const float lock = static_cast<float>(LockTime);
    const float cool = static_cast<float>(Conf->CoolDown);
    if (smoothType == eActSmoothType::NormalAtkAfter && runTime >= lock * 0.001f + (cool - lock) * 0.0005f) {
        smoothType = eActSmoothType::Move;
        SkillFormationOf(*caster).SetSmoothType(eActSmoothType::Move, ActGameConfig::MoveSmoothTime);
    } else if (smoothType == eActSmoothType::NormalAtkBefore && runTime >= lock * 0.0005f) {
        smoothType = eActSmoothType::NormalAtkAfter;
        SkillFormationOf(*caster).SetSmoothType(eActSmoothType::NormalAtkAfter, (cool - lock) * 0.0005f);
    }
}

// Both limits count from the start of the skill, not from the start of the phase. ClientDuration
// is compared in seconds as it stands, unlike EffectDelay, which was divided by 1000. With
// EffectDelay 300 and ClientDuration 2, the effect step runs on the first frame past 0.3 s and the
// end comes at 2 s. The else keeps one frame from passing through both phases, so the effect phase
// exists for at least one frame even after a long frame.
void ActSkillAction::UpdatePhase() {
    RW_PATCH(ActSkillAction, UpdatePhase);
    if (_state == eActActionState::Anim) {
        if (runTime > AnimEndTime) SetState(eActActionState::Effect);
    } else if (_state == eActActionState::Effect) {
        if (runTime >= static_cast<float>(Conf->ClientDuration)) SetState(eActActionState::Over);
    }
}

void ActSkillAction::OnWarningCallback() {
    RW_PATCH(ActSkillAction, OnWarningCallback);
    WarningStartTime = runTime;
    if (luaAction) luaAction->OnWarningCallback();
}

void ActSkillAction::OnWarningEndCallback() {
    RW_PATCH(ActSkillAction, OnWarningEndCallback);
    if (warnEffect) {
        warnEffect->Destroy(false);
        warnEffect.reset();
    }
    if (luaAction) luaAction->OnWarningEndCallback();
}

void ActSkillAction::OnAnimCallback() {
    RW_PATCH(ActSkillAction, OnAnimCallback);
    ActEntity* caster = entity();
    if (caster && Conf) {
        if (LockTime > 0) caster->EnterState(eEntityState::Imprison, static_cast<float>(LockTime) / 1000.0f);
        if (Conf->Sound > 0)
            if (AudioCenter* audio = AudioCenter::instance()) audio->Play(Conf->Sound, kSkillSoundVolume);
        if (Conf->Effect > 0) caster->AddParentEffect(Conf->Effect);
        if (auto* formation = caster->GetModule<IActFormationModule>())
            formation->PlayAnimation(
                Conf->SoldierActionID, Conf->ActionSpeed > 0.0f ? Conf->ActionSpeed : -1.0f,
                Conf->ActionHeroSpeed > 0.0f ? Conf->ActionHeroSpeed : -1.0f, Conf->HeroActionID);
        // Only the player's own caster is smoothed. The first stage gets half the lock in seconds:
        // 400 ms gives 0.2 s.
        if (caster->IsMyRole() && IsNormalAtk()) {
            smoothType = eActSmoothType::NormalAtkBefore;
            SkillFormationOf(*caster).SetSmoothType(eActSmoothType::NormalAtkBefore,
                                                    static_cast<float>(LockTime) * 0.0005f);
        }
        caster->SetAngle(direction.y);
    }
    if (luaAction) luaAction->OnAnimCallback();
}

void ActSkillAction::OnEffectCallback() {
    RW_PATCH(ActSkillAction, OnEffectCallback);
    if (luaAction) luaAction->OnEffectCallback();
}

void ActSkillAction::OnEffectComplete(std::int32_t effectId) {
    RW_PATCH(ActSkillAction, OnEffectComplete, effectId);
    // Only the reference is dropped: the effect has reported its own end, so it is not destroyed
    // here.
    effect.reset();
    if (luaAction) luaAction->OnEffectComplete(effectId);
}

// OnDestorySkill can release the action and clear its fields, so the mirror is read beforehand and
// nothing else of the action is touched afterwards.
void ActSkillAction::OnOverCallback() {
    RW_PATCH(ActSkillAction, OnOverCallback);
    IActSkillLuaAction* mirror = luaAction.get();
    if (skillModule) skillModule->OnDestorySkill(this);
    if (mirror) mirror->OnOverCallback();
}

namespace {

// The formation module's own operations seen as the skill calls.
class ActFormationSkillCalls final : public IActSkillFormation {
public:
    void SetSmoothType(eActSmoothType smoothType, float smoothTime) override {
        formation->SetSmoothType(smoothType, smoothTime);
    }
    void UnlockEmemy() override { formation->UnlockEmemy(); }
    void SetModelActive(bool active) override { formation->SetModelActive(active); }
    std::int32_t GetStartIndex(const std::vector<std::shared_ptr<ArgpTarget>>& targets) override {
        return formation->GetStartIndex(targets);
    }
    engine::Vector3 GetLatelyPosition(std::int32_t index) override {
        return formation->GetLatelyPosition(index);
    }
    void SetSkillDirection(std::int32_t index, engine::Vector3 pos, ActEntity* follow, float speed) override {
        formation->SetSkillDirection(index, pos, follow, speed);
    }
    // Set again by SkillFormationOf before each use, because a single adapter object serves all
    // entities.
    ActFormationModule* formation = nullptr;
};

}  // namespace

// Picks one of three answers: a module that implements the interface itself, the adapter around an
// ActFormationModule, or a neutral object when neither cast succeeds, as with an entity that has
// no formation module. Callers therefore need no null test. The last two are shared statics that
// the next call points at another entity, so use the reference at once and do not store it.
IActSkillFormation& SkillFormationOf(ActEntity& entity) {
    ActBaseModule* module = entity.GetModule(IActFormationModule::kModuleName);
    if (auto* answers = dynamic_cast<IActSkillFormation*>(module)) return *answers;
    if (auto* formation = dynamic_cast<ActFormationModule*>(module)) {
        static ActFormationSkillCalls calls;
        calls.formation = formation;
        return calls;
    }
    static IActSkillFormation neutral;
    neutral.fallback = ActWorldPosition(entity);
    return neutral;
}

// Scripts get getters without setters, so the timeline stays under the control of this class.
// skillId reads 0 when there is no response. The lambda for Register selects the table overload.
void ActSkillAction::BindScript(ScriptBinder& b) {
    using C = ActSkillAction;
    b.Class<ActSkillAction>()
        .Property("ActionId", [](C& c) { return c.ActionId(); })
        .Property("State", [](C& c) { return static_cast<std::int32_t>(c.State()); })
        .Property("runTime", [](C& c) { return c.runTime; })
        .Property("IsWarning", [](C& c) { return c.IsWarning; })
        .Property("LockTime", [](C& c) { return c.LockTime; })
        .Property("IsNormalAtk", [](C& c) { return c.IsNormalAtk(); })
        .Property("skillId", [](C& c) { return c.response ? c.response->skillId : 0; })
        .Method("Register", [](C& c, const lua::LuaRef& table) { c.Register(table); });
}

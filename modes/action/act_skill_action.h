#pragma once
// The base of the pooled skill actions: a fixed timeline run each frame (an optional warning with
// its countdown beside the animation phase, the effect phase and the end, after which the action
// goes back to its pool), the smoothing of the caster's soldiers around a normal attack, and the
// script mirror that hears every step after the action's own work. Main thread.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "assets/pooled_class_object.h"
#include "foundation/mono/map_cs_update_mgr.h"
#include "modes/action/act_move_module.h"
#include "modes/action/act_records.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "script/lua/lua_ref.h"

class ActEntity;
class ActSkillModule;
class Arpg_Skill;
class MapEffect;
class ScriptBinder;
class WarnCooldown;

enum class eActActionState : std::int32_t { None = 0, Anim = 1, Effect = 2, Over = 3 };

// The steps a script table mirrors; each runs after the action's own work.
class IActSkillLuaAction {
public:
    virtual ~IActSkillLuaAction() = default;
    virtual void InitSkill() = 0;
    virtual void StartSkill() = 0;
    virtual void Update(float dt) = 0;
    virtual void OnWarningCallback() = 0;
    virtual void OnWarningEndCallback() = 0;
    virtual void OnAnimCallback() = 0;
    virtual void OnEffectCallback() = 0;
    virtual void OnEffectComplete(std::int32_t effectId) = 0;
    virtual void OnOverCallback() = 0;
    virtual void OnRelease() = 0;
    virtual void Dispose() = 0;
};

// IActSkillLuaAction over a script table: each step calls the table's function of its name as a
// method when the table has one; a script error is logged and the action goes on.
class LuaSkillAction : public IActSkillLuaAction {
public:
    explicit LuaSkillAction(lua::LuaRef table) : m_table(std::move(table)) {}
    void InitSkill() override;
    void StartSkill() override;
    void Update(float dt) override;
    void OnWarningCallback() override;
    void OnWarningEndCallback() override;
    void OnAnimCallback() override;
    void OnEffectCallback() override;
    void OnEffectComplete(std::int32_t effectId) override;
    void OnOverCallback() override;
    void OnRelease() override;
    void Dispose() override;
    const lua::LuaRef& Table() const { return m_table; }

private:
    template <class... A>
    void Call(const char* name, A... args);
    lua::LuaRef m_table;
};

class ActSkillAction : public Pool::PooledClassObject, public ICsUpdate {
public:
    using StateCallback = void (ActSkillAction::*)();

    ActSkillAction();
    ~ActSkillAction() override;

    // ---- pooled life ----
    void OnRelease() override;
    void OnInit() override;
    void Dispose() override;

    // ---- the timeline ----
    virtual void InitSkill(ActSkillModule* skillModule, const Arpg_Skill* arpg_Skill,
                           std::shared_ptr<ArpgAttackResponse> response);
    virtual void StartSkill();
    // Each frame while taken from the pool (the per-frame registry's call).
    void Update(float dt) override;
    virtual void OnWarningCallback();
    virtual void OnWarningEndCallback();
    virtual void OnAnimCallback();
    virtual void OnEffectCallback();
    virtual void OnEffectComplete(std::int32_t effectId);
    virtual void OnOverCallback();

    eActActionState State() const { return _state; }
    // Stores the state, then runs its registered step (none for None).
    void SetState(eActActionState value);
    // The scripts attach their mirror table.
    void Register(const lua::LuaRef& table);
    void Register(std::unique_ptr<IActSkillLuaAction> mirror) { luaAction = std::move(mirror); }
    bool IsNormalAtk() const;
    ActEntity* entity() const;
    // The id the module keys the action by and tells the scripts; the object's own for its life.
    std::int32_t ActionId() const { return m_actionId; }

    static void BindScript(ScriptBinder& b);

    std::unique_ptr<IActSkillLuaAction> luaAction;
    std::shared_ptr<MapEffect> warnEffect;
    std::shared_ptr<ArgpTarget> lockTarget;
    engine::Vector3 direction{};
    engine::Vector3 position{};
    engine::Vector3 targetPosition{};
    std::shared_ptr<MapEffect> effect;
    ActSkillModule* skillModule = nullptr;
    const Arpg_Skill* Conf = nullptr;
    float runTime = 0.0f;
    bool IsWarning = false;
    bool IsStartWarn = true;
    float WarningStartTime = 0.0f;
    float WarningEndTime = 0.0f;
    float AnimEndTime = 0.0f;
    std::map<eActActionState, StateCallback> callbacks;
    eActActionState _state = eActActionState::None;
    std::shared_ptr<ArpgAttackResponse> response;
    eActSmoothType smoothType = eActSmoothType::Move;
    engine::Ref<WarnCooldown> Cooldown;
    std::int32_t LockTime = 0;

protected:
    // The smoothing steps and the phase step of one frame (Update's steps 3 and 4).
    void UpdateSmoothing();
    void UpdatePhase();

private:
    std::int32_t m_actionId;
};

// The caster's world position (its object's, or its entity position plus the scene offset).
engine::Vector3 ActWorldPosition(const ActEntity& e);

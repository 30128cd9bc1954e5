#pragma once
// The states of an action entity: the request records, the base state with its life time on the
// per-frame registry, and the nine state classes (main: Idle, Death, Move, Born, Revive, Skill;
// attached: Imprison, Ghost, BigSize). Main thread.

#include <cstdint>
#include <memory>

#include "audio/audio_center.h"
#include "foundation/mono/map_cs_update_mgr.h"
#include "modes/action/act_base_module.h"
#include "platform/base/deferred.h"
#include "worldmap/battle/map_battle_records.h"
#include "worldmap/battle/state_type.h"

class ActEntity;
class ActStateModule;
class IActFormationModule;
class MapEffect;
namespace engine {
class Tween;
}

struct EntityStateParam {
    float tickTime = 0.0f;  // seconds; 0: no life time
    bool isServerValid = false;
    float duration = 0.0f;  // milliseconds (Ghost's grey fade)
    std::int32_t buffId = 0;
};

// Target (the map battles' hit record) is passed with a request; every caller passes an empty one.

class EntityState : public ICsUpdate {
public:
    EntityState(ActEntity* control, eEntityState state, bool attach);
    ~EntityState() override;
    EntityState(const EntityState&) = delete;
    EntityState& operator=(const EntityState&) = delete;

    virtual void EnterState(const EntityStateParam& param);
    virtual void UpdateState(const EntityStateParam& param, const Target& target);
    virtual void EnterState(const EntityStateParam& param, const Target& target);
    virtual void LeaveState();
    virtual void BreakState();
    void Update(float dt) override;
    virtual void PreLeaveState();

    eEntityState GetState() const { return state; }
    bool isAttach() const { return bAttach; }
    bool isEnter() const { return bActive; }
    float Countdown() const { return statetime > lastTime ? 0.0f : lastTime - statetime; }
    // The life time is counted on the per-frame registry.
    bool IsTiming() const { return m_timing; }
    // Stops counting the life time (the state left the entity before it ran out); the registry
    // lets go of the state at its next pass.
    void StopTimer();

    bool bActive = false;
    bool bAttach = false;
    eEntityState state = eEntityState::Idle;
    float lastTime = 0.0f;
    float statetime = 0.0f;
    ActEntity* Control = nullptr;

protected:
    ActStateModule* Module() const;
    IActFormationModule* Formation() const;
    // The effect goes (destroyed once, the handle forgotten).
    static void DestroyEffect(std::shared_ptr<MapEffect>& effect);
    // An effect at the entity's position under the scene's entity container.
    std::shared_ptr<MapEffect> AddSceneEffect(std::int32_t effId) const;

private:
    bool m_timing = false;      // the life time is counted
    bool m_registered = false;  // held by the per-frame registry
};

class IdleEntityState : public EntityState {
public:
    explicit IdleEntityState(ActEntity* control) : EntityState(control, eEntityState::Idle, false) {}
    using EntityState::EnterState;
    void EnterState(const EntityStateParam& param) override;
    void LeaveState() override;
    std::shared_ptr<MapEffect> idleEffect;
};

class DeathEntityState : public EntityState {
public:
    explicit DeathEntityState(ActEntity* control) : EntityState(control, eEntityState::Death, false) {}
    using EntityState::EnterState;
    void EnterState(const EntityStateParam& param, const Target& target) override;
    void UpdateState(const EntityStateParam& param, const Target& target) override;
    void LeaveState() override;
    std::shared_ptr<MapEffect> effect;
};

class MoveEntityState : public EntityState {
public:
    explicit MoveEntityState(ActEntity* control) : EntityState(control, eEntityState::Move, false) {}
    using EntityState::EnterState;
    void EnterState(const EntityStateParam& param) override;
    void UpdateState(const EntityStateParam& param, const Target& target) override;
    void LeaveState() override;
    std::shared_ptr<MapEffect> weaponEffect;
    AudioCenter::TokenSource cancellation;
    IActFormationModule* formationModule = nullptr;

private:
    void PlayRun();
    void StartRunSound();
    void StopRunSound();
};

class BornEntityState : public EntityState {
public:
    explicit BornEntityState(ActEntity* control) : EntityState(control, eEntityState::Born, false) {}
    using EntityState::EnterState;
    void EnterState(const EntityStateParam& param) override;
    void LeaveState() override;
    std::shared_ptr<MapEffect> effect;
};

class ReviveEntityState : public EntityState {
public:
    explicit ReviveEntityState(ActEntity* control) : EntityState(control, eEntityState::Revive, false) {}
    using EntityState::EnterState;
    void EnterState(const EntityStateParam& param) override;
    void LeaveState() override;
};

class SkillEntityState : public EntityState {
public:
    explicit SkillEntityState(ActEntity* control) : EntityState(control, eEntityState::Skill, false) {}
};

class ImprisonState : public EntityState {
public:
    explicit ImprisonState(ActEntity* control) : EntityState(control, eEntityState::Imprison, true) {}
    using EntityState::EnterState;
    void EnterState(const EntityStateParam& param) override;
    void LeaveState() override;
};

class GhostEntityState : public EntityState {
public:
    explicit GhostEntityState(ActEntity* control) : EntityState(control, eEntityState::Ghost, true) {}
    using EntityState::EnterState;
    void EnterState(const EntityStateParam& param) override;
    void LeaveState() override;
};

class BigSizeEntityState : public EntityState {
public:
    explicit BigSizeEntityState(ActEntity* control) : EntityState(control, eEntityState::BigSize, true) {}
    ~BigSizeEntityState() override;
    using EntityState::EnterState;
    void EnterState(const EntityStateParam& param) override;
    void UpdateState(const EntityStateParam& param, const Target& target) override;
    void LeaveState() override;
    std::shared_ptr<engine::Tween> bigTweener;
    std::int32_t bodySize = 0;

private:
    void KillTween();
    // Watches this state for its size tween's completion.
    engine::LifeToken m_life;
};

#pragma once
// The unit state machine every unit control is: at most one main state (idle, move, skill,
// death) and any number of attached states (army status) beside it. State objects are made on
// first entry and live as long as the control object; a table says which running state a new
// one may interrupt; a state with a countdown leaves by itself when it runs out.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "worldmap/battle/map_battle_records.h"
#include "worldmap/battle/state_type.h"
#include "worldmap/battle/unit_module.h"

class UnitControl;

enum class eUnitState : std::int32_t { Idle = 0, Death = 1, Move = 2, Skill = 3, ArmyStatus = 4 };

// The state's name ("Move"), or the number for a value without one.
std::string UnitStateName(eUnitState state);

struct StateParam {
    float tickTime = 0.0f;  // seconds the state lasts; 0: no countdown
    std::int32_t attacker = 0;
    std::int32_t status = 0;
    bool isServerValid = false;
};

class UnitState {
public:
    UnitState(UnitControl& Control, eUnitState state, bool bAttach);
    virtual ~UnitState() = default;

    virtual void EnterState(const StateParam& param);
    virtual void EnterState(const StateParam& param, const Target& target);
    virtual void LeaveState();
    virtual void BreakState();
    virtual void Update(float dt);
    virtual void PreLeaveState();

    bool isEnter() const { return bActive; }
    bool isAttach() const { return bAttach; }
    eUnitState GetState() const { return state; }
    float Countdown() const;

    bool bActive = false;
    bool bAttach = false;
    eUnitState state;
    float lastTime = 0.0f;
    float statetime = 0.0f;
    UnitControl& Control;
};

class IdleUnitState : public UnitState {
public:
    explicit IdleUnitState(UnitControl& control) : UnitState(control, eUnitState::Idle, false) {}
    using UnitState::EnterState;
    void EnterState(const StateParam& param) override;
};

class DeathUnitState : public UnitState {
public:
    explicit DeathUnitState(UnitControl& control) : UnitState(control, eUnitState::Death, false) {}
    using UnitState::EnterState;
    void EnterState(const StateParam& param, const Target& target) override;
    void LeaveState() override;
};

class MoveUnitState : public UnitState {
public:
    explicit MoveUnitState(UnitControl& control) : UnitState(control, eUnitState::Move, false) {}
    using UnitState::EnterState;
    void EnterState(const StateParam& param) override;
};

class SkillUnitState : public UnitState {
public:
    explicit SkillUnitState(UnitControl& control) : UnitState(control, eUnitState::Skill, false) {}
};

class ArmyStatusUnitState : public UnitState {
public:
    explicit ArmyStatusUnitState(UnitControl& control) : UnitState(control, eUnitState::ArmyStatus, true) {}
    using UnitState::EnterState;
    void EnterState(const StateParam& param) override;

    std::int32_t ArmyStatus = 0;
};

// May the running main state be interrupted by the new one (indexed Idle, Death, Move, Skill)?
class ArmyMutex {
public:
    ArmyMutex() = delete;
    static const std::map<eUnitState, std::array<bool, 4>>& mutexs();
};

class UnitStateManager : public UnitModule {
public:
    using StateFactory = std::unique_ptr<UnitState> (*)(UnitControl&);
    // The state classes by state; a test may take one out to see the refusal.
    static std::map<eUnitState, StateFactory>& Registers();

    UnitStateManager();

    bool EnterState(eUnitState state, const StateParam& param, const Target& target = {});
    bool LeaveState(eUnitState state, bool isBreak);
    bool CanBeBreak(eUnitState state) const;
    eUnitState CurState() const;
    eUnitState GetCurrActState() const { return CurState(); }
    UnitState* GetCurrState() const { return m_currState; }
    eStateType GetCurStateType() const;
    UnitState* GetState(eUnitState state) const;
    template <class T>
    T* GetState(eUnitState state) const {
        return dynamic_cast<T*>(GetState(state));
    }
    bool IsEnterState(eUnitState state) const;
    void RegisterState(std::unique_ptr<UnitState> state);
    // Leaves every entered state without callbacks (the control goes back to its pool).
    void Clear();
    const std::vector<UnitState*>& AttachStates() const { return attachStates; }

    virtual void OnLeaveStateCallback(eUnitState state, bool isBreak);
    virtual void OnEnterStateCallback(eUnitState state);
    virtual void FrameUpdate(float dt);

protected:
    UnitState* m_currState = nullptr;
    eStateType m_stateType = eStateType::None;

private:
    // By state id (five at most): a fixed table instead of a tree.
    std::array<std::unique_ptr<UnitState>, 5> m_stateDict;
    std::vector<UnitState*> attachStates;
};

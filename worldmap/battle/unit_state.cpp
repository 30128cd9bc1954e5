/*
 * Runs a map unit's state machine: one current state, plus attached states that run beside it.
 * UnitStateManager::EnterState makes a state object from the factory table when first needed,
 * refuses requests while Death is current, and asks the ArmyMutex table whether the current state
 * may give way. FrameUpdate ages the states, and one whose time runs out leaves and reports it
 * through the control's callback. State objects stay in their slots and are entered again, so each
 * entry has to reset what the last run left.
 */
#include "worldmap/battle/unit_state.h"

#include <cmath>

#include "foundation/patch/patch_hook.h"
#include "util/p.h"
#include "worldmap/battle/battle_logic.h"
#include "worldmap/battle/legion_unit_control.h"
#include "worldmap/battle/map_battle_controller.h"
#include "worldmap/battle/map_battle_numbers.h"
#include "worldmap/battle/unit_control.h"
#include "worldmap/battle/unit_control_modules.h"

namespace {

template <class T>
std::unique_ptr<UnitState> MakeUnitStateOf(UnitControl& control) {
    return std::make_unique<T>(control);
}

// A negative value turns into a huge index, so the callers' single upper-bound check rejects it as
// well.
std::size_t UnitStateSlot(eUnitState state) {
    return static_cast<std::size_t>(static_cast<std::int32_t>(state));
}

}  // namespace

// A value without a name comes back as its number, so the error log can still identify it.
std::string UnitStateName(eUnitState state) {
    switch (state) {
        case eUnitState::Idle:
            return "Idle";
        case eUnitState::Death:
            return "Death";
        case eUnitState::Move:
            return "Move";
        case eUnitState::Skill:
            return "Skill";
        case eUnitState::ArmyStatus:
            return "ArmyStatus";
    }
    return std::to_string(static_cast<std::int32_t>(state));
}

UnitState::UnitState(UnitControl& Control_, eUnitState state_, bool bAttach_)
    : bAttach(bAttach_), state(state_), Control(Control_) {}

// A tickTime of 0 keeps the duration the state already had, from its construction or an earlier
// entry. A non-zero one replaces it and stays for later entries.
void UnitState::EnterState(const StateParam& param) {
    RW_PATCH_OVERLOAD(UnitState, EnterState, 0, param);
    statetime = 0.0f;
    bActive = true;
    if (param.tickTime != 0.0f) lastTime = param.tickTime;
}

// The target is dropped here, so a state that has no use for it needs to define only the
// one-argument entry.
void UnitState::EnterState(const StateParam& param, const Target& target) {
    RW_PATCH_OVERLOAD(UnitState, EnterState, 1, param, target);
    EnterState(param);
}

void UnitState::LeaveState() {
    RW_PATCH(UnitState, LeaveState);
    bActive = false;
}

// Unlike PreLeaveState, this does not run LeaveState, so work that a derived state does on leaving
// is skipped when another state cuts it short.
void UnitState::BreakState() {
    RW_PATCH(UnitState, BreakState);
    bActive = false;
    Control.OnLeaveStateCallback(state, true);
}

// A duration of 0 or less means no time limit. The comparison is strict: with lastTime 1.0 and
// steps of 0.5, the state is still active at 1.0 and ends on the third step, at 1.5.
void UnitState::Update(float dt) {
    RW_PATCH(UnitState, Update, dt);
    if (lastTime <= 0.0f) return;
    statetime += dt;
    if (statetime > lastTime) PreLeaveState();
}

// Control and this state are used after LeaveState returns. DeathUnitState's version takes the
// control out of its registry, so that removal must leave both objects alive.
void UnitState::PreLeaveState() {
    RW_PATCH(UnitState, PreLeaveState);
    LeaveState();
    Control.OnLeaveStateCallback(state, false);
}

float UnitState::Countdown() const {
    RW_PATCH(UnitState, Countdown);
    return statetime > lastTime ? 0.0f : lastTime - statetime;
}

void IdleUnitState::EnterState(const StateParam& param) {
    RW_PATCH(IdleUnitState, EnterState, param);
    UnitState::EnterState(param);
    // GetModule makes the movement module if the unit has none yet, so a unit that has not moved
    // can enter Idle too.
    Control.GetModule<MoveControlModlue>()->StopMove();
    if (IUnitRender* render = Control.Render()) render->PlayAnimation("stay", false);
}

void MoveUnitState::EnterState(const StateParam& param) {
    RW_PATCH(MoveUnitState, EnterState, param);
    UnitState::EnterState(param);
    if (IUnitRender* render = Control.Render()) render->PlayAnimation("run", false);
}

void ArmyStatusUnitState::EnterState(const StateParam& param) {
    RW_PATCH(ArmyStatusUnitState, EnterState, param);
    UnitState::EnterState(param);
    ArmyStatus = param.status;
}

// Entering Death writes at most one battle log entry, and only for a room in focus. The order of
// the tests matters: the player's own loss is taken first, then a kill by the player's unit, then
// the remaining deaths.
void DeathUnitState::EnterState(const StateParam& param, const Target& target) {
    RW_PATCH(DeathUnitState, EnterState, param, target);
    UnitState::EnterState(param);
    BattleLogic* room = Control.logic;
    const UnitModel* model = Control.Model();
    if (!room || !room->IsFocus() || !model) return;
    const std::string icon = model->headIcon;
    const engine::Vector3 pos = Control.Position();
    // The log's cell; a position beyond the integers (from the server's path) logs as 0.
    const std::int32_t x = map_battle::CheckedTruncate<std::int32_t>(pos.x).value_or(0);
    const std::int32_t z = map_battle::CheckedTruncate<std::int32_t>(pos.z).value_or(0);
    const std::int32_t index = Control.index();
    if (Control.IsMyUnit()) {
        // The last argument is a difference: soldierNum 1000 and thisSoldierNum 400 give 600.
        room->BattleLog(6, param.attacker, index, x, z, icon, target.shiQi,
                        target.soldierNum - target.thisSoldierNum);
        return;
    }
    UnitControl* killer = room->ControlMgr().GetControlById(param.attacker);
    if (killer && killer->IsMyUnit()) {
        if (model->IsCityModel) return;
        P::LogError("被击杀着的RoleId:" + std::to_string(model->roleId));
        // A killed unit with roleId 1 or more is logged with code 8, others with 5; city models
        // have already returned without an entry.
        room->BattleLog(model->roleId >= 1 ? 8 : 5, param.attacker, index, x, z, icon, 0, 0);
        return;
    }
    // The two positions that carry the cell in the other calls carry showHeroId and 0 here.
    room->BattleLog(7, param.attacker, index, model->showHeroId, 0, "", 0, 0);
}

void DeathUnitState::LeaveState() {
    RW_PATCH(DeathUnitState, LeaveState);
    UnitState::LeaveState();
    const UnitModel* model = Control.Model();
    if (model) {
        // A legion is looked up among the marches under its negated troops id: troopsId 42 looks
        // for index -42. The cast gives null when that control is absent or no legion. The legion
        // is told before the unit leaves its registry.
        if (auto* legion =
                dynamic_cast<LegionUnitControl*>(MapBattleController::TryGetMarchControl(-model->troopsId)))
            legion->OnUnitDeath(Control);
    }
    // Only this unit leaves: a released control may already be out, its index taken by another.
    UnitControlMgr* registry =
        Control.logic ? &Control.logic->ControlMgr() : UnitControlMgr::MarchControlMgr();
    if (registry && registry->GetControlById(Control.index()) == &Control)
        registry->RemoveControl(Control.index());
}

// The row is the current state and the column is the numeric value of the requested one. In the
// Skill row the columns 0 to 2 are true and 3 is false, so a request with value 3 is refused
// during Skill.
const std::map<eUnitState, std::array<bool, 4>>& ArmyMutex::mutexs() {
    RW_PATCH_STATIC(ArmyMutex, mutexs);
    static const std::map<eUnitState, std::array<bool, 4>> table = {
        {eUnitState::Idle, {false, true, true, true}},
        {eUnitState::Death, {false, false, false, false}},
        {eUnitState::Move, {true, true, true, true}},
        {eUnitState::Skill, {true, true, true, false}},
    };
    return table;
}

// The table is shared and can be changed through the reference. A changed factory affects only
// managers that have not yet made that state, since a made object stays in its slot.
std::map<eUnitState, UnitStateManager::StateFactory>& UnitStateManager::Registers() {
    RW_PATCH_STATIC(UnitStateManager, Registers);
    static std::map<eUnitState, StateFactory> registers = {
        {eUnitState::Idle, &MakeUnitStateOf<IdleUnitState>},
        {eUnitState::Death, &MakeUnitStateOf<DeathUnitState>},
        {eUnitState::Move, &MakeUnitStateOf<MoveUnitState>},
        {eUnitState::Skill, &MakeUnitStateOf<SkillUnitState>},
        {eUnitState::ArmyStatus, &MakeUnitStateOf<ArmyStatusUnitState>},
    };
    return registers;
}

UnitStateManager::UnitStateManager() {
    attachStates.reserve(2);
}

// Returns false for a state without a slot or factory, for a unit in Death, and when the table
// forbids the change. Attached states skip the table and leave the current state running.
bool UnitStateManager::EnterState(eUnitState state, const StateParam& param, const Target& target) {
    RW_PATCH(UnitStateManager, EnterState, state, param, target);
    const std::size_t slot = UnitStateSlot(state);
    UnitState* unitState = slot < m_stateDict.size() ? m_stateDict[slot].get() : nullptr;
    if (!unitState) {
        const auto& registers = Registers();
        const auto it = registers.find(state);
        if (slot >= m_stateDict.size() || it == registers.end()) {
            P::LogErrorFormat("UnitStateManager.Registers 字典中没有定义类型：{0} 的状态机",
                              UnitStateName(state));
            return false;
        }
        // The downcast requires that the manager is the base part of a UnitControl; one created on
        // its own must not get here.
        m_stateDict[slot] = it->second(static_cast<UnitControl&>(*this));
        unitState = m_stateDict[slot].get();
    }
    if (CurState() == eUnitState::Death) return false;
    if (unitState->isAttach()) {
        // Re-entering an active attached state restarts it without listing it twice, which would
        // age it twice per frame.
        if (!unitState->isEnter()) attachStates.push_back(unitState);
        unitState->EnterState(param);
    } else {
        if (m_currState && m_stateType == eStateType::EnterState) {
            if (!CanBeBreak(state)) return false;
            // A permitted request for the current state restarts it in place, with no break
            // callback. This entry takes param alone, without the target.
            if (m_currState == unitState) {
                unitState->EnterState(param);
                OnEnterStateCallback(state);
                return true;
            }
            m_currState->BreakState();
        }
        // Type and pointer are set before the entry runs, so code called from it already sees the
        // new state as current.
        m_stateType = eStateType::EnterState;
        m_currState = unitState;
        unitState->EnterState(param, target);
    }
    OnEnterStateCallback(state);
    return true;
}

// An attached state must be active and an ordinary one must be current, otherwise nothing happens
// and the result is false.
bool UnitStateManager::LeaveState(eUnitState state, bool isBreak) {
    RW_PATCH(UnitStateManager, LeaveState, state, isBreak);
    UnitState* unitState = GetState(state);
    if (!unitState) return false;
    if (unitState->isAttach()) {
        if (!unitState->isEnter()) return false;
        std::erase(attachStates, unitState);
        unitState->LeaveState();
    } else {
        if (unitState != m_currState) return false;
        m_stateType = eStateType::LeaveState;
        unitState->LeaveState();
        m_currState = nullptr;
    }
    OnLeaveStateCallback(state, isBreak);
    return true;
}

bool UnitStateManager::CanBeBreak(eUnitState state) const {
    RW_PATCH(UnitStateManager, CanBeBreak, state);
    const auto& table = ArmyMutex::mutexs();
    const auto it = table.find(CurState());
    if (it == table.end()) return true;
    const std::size_t slot = UnitStateSlot(state);
    // Values beyond the table's four columns are not restricted, and neither is a current state
    // without a row.
    return slot >= it->second.size() || it->second[slot];
}

eUnitState UnitStateManager::CurState() const {
    RW_PATCH(UnitStateManager, CurState);
    return m_currState ? m_currState->GetState() : eUnitState::Idle;
}

// LeaveState clears the current state last, so the leaving type shows only while that state's own
// LeaveState is running.
eStateType UnitStateManager::GetCurStateType() const {
    RW_PATCH(UnitStateManager, GetCurStateType);
    return m_currState ? m_stateType : eStateType::None;
}

UnitState* UnitStateManager::GetState(eUnitState state) const {
    RW_PATCH(UnitStateManager, GetState, state);
    const std::size_t slot = UnitStateSlot(state);
    return slot < m_stateDict.size() ? m_stateDict[slot].get() : nullptr;
}

bool UnitStateManager::IsEnterState(eUnitState state) const {
    RW_PATCH(UnitStateManager, IsEnterState, state);
    const UnitState* s = GetState(state);
    return s && s->isEnter();
}

// The new object replaces and destroys the one in its slot. m_currState and attachStates hold
// plain pointers to slot objects, so replace a state only while it is neither current nor
// attached.
void UnitStateManager::RegisterState(std::unique_ptr<UnitState> state) {
    RW_PATCH(UnitStateManager, RegisterState, state);
    if (!state) return;
    const std::size_t slot = UnitStateSlot(state->GetState());
    if (slot < m_stateDict.size()) m_stateDict[slot] = std::move(state);
}

// States leave without the manager's leave callback, but their own LeaveState runs: clearing a
// unit in Death also notifies its legion and takes the control out of its registry.
void UnitStateManager::Clear() {
    RW_PATCH(UnitStateManager, Clear);
    m_stateType = eStateType::None;
    if (m_currState) m_currState->LeaveState();
    m_currState = nullptr;
    for (const std::unique_ptr<UnitState>& s : m_stateDict)
        if (s && s->isEnter()) s->LeaveState();
    attachStates.clear();
}

void UnitStateManager::OnLeaveStateCallback(eUnitState state, bool isBreak) {
    RW_PATCH(UnitStateManager, OnLeaveStateCallback, state, isBreak);
}

void UnitStateManager::OnEnterStateCallback(eUnitState state) {
    RW_PATCH(UnitStateManager, OnEnterStateCallback, state);
}

void UnitStateManager::FrameUpdate(float dt) {
    RW_PATCH(UnitStateManager, FrameUpdate, dt);
    if (m_currState) m_currState->Update(dt);
    // Indexing and reading the size each turn keeps the loop valid if an update adds or removes an
    // attached state.
    for (std::size_t i = 0; i < attachStates.size(); ++i)
        attachStates[i]->Update(dt);
}

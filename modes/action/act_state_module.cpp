// The state module: requests, leaves, the break check and hiding.

#include "modes/action/act_state_module.h"

#include <fmt/format.h>

#include <algorithm>

#include "foundation/patch/patch_hook.h"
#include "modes/action/act_entity.h"
#include "modes/action/player_mutex.h"
#include "util/p.h"

namespace {
// The lambda captures nothing and gets the entity at call time, so one shared table can serve the
// modules of all entities.
template <class T>
ActStateModule::Factory ActStateFactory() {
    return [](ActEntity* e) { return std::make_unique<T>(e); };
}
}  // namespace

ActStateModule::ActStateModule() = default;

ActStateModule::~ActStateModule() = default;

// Vertigo, Taunt and LimitMove have names in StateName but no factory here, so EnterState can
// enter them only after RegisterState has supplied an object.
const std::map<eEntityState, ActStateModule::Factory>& ActStateModule::Registers() {
    static const std::map<eEntityState, Factory> registers = {
        {eEntityState::Idle, ActStateFactory<IdleEntityState>()},
        {eEntityState::Death, ActStateFactory<DeathEntityState>()},
        {eEntityState::Move, ActStateFactory<MoveEntityState>()},
        {eEntityState::Skill, ActStateFactory<SkillEntityState>()},
        {eEntityState::Imprison, ActStateFactory<ImprisonState>()},
        {eEntityState::Born, ActStateFactory<BornEntityState>()},
        {eEntityState::Revive, ActStateFactory<ReviveEntityState>()},
        {eEntityState::Ghost, ActStateFactory<GhostEntityState>()},
        {eEntityState::BigSize, ActStateFactory<BigSizeEntityState>()},
    };
    return registers;
}

// The switch has no default; a value outside the listed states falls through to "Unknown", so the
// log call in EnterState still gets a usable text.
std::string_view ActStateModule::StateName(eEntityState state) {
    switch (state) {
        case eEntityState::Idle:
            return "Idle";
        case eEntityState::Death:
            return "Death";
        case eEntityState::Move:
            return "Move";
        case eEntityState::Born:
            return "Born";
        case eEntityState::Revive:
            return "Revive";
        case eEntityState::Skill:
            return "Skill";
        case eEntityState::Imprison:
            return "Imprison";
        case eEntityState::Ghost:
            return "Ghost";
        case eEntityState::Vertigo:
            return "Vertigo";
        case eEntityState::Taunt:
            return "Taunt";
        case eEntityState::LimitMove:
            return "LimitMove";
        case eEntityState::BigSize:
            return "BigSize";
    }
    return "Unknown";
}

// True means the request was carried out, either as a fresh entry or as an update of a state
// already running. False means no class is registered, the entity is in Death, or the break table
// refused.
bool ActStateModule::EnterState(eEntityState state, const EntityStateParam& param, const Target& target) {
    RW_PATCH_OVERLOAD(ActStateModule, EnterState, 1, state, param, target);
    EntityState* obj = GetState(state);
    if (!obj) {
        const auto it = Registers().find(state);
        if (it == Registers().end()) {
            P::LogError(fmt::format(fmt::runtime(kNoClass), StateName(state)));
            return false;
        }
        auto made = it->second(entity);
        obj = made.get();
        // The object is stored before the checks below, so a refused request still leaves it in
        // the dictionary for the next one.
        m_stateDict[state] = std::move(made);
    }
    // A current Death blocks attached states and a second Death as well, until LeaveState or Hide
    // clears m_currState.
    if (m_currState && m_currState->GetState() == eEntityState::Death) return false;
    if (obj->isAttach()) {
        // A running attached state is only refreshed: the caller's target is replaced by an empty
        // one, and neither the counter nor the entity callback fires.
        if (obj->isEnter()) {
            obj->UpdateState(param, Target{});
            return true;
        }
        attachStates.push_back(obj);
        ++EnteredCount;
        obj->EnterState(param);
        if (entity) entity->OnEnterStateCallback(state);
        return true;
    }
    if (m_currState && m_stateType == eStateType::EnterState) {
        // The table is asked even when the requested state is the current one, so a refresh can be
        // refused too.
        if (!CanBeBreak(state)) return false;
        if (m_currState == obj) {
            obj->UpdateState(param, Target{});
            return true;
        }
        m_currState->BreakState();
    }
    // Type and current state are set before the object's EnterState runs, so code called from it
    // already sees the new state through CurState and GetCurStateType.
    m_stateType = eStateType::EnterState;
    m_currState = obj;
    ++EnteredCount;
    obj->EnterState(param, target);
    if (entity) entity->OnEnterStateCallback(state);
    return true;
}

void ActStateModule::EnterState(eEntityState state, float tickTime) {
    RW_PATCH(ActStateModule, EnterState, state, tickTime);
    EntityStateParam param;
    param.tickTime = tickTime;
    EnterState(state, param, Target{});
}

bool ActStateModule::LeaveState(eEntityState state, bool isBreak) {
    RW_PATCH(ActStateModule, LeaveState, state, isBreak);
    EntityState* obj = GetState(state);
    if (!obj) return false;
    if (obj->isAttach()) {
        // A state whose life time ran out has left itself already and is still listed: it is
        // taken off the list and the entity hears of it, without a second leave.
        const auto listed = std::find(attachStates.begin(), attachStates.end(), obj);
        // An attached state is refused only when it is neither entered nor listed; either one
        // alone is enough to go on and notify the entity.
        if (!obj->isEnter() && listed == attachStates.end()) return false;
        if (listed != attachStates.end()) attachStates.erase(listed);
        if (obj->isEnter()) obj->LeaveState();
        if (entity) entity->OnLeaveStateCallback(state, isBreak);
        return true;
    }
    if (!m_currState || m_currState != obj) return false;
    // GetCurStateType reports LeaveState while the object runs its leave code. The entity is told
    // only after m_currState is cleared, so a state requested from that callback meets no break
    // check.
    m_stateType = eStateType::LeaveState;
    obj->LeaveState();
    m_currState = nullptr;
    if (entity) entity->OnLeaveStateCallback(state, isBreak);
    return true;
}

bool ActStateModule::CanBeBreak(eEntityState state) const {
    RW_PATCH(ActStateModule, CanBeBreak, state);
    return PlayerMutex::CanBreak(CurState(), state);
}

// Having no current state also reads as Idle, so an Idle result does not prove that m_currState is
// set.
eEntityState ActStateModule::CurState() const {
    return m_currState ? m_currState->GetState() : eEntityState::Idle;
}

eStateType ActStateModule::GetCurStateType() const {
    RW_PATCH(ActStateModule, GetCurStateType);
    return m_currState ? m_stateType : eStateType::None;
}

// The object itself is asked, which covers main and attached states alike; an attached state that
// ran out reads false even while still listed.
bool ActStateModule::IsEnterState(eEntityState state) const {
    RW_PATCH(ActStateModule, IsEnterState, state);
    const EntityState* s = GetState(state);
    return s && s->isEnter();
}

EntityState* ActStateModule::GetState(eEntityState state) const {
    const auto it = m_stateDict.find(state);
    return it == m_stateDict.end() ? nullptr : it->second.get();
}

void ActStateModule::RegisterState(std::unique_ptr<EntityState> state) {
    RW_PATCH(ActStateModule, RegisterState, state);
    if (!state) return;
    const eEntityState key = state->GetState();
    // The assignment below destroys the old object of this key, so m_currState must let go of it
    // first or it would dangle.
    if (m_currState == GetState(key)) m_currState = nullptr;
    m_stateDict[key] = std::move(state);
}

void ActStateModule::Hide() {
    RW_PATCH(ActStateModule, Hide);
    ActBaseModule::Hide();
    // The earlier value is restored at the end, so a Hide nested in a leave callback does not
    // clear the flag while the outer one is still working.
    const bool wasHiding = m_hiding;
    m_hiding = true;
    m_stateType = eStateType::None;
    if (EntityState* cur = m_currState) {
        // Cleared before the leave call, so a LeaveState for the same state made from inside it
        // returns false instead of leaving twice.
        m_currState = nullptr;
        cur->LeaveState();
        if (entity) entity->OnLeaveStateCallback(cur->GetState(), true);
    }
    // A callback above may have entered another main state; it is dropped here, and the loop below
    // leaves it if it is entered.
    m_currState = nullptr;
    for (auto& [state, obj] : m_stateDict) {
        if (!obj->isEnter()) continue;
        obj->LeaveState();
        if (entity) entity->OnLeaveStateCallback(state, true);
    }
    // Only the list is emptied. The objects stay in m_stateDict and are reused by the next
    // EnterState.
    attachStates.clear();
    m_hiding = wasHiding;
}

void ActStateModule::Dispose() {
    RW_PATCH(ActStateModule, Dispose);
    ActBaseModule::Dispose();
}

/*
 * Runs one current state out of a table keyed by class. Initialize fills the table through
 * AddStates, binds and initialises the states, and enters the initial one; after that the On...
 * calls pass each tick to the current state and ChangeState replaces it. The table and the four
 * state references are separate shared owners, so editing the table does not by itself change
 * which state runs.
 */
#include "foundation/fsm/bfsm.h"

#include "foundation/fsm/fsm_core.h"
#include "foundation/patch/class_name.h"
#include "foundation/patch/patch_hook.h"

namespace {

StateNotFoundException NotHeld(std::type_index type) {
    return StateNotFoundException("The given key '" + Rw::Tool::ClassName(type) +
                                  "' was not present in the dictionary.");
}

}  // namespace

// Shared with FsmCore, so machines that wrap an inner one report the same error under their own
// class name.
StateMachineException NoInitialStateError(const std::string& className) {
    return StateMachineException("\n" + className +
                                 "Initial state not specified.\tSpecify the initial state inside the "
                                 "AddStates()!!!\n");
}

BFSM::BFSM() {
    RW_PATCH_CTOR(BFSM);
}

float BFSM::ManualUpdateFrequency() const {
    RW_PATCH(BFSM, ManualUpdateFrequency);
    return m_manualUpdateFrequency;
}

void BFSM::SetManualUpdateFrequency(float seconds) {
    RW_PATCH(BFSM, SetManualUpdateFrequency, seconds);
    m_manualUpdateFrequency = seconds;
}

const std::string& BFSM::MachineName() const {
    RW_PATCH(BFSM, MachineName);
    return m_machineName;
}

void BFSM::SetMachineName(std::string name) {
    RW_PATCH(BFSM, SetMachineName, name);
    m_machineName = std::move(name);
}

StatePtr BFSM::CurrentState() const {
    RW_PATCH(BFSM, CurrentState);
    return m_currentstate;
}

void BFSM::SetCurrentState(StatePtr state) {
    RW_PATCH(BFSM, SetCurrentState, state);
    m_currentstate = std::move(state);
}

StatePtr BFSM::InitialState() const {
    RW_PATCH(BFSM, InitialState);
    return m_initialState;
}

void BFSM::SetInitialState(StatePtr state) {
    RW_PATCH(BFSM, SetInitialState, state);
    m_initialState = std::move(state);
}

StatePtr BFSM::NextState() const {
    RW_PATCH(BFSM, NextState);
    return m_nextState;
}

void BFSM::SetNextState(StatePtr state) {
    RW_PATCH(BFSM, SetNextState, state);
    m_nextState = std::move(state);
}

StatePtr BFSM::PreviousState() const {
    RW_PATCH(BFSM, PreviousState);
    return m_previousState;
}

void BFSM::SetPreviousState(StatePtr state) {
    RW_PATCH(BFSM, SetPreviousState, state);
    m_previousState = std::move(state);
}

StateTable& BFSM::States() {
    RW_PATCH(BFSM, States);
    return _states;
}

// Replaces the table alone: the incoming states are neither bound nor initialised, and the current
// and other references still point at the old objects.
void BFSM::SetStates(StateTable states) {
    RW_PATCH(BFSM, SetStates, states);
    _states = std::move(states);
}

void BFSM::AddStates() {
    RW_PATCH(BFSM, AddStates);
}

void BFSM::StartManualExecute() {
    RW_PATCH(BFSM, StartManualExecute);
}

void BFSM::StopManualExecute() {
    RW_PATCH(BFSM, StopManualExecute);
}

void BFSM::AddStateOf(std::type_index type, const StateFactory& make) {
    RW_PATCH(BFSM, AddStateOf, type, make);
    // The first state added for a class wins; on a repeat the factory is not even run.
    if (_states.find(type) != _states.end()) return;
    StatePtr state = make();
    // Machine is not set and Initialize is not called here; both happen when the machine
    // initialises its held states. The factory must return a state, as the result is dereferenced
    // at once.
    state->SetSuperMachine(this);
    _states.emplace(type, std::move(state));
}

void BFSM::ChangeState(std::type_index type) {
    RW_PATCH(BFSM, ChangeState, type);
    try {
        // With A current, a change to B gives previous A and next B, then A.Exit, current B, next
        // empty, B.Enter.
        m_previousState = m_currentstate;
        // A miss leaves m_nextState as it was: normally empty, but a state put there by
        // SetNextState would be entered instead.
        if (auto it = _states.find(type); it != _states.end()) m_nextState = it->second;
        if (m_currentstate) m_currentstate->Exit();
        m_currentstate = m_nextState;
        // Cleared before Enter, because Enter may itself change state and that nested change must
        // not find a stale next state.
        m_nextState = nullptr;
        if (m_currentstate) m_currentstate->Enter();
    } catch (const std::out_of_range& error) {
        throw StateMachineException("\n" + Rw::Tool::ClassName(typeid(*this)) + Rw::Tool::ClassName(type) +
                                    " could not be found in the state machine" + error.what());
    }
}

bool BFSM::ContainsStateOf(std::type_index type) const {
    RW_PATCH(BFSM, ContainsStateOf, type);
    return _states.find(type) != _states.end();
}

StatePtr BFSM::StateOf(std::type_index type) const {
    RW_PATCH(BFSM, StateOf, type);
    auto it = _states.find(type);
    if (it == _states.end()) throw NotHeld(type);
    return it->second;
}

void BFSM::GoToPreviousState() {
    RW_PATCH(BFSM, GoToPreviousState);
    // Before any change there is no previous state to go back to.
    if (!m_previousState) return;
    // The reference lets typeid see the object's real class. The class is then looked up in the
    // table, so the state held now is entered. Two calls in a row swap back and forth: after A to
    // B, the first returns to A and the second to B.
    const IState& previous = *m_previousState;
    ChangeState(std::type_index(typeid(previous)));
}

void BFSM::Initialize() {
    RW_PATCH(BFSM, Initialize);
    if (m_machineName.empty()) m_machineName = Rw::Tool::ClassName(typeid(*this));
    AddStates();
    // Must follow AddStates, which is where a subclass chooses the initial state.
    m_currentstate = m_initialState;
    if (!m_currentstate) throw NoInitialStateError(Rw::Tool::ClassName(typeid(*this)));
    // With no outer state given, both Machine and SuperMachine of each held state become this
    // machine. All are initialised before the first Enter, so that Enter can rely on its siblings.
    FsmCore::InitializeHeld(_states, this, nullptr);
    m_currentstate->Enter();
}

void BFSM::OnExecute() {
    RW_PATCH(BFSM, OnExecute);
    // Empty before initialisation or after a change to a class not held; the tick then does
    // nothing.
    if (m_currentstate) m_currentstate->Execute();
}

void BFSM::OnManualExecute() {
    RW_PATCH(BFSM, OnManualExecute);
    if (m_currentstate) m_currentstate->ManualExecute();
}

void BFSM::OnPhysicsExecute() {
    RW_PATCH(BFSM, OnPhysicsExecute);
    if (m_currentstate) m_currentstate->PhysicsExecute();
}

void BFSM::RemoveStateOf(std::type_index type) {
    RW_PATCH(BFSM, RemoveStateOf, type);
    // Erasing keeps the order of the remaining states, which is the order of initialisation. A
    // class not held is ignored.
    _states.erase(type);
}

void BFSM::SetCurrentStateOf(std::type_index type) {
    RW_PATCH(BFSM, SetCurrentStateOf, type);
    // Swaps the reference without Exit or Enter, unlike ChangeState. A class not held throws
    // before the assignment, so the old current state stays.
    m_currentstate = StateOf(type);
}

void BFSM::SetInitialStateOf(std::type_index type) {
    RW_PATCH(BFSM, SetInitialStateOf, type);
    // The state must already be held, so AddStates has to add it before choosing it.
    m_initialState = StateOf(type);
}

void BFSM::SetInitialStateToCurrentState() {
    RW_PATCH(BFSM, SetInitialStateToCurrentState);
    // The copy goes from initial to current, without Exit or Enter; callers run those themselves.
    m_currentstate = m_initialState;
}

void BFSM::RemoveAllStates() {
    RW_PATCH(BFSM, RemoveAllStates);
    _states.clear();
}

/*
 * Lets one object act as a state of an outer machine and as the machine of its own inner states.
 * The outer machine's lifecycle calls arrive at the state methods, which run the BState body and
 * then pass the call to the inner current state, except Exit, which goes inner first. The machine
 * methods mostly forward to _fsm, which holds the table and references. Initialize must run before
 * Enter, since it fills the inner table and chooses the initial state.
 */
#include "foundation/fsm/bh_state.h"

#include "foundation/fsm/fsm_core.h"
#include "foundation/patch/patch_hook.h"

// The inner machine exists from construction, so names, states and intervals can be set before
// Initialize.
BHState::BHState() : _fsm(std::make_unique<BFSM>()) {
    RW_PATCH_CTOR(BHState);
}

int BHState::StateValue() const {
    RW_PATCH(BHState, StateValue);
    return -1;
}

// Serves both the state and the machine interface. The outer machine must have set this state's
// SuperMachine first, because the inner states receive it: if machine M holds this state H and H
// holds S, then S gets Machine H and SuperMachine M. The inner machine's own Initialize is not
// used, as it would enter the initial state at once and call its own AddStates instead of this
// one.
void BHState::Initialize() {
    RW_PATCH(BHState, Initialize);
    BState::Initialize();
    // The inner states see this state as their machine and its own SuperMachine above them.
    FsmCore::Initialize(*_fsm, *this, this, this);
}

void BHState::Enter() {
    RW_PATCH(BHState, Enter);
    BState::Enter();
    // Each entry restarts at the inner initial state; whichever inner state was current at the
    // last Exit is not resumed.
    _fsm->SetInitialStateToCurrentState();
    // The local pointer keeps the inner state alive during its Enter, even if that call replaces
    // the current state.
    if (StatePtr current = _fsm->CurrentState()) current->Enter();
}

void BHState::Exit() {
    RW_PATCH(BHState, Exit);
    // Inner before outer, the reverse of Enter, so the inner state leaves while this one is still
    // active.
    if (StatePtr current = _fsm->CurrentState()) current->Exit();
    BState::Exit();
}

void BHState::Execute() {
    RW_PATCH(BHState, Execute);
    BState::Execute();
    // A subclass that overrides Execute has to call this version, or the inner current state gets
    // no tick. The same holds for the manual and physics ticks.
    _fsm->OnExecute();
}

void BHState::ManualExecute() {
    RW_PATCH(BHState, ManualExecute);
    BState::ManualExecute();
    _fsm->OnManualExecute();
}

void BHState::PhysicsExecute() {
    RW_PATCH(BHState, PhysicsExecute);
    BState::PhysicsExecute();
    _fsm->OnPhysicsExecute();
}

float BHState::ManualUpdateFrequency() const {
    RW_PATCH(BHState, ManualUpdateFrequency);
    return _fsm->ManualUpdateFrequency();
}

void BHState::SetManualUpdateFrequency(float seconds) {
    RW_PATCH(BHState, SetManualUpdateFrequency, seconds);
    _fsm->SetManualUpdateFrequency(seconds);
}

const std::string& BHState::MachineName() const {
    RW_PATCH(BHState, MachineName);
    return _fsm->MachineName();
}

void BHState::SetMachineName(std::string name) {
    RW_PATCH(BHState, SetMachineName, name);
    _fsm->SetMachineName(std::move(name));
}

StatePtr BHState::CurrentState() const {
    RW_PATCH(BHState, CurrentState);
    return _fsm->CurrentState();
}

void BHState::SetCurrentState(StatePtr state) {
    RW_PATCH(BHState, SetCurrentState, state);
    _fsm->SetCurrentState(std::move(state));
}

StatePtr BHState::InitialState() const {
    RW_PATCH(BHState, InitialState);
    return _fsm->InitialState();
}

void BHState::SetInitialState(StatePtr state) {
    RW_PATCH(BHState, SetInitialState, state);
    _fsm->SetInitialState(std::move(state));
}

StatePtr BHState::NextState() const {
    RW_PATCH(BHState, NextState);
    return _fsm->NextState();
}

void BHState::SetNextState(StatePtr state) {
    RW_PATCH(BHState, SetNextState, state);
    _fsm->SetNextState(std::move(state));
}

StatePtr BHState::PreviousState() const {
    RW_PATCH(BHState, PreviousState);
    return _fsm->PreviousState();
}

void BHState::SetPreviousState(StatePtr state) {
    RW_PATCH(BHState, SetPreviousState, state);
    _fsm->SetPreviousState(std::move(state));
}

StateTable& BHState::States() {
    RW_PATCH(BHState, States);
    return _fsm->States();
}

void BHState::SetStates(StateTable states) {
    RW_PATCH(BHState, SetStates, states);
    _fsm->SetStates(std::move(states));
}

// Subclasses add their inner states and choose the initial one here; if none is chosen, Initialize
// throws.
void BHState::AddStates() {
    RW_PATCH(BHState, AddStates);
}

void BHState::StartManualExecute() {
    RW_PATCH(BHState, StartManualExecute);
}

void BHState::StopManualExecute() {
    RW_PATCH(BHState, StopManualExecute);
}

void BHState::AddStateOf(std::type_index type, const StateFactory& make) {
    RW_PATCH(BHState, AddStateOf, type, make);
    // The inner machine first records itself as the new state's SuperMachine; Initialize later
    // rebinds the state to this object and its outer machine.
    _fsm->AddStateOf(type, make);
}

void BHState::ChangeState(std::type_index type) {
    RW_PATCH(BHState, ChangeState, type);
    // Changes the inner state only; the outer machine stays in this state. A class not held is
    // passed on too, so the inner current state still gets its Exit.
    _fsm->ChangeState(type);
}

bool BHState::ContainsStateOf(std::type_index type) const {
    RW_PATCH(BHState, ContainsStateOf, type);
    return _fsm->ContainsStateOf(type);
}

StatePtr BHState::StateOf(std::type_index type) const {
    RW_PATCH(BHState, StateOf, type);
    return _fsm->StateOf(type);
}

void BHState::RemoveStateOf(std::type_index type) {
    RW_PATCH(BHState, RemoveStateOf, type);
    _fsm->RemoveStateOf(type);
}

void BHState::SetCurrentStateOf(std::type_index type) {
    RW_PATCH(BHState, SetCurrentStateOf, type);
    _fsm->SetCurrentStateOf(type);
}

void BHState::SetInitialStateOf(std::type_index type) {
    RW_PATCH(BHState, SetInitialStateOf, type);
    _fsm->SetInitialStateOf(type);
}

void BHState::GoToPreviousState() {
    RW_PATCH(BHState, GoToPreviousState);
    // The inner machine makes the change with its own ChangeState, so an override of ChangeState
    // in a subclass is not consulted.
    _fsm->GoToPreviousState();
}

void BHState::SetInitialStateToCurrentState() {
    RW_PATCH(BHState, SetInitialStateToCurrentState);
    _fsm->SetInitialStateToCurrentState();
}

void BHState::OnExecute() {
    RW_PATCH(BHState, OnExecute);
    // Ticks the inner state without this object's Execute body, unlike Execute. Calling both in
    // one frame would tick the inner state twice.
    _fsm->OnExecute();
}

void BHState::OnManualExecute() {
    RW_PATCH(BHState, OnManualExecute);
    _fsm->OnManualExecute();
}

void BHState::OnPhysicsExecute() {
    RW_PATCH(BHState, OnPhysicsExecute);
    _fsm->OnPhysicsExecute();
}

void BHState::RemoveAllStates() {
    RW_PATCH(BHState, RemoveAllStates);
    // The inner current state is still referenced, so it goes on receiving ticks after the table
    // is emptied.
    _fsm->RemoveAllStates();
}

/*
 * Drives a state machine from frame and physics updates while an inner BFSM holds the table and
 * references. Initialize binds the states to this wrapper, enters the initial one and starts the
 * manual tick if an interval is set. From then on Update runs Execute every frame and
 * ManualExecute on a countdown, and FixedUpdate runs PhysicsExecute. The countdown shares a
 * running flag and a remaining time with StartManualExecute and StopManualExecute.
 */
#include "foundation/fsm/mono_fsm.h"

#include "foundation/fsm/fsm_core.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/time.h"

MonoFSM::MonoFSM() : _fsm(std::make_unique<BFSM>()) {
    RW_PATCH_CTOR(MonoFSM);
}

float MonoFSM::ManualUpdateFrequency() const {
    RW_PATCH(MonoFSM, ManualUpdateFrequency);
    return _fsm->ManualUpdateFrequency();
}

void MonoFSM::SetManualUpdateFrequency(float seconds) {
    RW_PATCH(MonoFSM, SetManualUpdateFrequency, seconds);
    _fsm->SetManualUpdateFrequency(seconds);
}

const std::string& MonoFSM::MachineName() const {
    RW_PATCH(MonoFSM, MachineName);
    return _fsm->MachineName();
}

void MonoFSM::SetMachineName(std::string name) {
    RW_PATCH(MonoFSM, SetMachineName, name);
    _fsm->SetMachineName(std::move(name));
}

StatePtr MonoFSM::CurrentState() const {
    RW_PATCH(MonoFSM, CurrentState);
    return _fsm->CurrentState();
}

void MonoFSM::SetCurrentState(StatePtr state) {
    RW_PATCH(MonoFSM, SetCurrentState, state);
    _fsm->SetCurrentState(std::move(state));
}

StatePtr MonoFSM::InitialState() const {
    RW_PATCH(MonoFSM, InitialState);
    return _fsm->InitialState();
}

void MonoFSM::SetInitialState(StatePtr state) {
    RW_PATCH(MonoFSM, SetInitialState, state);
    _fsm->SetInitialState(std::move(state));
}

StatePtr MonoFSM::NextState() const {
    RW_PATCH(MonoFSM, NextState);
    return _fsm->NextState();
}

void MonoFSM::SetNextState(StatePtr state) {
    RW_PATCH(MonoFSM, SetNextState, state);
    _fsm->SetNextState(std::move(state));
}

StatePtr MonoFSM::PreviousState() const {
    RW_PATCH(MonoFSM, PreviousState);
    return _fsm->PreviousState();
}

void MonoFSM::SetPreviousState(StatePtr state) {
    RW_PATCH(MonoFSM, SetPreviousState, state);
    _fsm->SetPreviousState(std::move(state));
}

StateTable& MonoFSM::States() {
    RW_PATCH(MonoFSM, States);
    return _fsm->States();
}

void MonoFSM::SetStates(StateTable states) {
    RW_PATCH(MonoFSM, SetStates, states);
    _fsm->SetStates(std::move(states));
}

void MonoFSM::AddStates() {
    RW_PATCH(MonoFSM, AddStates);
}

void MonoFSM::ChangeState(std::type_index type) {
    RW_PATCH(MonoFSM, ChangeState, type);
    // A class not held is ignored and the current state keeps running; passed on, it would make
    // the inner machine exit that state and normally end with none.
    if (!_fsm->ContainsStateOf(type)) return;
    _fsm->ChangeState(type);
}

void MonoFSM::AddStateOf(std::type_index type, const StateFactory& make) {
    RW_PATCH(MonoFSM, AddStateOf, type, make);
    // The inner machine records itself as SuperMachine; Initialize replaces that with this
    // wrapper.
    _fsm->AddStateOf(type, make);
}

bool MonoFSM::ContainsStateOf(std::type_index type) const {
    RW_PATCH(MonoFSM, ContainsStateOf, type);
    return _fsm->ContainsStateOf(type);
}

StatePtr MonoFSM::StateOf(std::type_index type) const {
    RW_PATCH(MonoFSM, StateOf, type);
    return _fsm->StateOf(type);
}

void MonoFSM::RemoveStateOf(std::type_index type) {
    RW_PATCH(MonoFSM, RemoveStateOf, type);
    _fsm->RemoveStateOf(type);
}

void MonoFSM::SetCurrentStateOf(std::type_index type) {
    RW_PATCH(MonoFSM, SetCurrentStateOf, type);
    _fsm->SetCurrentStateOf(type);
}

void MonoFSM::SetInitialStateOf(std::type_index type) {
    RW_PATCH(MonoFSM, SetInitialStateOf, type);
    _fsm->SetInitialStateOf(type);
}

void MonoFSM::GoToPreviousState() {
    RW_PATCH(MonoFSM, GoToPreviousState);
    // The change is made by the inner machine's ChangeState, so the check in this class's
    // ChangeState does not apply.
    _fsm->GoToPreviousState();
}

void MonoFSM::Initialize() {
    RW_PATCH(MonoFSM, Initialize);
    // Through this wrapper's own operations, so the states are bound to the wrapper.
    StatePtr current = FsmCore::Initialize(*this, *this, this, nullptr);
    // Enter comes before the manual start, because that start may tick the state at once.
    current->Enter();
    StartManualExecute();
}

void MonoFSM::SetInitialStateToCurrentState() {
    RW_PATCH(MonoFSM, SetInitialStateToCurrentState);
    _fsm->SetInitialStateToCurrentState();
}

void MonoFSM::OnExecute() {
    RW_PATCH(MonoFSM, OnExecute);
    _fsm->OnExecute();
}

void MonoFSM::OnManualExecute() {
    RW_PATCH(MonoFSM, OnManualExecute);
    _fsm->OnManualExecute();
}

void MonoFSM::OnPhysicsExecute() {
    RW_PATCH(MonoFSM, OnPhysicsExecute);
    _fsm->OnPhysicsExecute();
}

void MonoFSM::RemoveAllStates() {
    RW_PATCH(MonoFSM, RemoveAllStates);
    _fsm->RemoveAllStates();
}

void MonoFSM::StartManualExecute() {
    RW_PATCH(MonoFSM, StartManualExecute);
    float interval = ManualUpdateFrequency();
    // Written as a negation so that NaN is refused along with zero and negative intervals. The
    // running flag is left as it was.
    if (!(interval > 0.0f)) return;
    // Flag and countdown are set before the tick, so a state that calls StopManualExecute from its
    // ManualExecute is not overruled afterwards.
    mIsRunManualUpdateFrequency = true;
    mSurplusManualUpdateFrequency = interval;
    OnManualExecute();
}

void MonoFSM::StopManualExecute() {
    RW_PATCH(MonoFSM, StopManualExecute);
    mIsRunManualUpdateFrequency = false;
    // Refilled for tidiness of the countdown only; StartManualExecute sets it again before use.
    mSurplusManualUpdateFrequency = ManualUpdateFrequency();
}

void MonoFSM::Destroy() {
    RW_PATCH(MonoFSM, Destroy);
    // States are dropped from the table without an Exit call, and those still referenced by the
    // inner machine live on until it lets go of them.
    RemoveAllStates();
    ClearMemory();
}

void MonoFSM::ClearMemory() {
    // An empty hook for subclasses, run by Destroy once the table has been cleared.
    RW_PATCH(MonoFSM, ClearMemory);
}

void MonoFSM::SetUpdateFrequency(float value) {
    RW_PATCH(MonoFSM, SetUpdateFrequency, value);
    SetManualUpdateFrequency(value);
    if (!ManualCoroutine) StartManualExecute();
}

void MonoFSM::Update() {
    RW_PATCH(MonoFSM, Update);
    // Runs first, so a state change or a StopManualExecute made in Execute already counts for the
    // manual tick of this frame.
    OnExecute();
    if (!mIsRunManualUpdateFrequency) return;
    // The countdown and the tick never happen in the same frame; NaN counts as run down.
    if (!(mSurplusManualUpdateFrequency > 0.0f)) {
        // The interval is read afresh, so a new value applies from the next countdown. Any
        // overshoot below zero is dropped, not carried over.
        mSurplusManualUpdateFrequency = ManualUpdateFrequency();
        OnManualExecute();
    } else {
        // With an interval of 0.05 and frames of 0.02, the countdown goes 0.03, 0.01, -0.01 and
        // the fourth frame ticks, so ticks come every 0.08 seconds: the interval is a lower bound.
        mSurplusManualUpdateFrequency -= engine::Time::DeltaTime();
    }
}

void MonoFSM::FixedUpdate() {
    RW_PATCH(MonoFSM, FixedUpdate);
    // Independent of the manual flag, so StopManualExecute does not halt physics ticks.
    OnPhysicsExecute();
}

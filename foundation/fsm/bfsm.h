#pragma once
// The plain state machine: a table of states keyed by class, and the current, initial, next and
// previous references. Changes of state run at once (Exit of the old, Enter of the new) and are
// not queued.

#include <string>

#include "foundation/fsm/fsm.h"

class BFSM : public IFSM {
public:
    using IFSM::ChangeState;
    using IFSM::SetCurrentState;
    using IFSM::SetInitialState;

    BFSM();

    float ManualUpdateFrequency() const override;
    void SetManualUpdateFrequency(float seconds) override;
    const std::string& MachineName() const override;
    void SetMachineName(std::string name) override;

    StatePtr CurrentState() const override;
    void SetCurrentState(StatePtr state) override;
    StatePtr InitialState() const override;
    void SetInitialState(StatePtr state) override;
    StatePtr NextState() const override;
    void SetNextState(StatePtr state) override;
    StatePtr PreviousState() const override;
    void SetPreviousState(StatePtr state) override;
    StateTable& States() override;
    void SetStates(StateTable states) override;

    void AddStates() override;
    void StartManualExecute() override;
    void StopManualExecute() override;

    // Creates the state when none is held for the class; its SuperMachine is this machine.
    void AddStateOf(std::type_index type, const StateFactory& make) override;
    // Previous := current; next := the state held for the class (when held); Exit the current;
    // current := next; next := empty; Enter the current. A class not held leaves no current state.
    void ChangeState(std::type_index type) override;
    bool ContainsStateOf(std::type_index type) const override;
    StatePtr StateOf(std::type_index type) const override;
    void GoToPreviousState() override;
    // Names the machine, runs AddStates, makes the initial state current, binds and initialises
    // every state, then enters the current one.
    void Initialize() override;
    void OnExecute() override;
    void OnManualExecute() override;
    void OnPhysicsExecute() override;
    // Leaves the current, initial and previous references alone.
    void RemoveStateOf(std::type_index type) override;
    void SetCurrentStateOf(std::type_index type) override;
    void SetInitialStateOf(std::type_index type) override;
    void SetInitialStateToCurrentState() override;
    void RemoveAllStates() override;

private:
    StateTable _states;
    float m_manualUpdateFrequency = 0.0f;
    std::string m_machineName;
    StatePtr m_currentstate;
    StatePtr m_initialState;
    StatePtr m_nextState;
    StatePtr m_previousState;
};

// The error of a machine (or hierarchical state) whose AddStates set no initial state.
StateMachineException NoInitialStateError(const std::string& className);

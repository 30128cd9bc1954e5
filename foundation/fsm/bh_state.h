#pragma once
// A state that runs a machine of its own: entering it enters the inner initial state, and each of
// its ticks runs the inner current state after its own body.

#include <memory>
#include <string>

#include "foundation/fsm/b_state.h"
#include "foundation/fsm/bfsm.h"

class BHState : public BState, public IHState {
public:
    using IFSM::ChangeState;
    using IFSM::SetCurrentState;
    using IFSM::SetInitialState;

    BHState();

    int StateValue() const override;

    // As a state: names itself, then initialises the inner machine (its states see this state as
    // their machine). Nothing is entered here.
    void Initialize() override;
    void Enter() override;
    void Exit() override;
    void Execute() override;
    void ManualExecute() override;
    void PhysicsExecute() override;

    // As a machine: forwards to the inner machine.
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
    void AddStateOf(std::type_index type, const StateFactory& make) override;
    void ChangeState(std::type_index type) override;
    bool ContainsStateOf(std::type_index type) const override;
    StatePtr StateOf(std::type_index type) const override;
    void RemoveStateOf(std::type_index type) override;
    void SetCurrentStateOf(std::type_index type) override;
    void SetInitialStateOf(std::type_index type) override;
    void GoToPreviousState() override;
    void SetInitialStateToCurrentState() override;
    void OnExecute() override;
    void OnManualExecute() override;
    void OnPhysicsExecute() override;
    void RemoveAllStates() override;

protected:
    std::unique_ptr<IFSM> _fsm;
};

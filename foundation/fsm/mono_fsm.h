#pragma once
// A machine that its owner drives every frame (Update) and every physics step (FixedUpdate), with a
// timed "manual" tick on top. It wraps a plain BFSM: the table and the state references live in
// the inner machine, and the states see the wrapper as their machine.

#include <memory>
#include <optional>
#include <string>

#include "foundation/fsm/bfsm.h"
#include "platform/core/coroutine.h"

class MonoFSM : public IFSM {
public:
    using IFSM::ChangeState;
    using IFSM::SetCurrentState;
    using IFSM::SetInitialState;

    MonoFSM();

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

    // Empty: the derived machine adds its states and sets the initial one here.
    void AddStates() override;
    // Unlike the plain machine, does nothing at all when no state is held for the class.
    void ChangeState(std::type_index type) override;
    void AddStateOf(std::type_index type, const StateFactory& make) override;
    bool ContainsStateOf(std::type_index type) const override;
    StatePtr StateOf(std::type_index type) const override;
    void RemoveStateOf(std::type_index type) override;
    void SetCurrentStateOf(std::type_index type) override;
    void SetInitialStateOf(std::type_index type) override;
    void GoToPreviousState() override;
    // The derived machine's constructor calls it once: as BFSM::Initialize with the states bound to
    // this wrapper, then StartManualExecute.
    void Initialize() override;
    void SetInitialStateToCurrentState() override;
    void OnExecute() override;
    void OnManualExecute() override;
    void OnPhysicsExecute() override;
    void RemoveAllStates() override;
    // With a positive interval: the tick runs, the countdown restarts and one tick runs at once.
    // With 0 or less nothing changes (a running tick keeps running).
    void StartManualExecute() override;
    void StopManualExecute() override;

    // Removes every state (without exiting the current one), then ClearMemory.
    virtual void Destroy();
    virtual void ClearMemory();

    // Sets the interval and starts the tick unless a manual routine handle is held.
    void SetUpdateFrequency(float value);
    // Once per frame: the current state's Execute, then the manual tick's countdown or tick.
    void Update();
    // Once per physics step: the current state's PhysicsExecute.
    void FixedUpdate();

    // A routine running the manual tick, when the owner keeps one; nothing sets it by itself.
    std::optional<engine::CoroutineHandle> ManualCoroutine;

protected:
    std::unique_ptr<IFSM> _fsm;
    float mSurplusManualUpdateFrequency = 0.0f;
    bool mIsRunManualUpdateFrequency = false;
};

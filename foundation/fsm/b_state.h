#pragma once
// Base class of states: empty bodies, and a default name taken from the class at initialisation.

#include <string>

#include "foundation/fsm/fsm.h"

class BState : public virtual IState {
public:
    BState();

    const std::string& StateName() const override;
    void SetStateName(std::string name) override;
    IFSM* Machine() const override;
    void SetMachine(IFSM* machine) override;
    IFSM* SuperMachine() const override;
    void SetSuperMachine(IFSM* machine) override;

    int StateValue() const override = 0;
    void Enter() override;
    void Execute() override;
    void Exit() override;
    // Names the state after its class when no name was given.
    void Initialize() override;
    void ManualExecute() override;
    void PhysicsExecute() override;

private:
    std::string m_stateName;
    // The machines run the state and outlive it in normal use; neither is owned.
    IFSM* m_machine = nullptr;
    IFSM* m_superMachine = nullptr;
};

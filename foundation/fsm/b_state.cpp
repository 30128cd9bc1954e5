/*
 * Stores a state's name and its two machine pointers, and gives the lifecycle calls bodies that
 * add no behaviour, so a subclass overrides just those it needs. The shared initialisation sets
 * both pointers before it calls Initialize.
 */
#include "foundation/fsm/b_state.h"

#include "foundation/patch/class_name.h"
#include "foundation/patch/patch_hook.h"

BState::BState() {
    RW_PATCH_CTOR(BState);
}

const std::string& BState::StateName() const {
    RW_PATCH(BState, StateName);
    return m_stateName;
}

void BState::SetStateName(std::string name) {
    RW_PATCH(BState, SetStateName, name);
    m_stateName = std::move(name);
}

IFSM* BState::Machine() const {
    RW_PATCH(BState, Machine);
    return m_machine;
}

void BState::SetMachine(IFSM* machine) {
    RW_PATCH(BState, SetMachine, machine);
    m_machine = machine;
}

IFSM* BState::SuperMachine() const {
    RW_PATCH(BState, SuperMachine);
    return m_superMachine;
}

void BState::SetSuperMachine(IFSM* machine) {
    RW_PATCH(BState, SetSuperMachine, machine);
    m_superMachine = machine;
}

void BState::Enter() {
    RW_PATCH(BState, Enter);
}

void BState::Execute() {
    RW_PATCH(BState, Execute);
}

void BState::Exit() {
    RW_PATCH(BState, Exit);
}

void BState::Initialize() {
    RW_PATCH(BState, Initialize);
    // typeid(*this) yields the most derived class, so each subclass gets its own default name. A
    // name set earlier is kept.
    if (m_stateName.empty()) m_stateName = Rw::Tool::ClassName(typeid(*this));
}

void BState::ManualExecute() {
    RW_PATCH(BState, ManualExecute);
}

void BState::PhysicsExecute() {
    RW_PATCH(BState, PhysicsExecute);
}

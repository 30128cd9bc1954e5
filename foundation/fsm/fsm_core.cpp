/*
 * Holds the start-up steps common to the machines: name, add states, choose the current one, then
 * bind and initialise them all. Entering is left to the caller.
 */
#include "foundation/fsm/fsm_core.h"

#include <vector>

#include "foundation/fsm/bfsm.h"
#include "foundation/patch/class_name.h"

void FsmCore::InitializeHeld(const StateTable& states, IFSM* machine, const IState* superOwner) {
    std::vector<StatePtr> held;
    held.reserve(states.size());
    for (const auto& entry : states)
        held.push_back(entry.second);
    for (const StatePtr& state : held) {
        state->SetMachine(machine);
        state->SetSuperMachine(superOwner ? superOwner->SuperMachine() : machine);
        // Must follow the binding, since a hierarchical state reads its own SuperMachine here to
        // bind its inner states.
        state->Initialize();
    }
}

StatePtr FsmCore::Initialize(IFSM& table, IFSM& self, IFSM* machine, const IState* superOwner) {
    if (table.MachineName().empty()) table.SetMachineName(Rw::Tool::ClassName(typeid(self)));
    self.AddStates();
    table.SetCurrentState(table.InitialState());
    StatePtr current = table.CurrentState();
    // Thrown before any held state is bound or initialised.
    if (!current) throw NoInitialStateError(Rw::Tool::ClassName(typeid(self)));
    InitializeHeld(table.States(), machine, superOwner);
    return current;
}

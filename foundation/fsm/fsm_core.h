#pragma once
// The initialisation the machines share. BFSM keeps its table and references itself; MonoFSM and
// BHState keep theirs in an inner machine and reach it through the IFSM operations, so the shared
// steps take the machine whose table they read as a parameter.

#include "foundation/fsm/fsm.h"

struct FsmCore {
    // Binds and initialises every held state, in table order: Machine := machine, SuperMachine :=
    // superOwner's own SuperMachine (read afresh for each state) when given, else machine. Walks a
    // snapshot: a state's Initialize may add states, which are then neither bound nor initialised.
    static void InitializeHeld(const StateTable& states, IFSM* machine, const IState* superOwner);

    // Names `table` after self's class when it has no name, runs self's AddStates, makes table's
    // initial state current (NoInitialStateError when there is none), then InitializeHeld over
    // table's states. Returns the current state; nothing is entered.
    static StatePtr Initialize(IFSM& table, IFSM& self, IFSM* machine, const IState* superOwner);
};

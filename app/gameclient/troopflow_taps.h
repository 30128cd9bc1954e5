#pragma once
// The demo player's finger on the troop-flow wall: the demo script asks for a tap on a hero slot,
// which reaches the wall's touch dispatcher as an injected touch through the engine's input (down
// and up a frame apart) at the slot's centre seen through "Wall Camera". For the ray to find it
// the slot gets a box on the "Slot" layer at the tap.

class AbsTroopFlowSlot;

class TroopFlowTaps {
public:
    TroopFlowTaps() = delete;

    // Registers CS.TroopFlowTaps with every new script environment (once per process).
    static void Install();
    // Whether the touches were queued (false without the slot or the wall camera).
    static bool Tap(AbsTroopFlowSlot* slot);
};

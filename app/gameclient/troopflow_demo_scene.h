#pragma once
// What the demo script reaches of the troop-flow battle scene: its entrance effect switch (the
// object "TroopFlowEnter"), and the demo player's finger on the wall: a tap on a hero slot reaches
// the wall's touch dispatcher as an injected touch through the engine's input (down and up a frame
// apart) at the slot's centre seen through "Wall Camera". For the ray to find it the slot gets a
// box on the "Slot" layer at the tap.

class AbsTroopFlowSlot;
class TroopFlowEnterAnim;

class TroopFlowDemoScene {
public:
    TroopFlowDemoScene() = delete;

    // Registers CS.TroopFlowDemoScene with every new script environment (once per process).
    static void Install();
    // Whether the touches were queued (false without the slot or the wall camera).
    static bool Tap(AbsTroopFlowSlot* slot);
    // The scene's entrance effect switch; null without it.
    static TroopFlowEnterAnim* EnterAnim();
};

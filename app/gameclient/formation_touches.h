#pragma once
// The demo player's fingers on the formation: the demo script asks for drags between slots and
// onto the second recycle area, and they reach the formation as injected touches, one frame at a
// time, through the engine's input as a device would report them. For the rays to find them the
// demo formation's trigger boxes get colliders on the "Slot" layer and the second recycle area
// stands beside the formation.

#include <cstdint>

class FormationTouches {
public:
    FormationTouches() = delete;

    // Registers CS.FormationTouches with every new script environment (once per process).
    static void Install();

    // The colliders and the recycle area under the running formation; the battle window
    // is open (presses outside the UI count). Again is harmless.
    static void Prepare();
    // A press on slot from, a drag over to slot to and the release there (four frames, then the
    // frame without touches).
    static void Drag(std::int32_t from, std::int32_t to);
    // The same onto the second recycle area.
    static void DragToRecycle(std::int32_t from);
};

#pragma once
// Input as the engine reports it: the pointer.
//
// The pointer as the engine reports it: the mouse (or first touch) position in screen pixels,
// origin bottom left, z 0. The host (or a test) moves it. Main thread only.

#include "platform/math/vector3.h"

namespace engine {

class Input {
public:
    Input() = delete;

    static Vector3 MousePosition();
    static void SetMousePosition(Vector3 position);

    // Back to the origin (tests).
    static void Reset();
};

}  // namespace engine

#pragma once
// Input as the engine reports it: the pointer and the touches of the current frame.
//
// The pointer is the mouse (or first touch) position in screen pixels, origin bottom left, z 0.
// Touches come from the host (or a test) as one set per frame, queued ahead with QueueTouches and
// taken at the frame's input step. A frame with no set queued keeps the fingers that are still
// down as Stationary at their last position and drops those that ended. The mouse buttons come
// the same way (QueueMouse), beside the touches: a frame with nothing queued keeps the buttons
// that are held; the mouse wheel too (QueueMouseScroll), a turn per frame. Keys come the same way
// (QueueKeys): a key queued for a frame went down in that frame only. Main thread only.

#include <string_view>
#include <vector>

#include "platform/input/key_code.h"
#include "platform/input/touch.h"
#include "platform/math/vector3.h"

namespace engine {

class Input {
public:
    Input() = delete;

    static Vector3 MousePosition();
    static void SetMousePosition(Vector3 position);

    // With multi-touch off only the first finger of a frame is reported (on at start, as the
    // engine has it).
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    static int TouchCount();
    // The i-th touch of this frame; an index out of range is logged and gives a default Touch.
    static Touch GetTouch(int index);
    // The touches of one coming frame (each call is the next frame). deltaPosition is worked out
    // from the finger's previous frame; position and phase are taken as given.
    static void QueueTouches(std::vector<Touch> touches);
    // Frames queued and not yet taken.
    static int QueuedFrames();

    // The mouse buttons (0 left, 1 right, 2 middle): held this frame, pressed this frame (held now,
    // not in the frame before), released this frame. Other button numbers are never held.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // The mouse of one coming frame (each call is the next frame): the buttons held (bit b for
    // button b) and the pointer, which becomes MousePosition at that frame.
    static void QueueMouse(int buttonsHeld, Vector3 position);

    // A virtual axis of this frame. "Mouse ScrollWheel" is the wheel's turn in this frame (positive
    // away from the user; 0 in a frame without one). Another name is logged and reads 0.
    static float GetAxis(std::string_view axisName);
    // The wheel turn of one coming frame (each call is the next frame).
    static void QueueMouseScroll(float delta);

    // The key went down in this frame.
    static bool GetKeyDown(KeyCode key);
    // The keys that go down in one coming frame (each call is the next frame).
    static void QueueKeys(std::vector<KeyCode> keysDown);

    // A mouse reported itself: a frame queued with QueueMouse was taken since start or Reset (a
    // phone has none; its pointer only follows the first touch).
    static bool MousePresent();

    // Called by the running player at each frame's input step (made on the first QueueTouches).
    static void BeginFrame();
    // Makes the running player's input step now, so services made after it read each frame's input.
    static void Attach();

    // Back to the origin, no touches or buttons, nothing queued, multi-touch on (tests).
    static void Reset();
};

}  // namespace engine

#pragma once
// The battle camera's gestures: one-finger pans and two-finger pinches of engine::Input turned
// into a manual offset bounded per axis, which the camera reads each frame. Touches that begin
// over a UI element (engine::EventSystem) start nothing. Main thread only.

#include <cstdint>

#include "foundation/patch/patch_hook.h"
#include "platform/input/touch.h"
#include "platform/math/vector3.h"
#include "util/abs_com_mono.h"

class ScriptBinder;

class GestureProcess : public AbsComMono {
public:
    enum class GestureState : std::int32_t { None = 0, One = 1, Two = 2 };

    static void BindScript(ScriptBinder& b);

    // Reads this frame's touches (while enabled and the game runs) and returns totalMove.
    engine::Vector3 UpdateInput();
    // Disables the gestures and zeroes totalMove.
    void Reset();
    void SetEnable(bool enable);
    // Touch 0 is over a UI element.
    bool IsClickUI();
    void CheckState();
    void Move();

    // ---- fields, in declaration order
    engine::Vector3 min{};
    engine::Vector3 max{};
    engine::Vector3 moveFactor{};
    engine::Touch oldTouch1{};
    engine::Touch oldTouch2{};
    engine::Touch newTouch1{};
    engine::Touch newTouch2{};
    GestureState curState = GestureState::None;
    GestureState preState = GestureState::None;
    engine::Vector3 movePos{};
    engine::Vector3 totalMove{};
    engine::Vector3 preMousePos{};
    bool g_enable = false;
};

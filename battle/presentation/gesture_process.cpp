/*
 * Turns touches into a bounded offset in two steps per UpdateInput call. CheckState reads the
 * touches and writes the step into movePos; Move then adds that step to totalMove within min and
 * max. curState links the two: One moves x and y, Two moves z, and None clears the step.
 */
#include "battle/presentation/gesture_process.h"

#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/math/mathf.h"
#include "platform/math/vector2.h"
#include "platform/ui/event_system.h"

namespace {

// The value clamped to [lo, hi]; cut is what the clamp took off (value - clamped).
float ClampCut(float value, float lo, float hi, float& cut) {
    // With value 12 and the range [-10, 10] the result is 10 and cut is 2; inside the range cut is
    // 0.
    const float clamped = engine::Mathf::Clamp(value, lo, hi);
    cut = value - clamped;
    return clamped;
}

}  // namespace

engine::Vector3 GestureProcess::UpdateInput() {
    RW_PATCH(GestureProcess, UpdateInput);
    // While disabled or at time scale 0 no touch is read and the last totalMove is returned
    // unchanged, so the camera keeps its manual offset.
    if (g_enable && !engine::Mathf::Approximately(engine::Time::TimeScale(), 0.0f)) {
        CheckState();
        Move();
    }
    return totalMove;
}

void GestureProcess::Reset() {
    RW_PATCH(GestureProcess, Reset);
    // The gestures stay off after a reset until SetEnable(true) is called.
    SetEnable(false);
    totalMove = engine::Vector3::Zero();
}

void GestureProcess::SetEnable(bool enable) {
    RW_PATCH(GestureProcess, SetEnable, enable);
    g_enable = enable;
}

bool GestureProcess::IsClickUI() {
    RW_PATCH(GestureProcess, IsClickUI);
    if (engine::Input::TouchCount() < 1) return false;
    return engine::EventSystem::IsPointerOverGameObject(engine::Input::GetTouch(0).fingerId);
}

void GestureProcess::CheckState() {
    RW_PATCH(GestureProcess, CheckState);
    const int count = engine::Input::TouchCount();
    if (count == 1) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        if (touch.phase == engine::TouchPhase::Began) {
            // Leaving before curState is set means a touch that starts from None stays in None:
            // its later moves fill movePos, but Move clears it without adding it.
            if (IsClickUI()) return;
            curState = preState = GestureState::One;
            movePos = engine::Vector3::Zero();
        } else if (touch.phase == engine::TouchPhase::Moved) {
            movePos.x = touch.deltaPosition.x * moveFactor.x;
            movePos.y = touch.deltaPosition.y * moveFactor.y;
        } else {
            // A resting finger has to clear the step, because Move adds movePos again on every
            // call.
            movePos = engine::Vector3::Zero();
        }
        return;
    }
    if (count == 0) {
        curState = GestureState::None;
        return;
    }
    newTouch1 = engine::Input::GetTouch(0);
    newTouch2 = engine::Input::GetTouch(1);
    if (newTouch2.phase == engine::TouchPhase::Began) {
        if (IsClickUI()) return;
        curState = preState = GestureState::Two;
        movePos = engine::Vector3::Zero();
        // The distance between the fingers at this moment is the baseline that the first pinch
        // step is measured against.
        oldTouch1 = newTouch1;
        oldTouch2 = newTouch2;
        return;
    }
    if (newTouch1.phase != engine::TouchPhase::Moved && newTouch2.phase != engine::TouchPhase::Moved) return;
    // The change in finger distance since the last sample: from 200 to 260 d is 60, and a
    // moveFactor.z of 0.1 makes that a step of 6.
    const float d = (newTouch1.position - newTouch2.position).Magnitude() -
                    (oldTouch1.position - oldTouch2.position).Magnitude();
    if (d == 0.0f) {
        movePos = engine::Vector3::Zero();
        return;
    }
    movePos.z = d * moveFactor.z;
    // The baseline moves on with each sample, so the next d holds only new movement.
    oldTouch1 = newTouch1;
    oldTouch2 = newTouch2;
}

void GestureProcess::Move() {
    RW_PATCH(GestureProcess, Move);
    float cut = 0.0f;
    switch (curState) {
        case GestureState::Two:
            if (engine::Mathf::Approximately(movePos.z, 0.0f)) return;
            totalMove.z = ClampCut(totalMove.z + movePos.z, min.z, max.z, cut);
            // movePos keeps only the part that was applied: total 9, step 3 and max 10 give a
            // total of 10, a cut of 2 and a movePos.z of 1.
            movePos.z -= cut;
            return;
        case GestureState::One:
            if (engine::Mathf::Approximately(movePos.x, 0.0f) &&
                engine::Mathf::Approximately(movePos.y, 0.0f))
                return;
            totalMove.x = ClampCut(totalMove.x + movePos.x, min.x, max.x, cut);
            movePos.x -= cut;
            totalMove.y = ClampCut(totalMove.y + movePos.y, min.y, max.y, cut);
            movePos.y -= cut;
            return;
        case GestureState::None:
            movePos = engine::Vector3::Zero();
            return;
    }
}

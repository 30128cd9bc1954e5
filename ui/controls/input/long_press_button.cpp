/*
 * Pressing starts a coroutine that counts frame time and raises the click event itself, while
 * release, a long drag or a forced stop ends the hold. The pointer handlers and the coroutine
 * share m_startHold and the two timers, and StopHold resets them together, so each way out of a
 * hold leaves the same idle state. The scroll view found on the press is the one the drag handlers
 * forward to until the next press.
 */
#include "ui/controls/input/long_press_button.h"

#include <cmath>

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/scroll_rect.h"

void LongPressButton::ForceStopRepeadCall() {
    RW_PATCH(LongPressButton, ForceStopRepeadCall);
    StopHold();
}

void LongPressButton::StartHold() {
    // A second press during a hold, such as another finger, keeps the running coroutine and its
    // timers instead of starting a second one.
    if (m_startHold) return;
    m_startRateTime = 0.0f;
    m_startTime = 0.0f;
    m_startHold = true;
    m_longPressCallCount = 0;
    // m_startHold must be set before this, because the coroutine's loop ends as soon as it finds
    // it false.
    m_repeatRoutine = StartCoroutine(RepeatCall());
}

void LongPressButton::StopHold() {
    m_IsLongPress = false;
    m_longPressCallCount = 0;
    m_startTime = 0.0f;
    m_startRateTime = 0.0f;
    m_startHold = false;
    if (m_repeatRoutine.IsRunning()) StopCoroutine(m_repeatRoutine);
    m_repeatRoutine = {};
}

// One step now, then one a frame, until the hold ends.
engine::Coroutine LongPressButton::RepeatCall() {
    while (m_startHold) {
        const float dt = engine::Time::DeltaTime();
        m_startTime += dt;
        m_startRateTime += dt;
        // Both timers run from the press, so with 1 s and 0.1 s the first repeat comes at 1 s. The
        // rate timer then restarts from zero and drops the excess: frames of 0.04 s give a click
        // every 0.12 s.
        if (m_startTime >= m_holdTime && m_startRateTime >= m_rateTime) {
            m_startRateTime = 0.0f;
            ++m_longPressCallCount;
            m_IsLongPress = true;
            onClick.Invoke();
        }
        auto next = engine::NextFrame();
        co_await next;
    }
}

void LongPressButton::OnPointerDown(engine::PointerEventData& eventData) {
    RW_PATCH(LongPressButton, OnPointerDown, eventData);
    StartHold();
    m_parentScrollRect = nullptr;
    for (engine::Transform* t = GetTransform(); t; t = t->Parent()) {
        if (auto* scroll = t->GetGameObject()->GetComponent<engine::ScrollRect>()) {
            m_parentScrollRect = scroll;
            break;
        }
    }
    engine::Button::OnPointerDown(eventData);
}

void LongPressButton::OnPointerUp(engine::PointerEventData& eventData) {
    RW_PATCH(LongPressButton, OnPointerUp, eventData);
    // Checked before StopHold clears the timers. A hold already ended by a drag or a forced stop
    // has m_startHold false and gives no click.
    if (m_startHold && m_startTime < m_holdTime) {
        m_IsLongPress = false;
        onClick.Invoke();
    }
    StopHold();
    engine::Button::OnPointerUp(eventData);
}

void LongPressButton::OnPointerClick(engine::PointerEventData& eventData) {
    RW_PATCH(LongPressButton, OnPointerClick, eventData);
}

// The scroll view gets the drag as the event system would have sent it: the potential drag
// (which stops its inertia) and the drag start.
void LongPressButton::OnBeginDrag(engine::PointerEventData& eventData) {
    RW_PATCH(LongPressButton, OnBeginDrag, eventData);
    engine::ScrollRect* scroll = m_parentScrollRect.Get();
    if (!scroll) return;
    startDragPoint = eventData.position;
    scroll->OnInitializePotentialDrag(eventData);
    scroll->OnBeginDrag(eventData);
}

void LongPressButton::OnDrag(engine::PointerEventData& eventData) {
    RW_PATCH(LongPressButton, OnDrag, eventData);
    engine::ScrollRect* scroll = m_parentScrollRect.Get();
    if (!scroll) return;
    float distance = 0.0f;
    // Vertical wins when both axes are on, so sideways movement then does not cancel the hold.
    if (scroll->vertical)
        distance = std::fabs(eventData.position.y - startDragPoint.y);
    else if (scroll->horizontal)
        distance = std::fabs(eventData.position.x - startDragPoint.x);
    if (distance >= m_dragThreshold) StopHold();
    scroll->OnDrag(eventData);
}

void LongPressButton::OnEndDrag(engine::PointerEventData& eventData) {
    RW_PATCH(LongPressButton, OnEndDrag, eventData);
    engine::ScrollRect* scroll = m_parentScrollRect.Get();
    if (!scroll) return;
    startDragPoint = engine::Vector2{};
    scroll->OnEndDrag(eventData);
}

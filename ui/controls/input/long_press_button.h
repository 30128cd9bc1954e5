#pragma once
// The hold-to-repeat button: its click event fires once on a short tap and, while held, again
// after the hold time and then at the rate time (rounded up to whole frames, in scaled game time).
// Inside a scroll view it hands its drags to the closest enclosing one, and a drag along the
// scroll axis past the threshold (in screen units) cancels the hold, so lists of such buttons
// still scroll.

#include <cstdint>

#include "platform/core/coroutine.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"
#include "platform/ui/button.h"
#include "platform/ui/event_handlers.h"

class ScriptBinder;

namespace engine {
class ScrollRect;
}

class LongPressButton : public engine::Button,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
public:
    static void BindScript(ScriptBinder& b);

    float HoldTime() const { return m_holdTime; }
    void SetHoldTime(float seconds) { m_holdTime = seconds; }
    float RateTime() const { return m_rateTime; }
    void SetRateTime(float seconds) { m_rateTime = seconds; }
    void SetDragThreshold(float distance) { m_dragThreshold = distance; }
    bool IsLongPress() const { return m_IsLongPress; }
    std::int32_t LongPressCallCount() const { return m_longPressCallCount; }
    bool IsHolding() const { return m_startHold; }

    // Ends the hold at once, without a click.
    void ForceStopRepeadCall();

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    // The event system's click does nothing: clicks come from the release and the repeats.
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    float m_dragThreshold = 10.0f;
    float m_holdTime = 1.0f;
    float m_rateTime = 0.1f;
    float m_startTime = 0.0f;
    float m_startRateTime = 0.0f;
    bool m_startHold = false;
    engine::CoroutineHandle m_repeatRoutine;
    engine::Ref<engine::ScrollRect> m_parentScrollRect;
    bool m_IsLongPress = false;
    std::int32_t m_longPressCallCount = 0;
    engine::Vector2 startDragPoint{};

private:
    void StartHold();
    void StopHold();
    engine::Coroutine RepeatCall();
};

/*
 * Shows the time left until an end time as text and slider progress. OnSetData or OnSetEndTime
 * stores the figures and OnStartTime begins the ticks; each Leep works the rest out again from the
 * server clock, so a late tick adds no drift. The tick that finds the time up stops the repeat and
 * then calls the completion callback. Without a widget the ticking and the callback still work,
 * and the display calls are skipped.
 */
#include "city/time_down_component.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "foundation/mono/timer_service.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/invoke_repeating.h"
#include "util/log_value.h"
#include "util/ui_widget.h"

namespace {

// A whole count zero-filled to two digits ("0{0}" below 10, "{0}" from 10 on), in the float's
// general form.
void AppendTimePart(std::string& out, float v) {
    if (v >= 0.0f && v < 10.0f) out.push_back('0');
    // Inside this range the cast to int32 is defined and the digits fit the buffer. NaN fails both
    // comparisons and goes to LogValue, as do values from 1e7 on.
    if (v > -1e7f && v < 1e7f) {
        char buffer[16];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::int32_t>(v)).ptr;
        out.append(buffer, end);
    } else {
        out += LogValue(v).Text();
    }
}

}  // namespace

UIWidget* TimeDownComponent::widget() {
    RW_PATCH(TimeDownComponent, widget);
    // An empty result is not remembered: while the reference reads null, each call searches again,
    // so a widget added later is found.
    if (!m_widgetLooked || !m_widget.Get()) {
        m_widgetLooked = true;
        m_widget = GetGameObject()->GetComponent<UIWidget>();
    }
    return m_widget.Get();
}

void TimeDownComponent::SetOnCompletedActive(std::function<void()> action) {
    RW_PATCH(TimeDownComponent, SetOnCompletedActive, action);
    _OnCompletedActive = std::move(action);
}

void TimeDownComponent::OnSetData(float _maxTime, std::int64_t _endTime) {
    RW_PATCH(TimeDownComponent, OnSetData, _maxTime, _endTime);
    maxTime = _maxTime;
    endTime = _endTime;
}

void TimeDownComponent::OnSetEndTime(std::int64_t time) {
    RW_PATCH(TimeDownComponent, OnSetEndTime, time);
    endTime = time;
}

void TimeDownComponent::SetFollowTarget(engine::Transform* tra) {
    RW_PATCH(TimeDownComponent, SetFollowTarget, tra);
    if (UIWidget* w = widget()) w->SetFollowTarget(kFollowEntry, tra);
}

void TimeDownComponent::SetFollowTargetOffSet(engine::Vector3 offset) {
    RW_PATCH(TimeDownComponent, SetFollowTargetOffSet, offset);
    if (UIWidget* w = widget()) w->SetFollowTargetOffSet(kFollowEntry, offset);
}

void TimeDownComponent::SetObjActive(bool b) {
    RW_PATCH(TimeDownComponent, SetObjActive, b);
    if (UIWidget* w = widget()) w->SetObjActive(kToggleEntry, b);
}

void TimeDownComponent::OnStartTime() {
    RW_PATCH(TimeDownComponent, OnStartTime);
    CancelInvoke(kTickName);
    // The repeat is scheduled before the immediate tick. If the time is already up, that tick's
    // OnStopTime cancels it; the other way round the repeat would go on after completion.
    engine::InvokeRepeating(*this, kTickName, 1.0f, 1.0f, [this] { Leep(); });
    Leep();
}

void TimeDownComponent::OnStopTime() {
    RW_PATCH(TimeDownComponent, OnStopTime);
    CancelInvoke(kTickName);
}

void TimeDownComponent::OnRecycle() {
    RW_PATCH(TimeDownComponent, OnRecycle);
    OnStopTime();
    _OnCompletedActive = nullptr;
}

void TimeDownComponent::OnDestroy() {
    RW_PATCH(TimeDownComponent, OnDestroy);
    OnRecycle();
}

float TimeDownComponent::residualTime() const {
    const TimerService* timers = TimerService::Inst();
    // Without a timer service the clock reads 0 and the whole endTime counts as left. With endTime
    // 5000 and now 3500, d is 1500 and the result 1.5.
    const std::int64_t now = timers ? timers->serverTime() : 0;
    const std::int64_t d = endTime - now;
    if (d < 1) return 0.0f;
    return static_cast<float>(d) / 1000.0f;
}

void TimeDownComponent::Leep() {
    RW_PATCH(TimeDownComponent, Leep);
    const float r = residualTime();
    UIWidget* w = widget();
    if (w) w->SetText(kTextEntry, FormatTime(r));
    // The share already elapsed: maxTime 60 with 15 left gives 0.75. More time left than maxTime
    // gives a negative value, handed to the slider as it is.
    float p = (maxTime - r) / maxTime;
    // A whole time of 0 (or not a number) gives no progress to read: the bar is full once the
    // time is up and empty before.
    if (!std::isfinite(p)) p = r > 0.0f ? 0.0f : 1.0f;
    if (w) w->SetSliderValue(kSliderEntry, p, false);
    // No time left ends it whatever the whole time says.
    if (p >= 1.0f || r <= 0.0f) {
        // Stopping comes before the callback, so a callback that calls OnStartTime keeps its new
        // repeat.
        OnStopTime();
        if (_OnCompletedActive) {
            // The callback may replace or clear itself: it runs from a copy.
            const std::function<void()> done = _OnCompletedActive;
            done();
        }
    }
}

std::string TimeDownComponent::FormatTime(float t) {
    RW_PATCH_STATIC(TimeDownComponent, FormatTime, t);
    // Each unit is floored and taken off before the next: 93784 gives 1 day, then 7384 gives 2
    // hours, 184 gives 3 minutes, and 4 seconds stay, so "01天02:03:04".
    const float days = std::floor(t / 86400.0f);
    t = t - days * 24.0f * 3600.0f;
    const float hours = std::floor(t / 3600.0f);
    t = t - hours * 3600.0f;
    const float minutes = std::floor(t / 60.0f);
    const float seconds = std::floor(t - minutes * 60.0f);
    std::string out;
    out.reserve(20);
    // Written as a negation so that NaN takes the day branch too.
    if (!(days < 1.0f)) {
        AppendTimePart(out, days);
        out += "天";
    }
    AppendTimePart(out, hours);
    out.push_back(':');
    AppendTimePart(out, minutes);
    out.push_back(':');
    AppendTimePart(out, seconds);
    return out;
}

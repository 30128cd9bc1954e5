#include "platform/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"

namespace engine {
namespace {

bool EventsByTime(const AnimationEvent& a, const AnimationEvent& b) {
    return a.time < b.time;
}

bool AnyNanTime(const std::vector<AnimationEvent>& events) {
    return std::any_of(events.begin(), events.end(),
                       [](const AnimationEvent& e) { return std::isnan(e.time); });
}

}  // namespace

void AnimationClip::SetEvents(std::vector<AnimationEvent> events) {
    std::stable_sort(events.begin(), events.end(), EventsByTime);
    m_events = std::move(events);
    m_nanTime = AnyNanTime(m_events);
}

void AnimationClip::AddEvent(AnimationEvent event) {
    if (std::isnan(event.time)) m_nanTime = true;
    auto at = std::upper_bound(m_events.begin(), m_events.end(), event, EventsByTime);
    m_events.insert(at, std::move(event));
}

bool AnimationClip::HasEvent(std::string_view functionName, int intParameter, float time,
                             const std::string* stringParameter) const {
    // The number first: it tells most events apart before any text is compared.
    const auto matches = [&](const AnimationEvent& e) {
        return e.intParameter == intParameter && Mathf::Approximately(e.time, time) &&
               e.functionName == functionName && (!stringParameter || e.stringParameter == *stringParameter);
    };
    if (m_nanTime || !std::isfinite(time)) return std::any_of(m_events.begin(), m_events.end(), matches);
    // An event time e matches only when |e - time| < 1e-6 * max(|e|, |time|) (or a few denormals),
    // so within 1.000001e-6 * |time| of it: the events between time -/+ twice that (and 1e-43) are
    // the only ones that can, found by binary search in the time order.
    const float reach = 2e-6f * std::fabs(time) + 1e-43f;
    const float lo = time - reach;
    const float hi = time + reach;
    auto it = std::partition_point(m_events.begin(), m_events.end(),
                                   [lo](const AnimationEvent& e) { return e.time < lo; });
    for (; it != m_events.end() && it->time <= hi; ++it)
        if (matches(*it)) return true;
    return false;
}

std::size_t AnimationClip::RemoveEventsByIntParameter(int intParameter) {
    const std::size_t removed = std::erase_if(
        m_events, [intParameter](const AnimationEvent& e) { return e.intParameter == intParameter; });
    m_nanTime = AnyNanTime(m_events);
    return removed;
}

}  // namespace engine

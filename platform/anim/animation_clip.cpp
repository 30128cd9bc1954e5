#include "platform/anim/animation_clip.h"

#include <algorithm>

#include "platform/math/mathf.h"

namespace engine {
namespace {

bool EventsByTime(const AnimationEvent& a, const AnimationEvent& b) {
    return a.time < b.time;
}

}  // namespace

void AnimationClip::SetEvents(std::vector<AnimationEvent> events) {
    std::stable_sort(events.begin(), events.end(), EventsByTime);
    m_events = std::move(events);
}

void AnimationClip::AddEvent(AnimationEvent event) {
    auto at = std::upper_bound(m_events.begin(), m_events.end(), event, EventsByTime);
    m_events.insert(at, std::move(event));
}

bool AnimationClip::HasEvent(std::string_view functionName, int intParameter, float time,
                             const std::string* stringParameter) const {
    // The number first: it tells most events apart before any text is compared.
    return std::any_of(m_events.begin(), m_events.end(), [&](const AnimationEvent& e) {
        return e.intParameter == intParameter && Mathf::Approximately(e.time, time) &&
               e.functionName == functionName && (!stringParameter || e.stringParameter == *stringParameter);
    });
}

std::size_t AnimationClip::RemoveEventsByIntParameter(int intParameter) {
    return std::erase_if(m_events,
                         [intParameter](const AnimationEvent& e) { return e.intParameter == intParameter; });
}

}  // namespace engine

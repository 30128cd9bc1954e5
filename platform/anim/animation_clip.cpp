#include "platform/anim/animation_clip.h"

#include <algorithm>

namespace engine {
namespace {

bool ByTime(const AnimationEvent& a, const AnimationEvent& b) {
    return a.time < b.time;
}

}  // namespace

void AnimationClip::SetEvents(std::vector<AnimationEvent> events) {
    std::stable_sort(events.begin(), events.end(), ByTime);
    m_events = std::move(events);
}

void AnimationClip::AddEvent(AnimationEvent event) {
    auto at = std::upper_bound(m_events.begin(), m_events.end(), event, ByTime);
    m_events.insert(at, std::move(event));
}

}  // namespace engine

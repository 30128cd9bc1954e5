#pragma once
// An animation clip as the data code reads from it: its length, frame rate, wrap mode and the
// events it calls by function name. Nothing is sampled headless.

#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/wrap_mode.h"
#include "platform/core/object.h"

namespace engine {

// A call the clip makes when its playback reaches `time` (seconds).
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    int intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;
};

class AnimationClip final : public Object {
public:
    explicit AnimationClip(std::string name = {}) { SetName(std::move(name)); }
    // A new clip (new identity) with the same data.
    AnimationClip(const AnimationClip& other) = default;
    AnimationClip& operator=(const AnimationClip&) = delete;

    // Seconds; negative is taken as 0.
    float Length() const { return m_length; }
    void SetLength(float seconds) { m_length = seconds > 0.0f ? seconds : 0.0f; }
    float FrameRate() const { return m_frameRate; }
    void SetFrameRate(float framesPerSecond) { m_frameRate = framesPerSecond; }
    engine::WrapMode GetWrapMode() const { return m_wrapMode; }
    void SetWrapMode(engine::WrapMode mode) { m_wrapMode = mode; }
    // Clips of the legacy Animation component (rather than of an Animator).
    bool Legacy() const { return m_legacy; }
    void SetLegacy(bool legacy) { m_legacy = legacy; }

    // In time order; events of equal time in the order they were added.
    const std::vector<AnimationEvent>& Events() const { return m_events; }
    void SetEvents(std::vector<AnimationEvent> events);
    void AddEvent(AnimationEvent event);
    // An event of that function and int parameter at `time` within the engine's approximate float
    // match (Mathf::Approximately); with `stringParameter` given, of that string parameter too.
    // Only the events whose times lie near `time` are read (the list is in time order).
    bool HasEvent(std::string_view functionName, int intParameter, float time,
                  const std::string* stringParameter = nullptr) const;
    // Drops every event whose int parameter is `intParameter` (the others keep their order);
    // answers how many went.
    std::size_t RemoveEventsByIntParameter(int intParameter);

private:
    std::vector<AnimationEvent> m_events;
    // An event at a NaN time is among them: their order says nothing then, so a look-up reads all.
    bool m_nanTime = false;
    float m_length = 0.0f;
    float m_frameRate = 60.0f;
    engine::WrapMode m_wrapMode = engine::WrapMode::Default;
    bool m_legacy = false;
};

}  // namespace engine

#pragma once
// A count-down over a building: the remaining time to an end on the server clock as text and a
// progress bar, ticked once a second of game time ("Leep"), calling its owner back when the time
// is up. Its widget's entries: 0 a child shown or hidden, 1 the text, 3 the position constraint
// that follows the building, 4 the slider.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

class ScriptBinder;
class UIWidget;
namespace engine {
class Transform;
}

class TimeDownComponent : public engine::MonoBehaviour {
public:
    TimeDownComponent() = default;
    TimeDownComponent(const TimeDownComponent& other)
        : engine::MonoBehaviour(other), endTime(other.endTime), maxTime(other.maxTime) {}

    static void BindScript(ScriptBinder& b);

    static constexpr const char* kTickName = "Leep";
    static constexpr std::int32_t kToggleEntry = 0;
    static constexpr std::int32_t kTextEntry = 1;
    static constexpr std::int32_t kFollowEntry = 3;
    static constexpr std::int32_t kSliderEntry = 4;

    // The widget on the same object, looked up once; null without one.
    UIWidget* widget();
    const std::function<void()>& OnCompletedActive() const { return _OnCompletedActive; }
    void SetOnCompletedActive(std::function<void()> action);

    // Stores both; starts nothing.
    void OnSetData(float _maxTime, std::int64_t _endTime);
    void OnSetEndTime(std::int64_t time);
    void SetFollowTarget(engine::Transform* tra);
    void SetFollowTargetOffSet(engine::Vector3 offset);
    void SetObjActive(bool b);
    // (Re)starts the ticking: one tick now, then one every second of game time; never two at once.
    void OnStartTime();
    void OnStopTime();
    // Stops, and forgets the completion callback.
    void OnRecycle();
    void OnDestroy() override;

    // One tick: the text, the bar, and the end when the time is up.
    void Leep();
    // d, h, m, s of t seconds in float32 steps: "HH:MM:SS", or "DD天HH:MM:SS" from one day on.
    static std::string FormatTime(float t);

    std::int64_t endTime = 0;  // server ms
    float maxTime = 0.0f;      // seconds

private:
    // The seconds left: 0 when under a millisecond.
    float residualTime() const;

    engine::Ref<UIWidget> m_widget;
    bool m_widgetLooked = false;
    std::function<void()> _OnCompletedActive;
};

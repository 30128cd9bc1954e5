#pragma once
// A UI slider: holds its value within its range ([0, 1] by default) and tells onValueChanged of
// every change (nothing is drawn here).

#include <algorithm>

#include "platform/base/event.h"
#include "platform/ui/selectable.h"

namespace engine {

class Slider : public Selectable {
public:
    Slider() = default;

    float value() const { return m_value; }
    // Clamped into the range; onValueChanged hears a change.
    void SetValue(float value) {
        const float clamped = std::clamp(value, std::min(m_min, m_max), std::max(m_min, m_max));
        if (clamped == m_value) return;
        m_value = clamped;
        onValueChanged.Invoke(m_value);
    }
    float minValue() const { return m_min; }
    float maxValue() const { return m_max; }
    // The value is clamped into the new range.
    void SetMinValue(float min) {
        m_min = min;
        SetValue(m_value);
    }
    void SetMaxValue(float max) {
        m_max = max;
        SetValue(m_value);
    }

    Event<float> onValueChanged;

private:
    float m_value = 0.0f;
    float m_min = 0.0f;
    float m_max = 1.0f;
};

}  // namespace engine

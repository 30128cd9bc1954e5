#pragma once
// A UI slider: holds its value within [0, 1] (nothing is drawn here).

#include <algorithm>

#include "platform/ui/selectable.h"

namespace engine {

class Slider : public Selectable {
public:
    Slider() = default;

    float value() const { return m_value; }
    // Clamped into [0, 1], as the control's default range does.
    void SetValue(float value) { m_value = std::clamp(value, 0.0f, 1.0f); }

private:
    float m_value = 0.0f;
};

}  // namespace engine

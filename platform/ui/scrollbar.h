#pragma once
// A UI scrollbar: its value and its handle size, both within [0, 1] (nothing is drawn here).

#include "platform/base/event.h"
#include "platform/core/ref.h"
#include "platform/math/mathf.h"
#include "platform/ui/selectable.h"

namespace engine {

class RectTransform;

class Scrollbar : public Selectable {
public:
    Scrollbar() = default;

    float value() const { return m_value; }
    // onValueChanged hears a change.
    void SetValue(float value) {
        const float clamped = Mathf::Clamp01(value);
        if (clamped == m_value) return;
        m_value = clamped;
        onValueChanged.Invoke(m_value);
    }
    float size() const { return m_size; }
    void SetSize(float size) { m_size = Mathf::Clamp01(size); }

    Event<float> onValueChanged;
    // The handle's rectangle (set by the template).
    Ref<RectTransform> handleRect;

private:
    float m_value = 0.0f;
    float m_size = 0.2f;
};

}  // namespace engine

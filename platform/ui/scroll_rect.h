#pragma once
// The scroll view control: its normalized scroll position (0..1 on each axis) and the event fired
// whenever the position changes. It takes the drags of the pointer over its content (the
// handlers are virtual for game scroll views that extend it).

#include "platform/base/event.h"
#include "platform/math/vector2.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/ui_behaviour.h"

namespace engine {

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    ScrollRect() = default;

    void OnInitializePotentialDrag(PointerEventData& /*eventData*/) override {}
    void OnBeginDrag(PointerEventData& /*eventData*/) override {}
    void OnDrag(PointerEventData& /*eventData*/) override {}
    void OnEndDrag(PointerEventData& /*eventData*/) override {}
    void OnScroll(PointerEventData& /*eventData*/) override {}

    Vector2 normalizedPosition() const { return m_position; }
    // Fires onValueChanged with the new position when it differs.
    void SetNormalizedPosition(Vector2 position) {
        if (position.x == m_position.x && position.y == m_position.y) return;
        m_position = position;
        onValueChanged.Invoke(m_position);
    }

    bool horizontal = true;
    bool vertical = true;
    Event<Vector2> onValueChanged;

private:
    Vector2 m_position{0.0f, 1.0f};
};

}  // namespace engine

#pragma once
// A component that takes every pointer, drag and selection event of its element and calls the
// callbacks configured for that kind (its trigger entries, set on a template or in code). Game
// components derive from it to add their own handling; each handler is virtual.

#include <cstddef>
#include <vector>

#include "platform/base/event.h"
#include "platform/core/mono_behaviour.h"
#include "platform/ui/event_handlers.h"

namespace engine {

enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    UpdateSelected = 8,
    Select = 9,
    Deselect = 10,
    Move = 11,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
    Submit = 15,
    Cancel = 16,
};

class EventTrigger : public MonoBehaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IScrollHandler,
                     public IUpdateSelectedHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public ISubmitHandler {
public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        Event<BaseEventData&> callback;
    };

    EventTrigger() = default;

    // Entries are called in order, each whose kind matches the event.
    std::vector<Entry> triggers;

    void OnPointerEnter(PointerEventData& eventData) override {
        Execute(EventTriggerType::PointerEnter, eventData);
    }
    void OnPointerExit(PointerEventData& eventData) override {
        Execute(EventTriggerType::PointerExit, eventData);
    }
    void OnPointerDown(PointerEventData& eventData) override {
        Execute(EventTriggerType::PointerDown, eventData);
    }
    void OnPointerUp(PointerEventData& eventData) override {
        Execute(EventTriggerType::PointerUp, eventData);
    }
    void OnPointerClick(PointerEventData& eventData) override {
        Execute(EventTriggerType::PointerClick, eventData);
    }
    void OnInitializePotentialDrag(PointerEventData& eventData) override {
        Execute(EventTriggerType::InitializePotentialDrag, eventData);
    }
    void OnBeginDrag(PointerEventData& eventData) override {
        Execute(EventTriggerType::BeginDrag, eventData);
    }
    void OnDrag(PointerEventData& eventData) override { Execute(EventTriggerType::Drag, eventData); }
    void OnEndDrag(PointerEventData& eventData) override { Execute(EventTriggerType::EndDrag, eventData); }
    void OnScroll(PointerEventData& eventData) override { Execute(EventTriggerType::Scroll, eventData); }
    void OnUpdateSelected(BaseEventData& eventData) override {
        Execute(EventTriggerType::UpdateSelected, eventData);
    }
    void OnSelect(BaseEventData& eventData) override { Execute(EventTriggerType::Select, eventData); }
    void OnDeselect(BaseEventData& eventData) override { Execute(EventTriggerType::Deselect, eventData); }
    void OnSubmit(BaseEventData& eventData) override { Execute(EventTriggerType::Submit, eventData); }

protected:
    EventTrigger(const EventTrigger&) = default;

    // Calls the callbacks of the entries of that kind.
    void Execute(EventTriggerType id, BaseEventData& eventData) {
        // By index: a callback may add entries.
        for (std::size_t i = 0; i < triggers.size(); ++i)
            if (triggers[i].eventID == id) triggers[i].callback.Invoke(eventData);
    }
};

}  // namespace engine

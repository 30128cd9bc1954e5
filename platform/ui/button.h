#pragma once
// A clickable UI button: a click (by the pointer, a submit, or Press from code) calls the
// listeners of onClick.

#include "platform/base/event.h"
#include "platform/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Button() = default;

    // A click by the user: calls onClick when the button is active and interactable. True when
    // it did.
    bool Press();

    // A left-button (or finger) click presses the button.
    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

    Event<> onClick;
};

}  // namespace engine

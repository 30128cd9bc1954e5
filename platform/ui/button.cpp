/*
 * Routes left clicks and submits through Press, which calls onClick only while the button is
 * active and interactable.
 */
#include "platform/ui/button.h"

namespace engine {

bool Button::Press() {
    if (!IsActive() || !IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData& /*eventData*/) {
    Press();
}

}  // namespace engine

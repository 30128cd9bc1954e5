/*
 * Turns selection, submit and disabling into focus changes and tells listeners about edits. Each
 * way of losing the focus passes through DeactivateInputField, which ends the edit only if the
 * field was focused.
 */
#include "platform/ui/input_field.h"

#include <utility>

namespace engine {

void InputField::SetText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    const std::string value = m_text;  // a listener may set the text again
    onValueChanged.Invoke(value);
}

void InputField::EndEdit() {
    const std::string value = m_text;
    onEndEdit.Invoke(value);
}

void InputField::ActivateInputField() {
    if (!IsActive() || !IsInteractable()) return;
    m_isFocused = true;
}

void InputField::DeactivateInputField() {
    if (!m_isFocused) return;
    // Cleared before the listeners run, so one that deactivates the field again returns at the
    // check above instead of ending the edit twice.
    m_isFocused = false;
    EndEdit();
}

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::OnSubmit(BaseEventData& /*eventData*/) {
    if (!IsActive() || !IsInteractable()) return;
    if (m_isFocused)
        DeactivateInputField();
    else
        ActivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
}

}  // namespace engine

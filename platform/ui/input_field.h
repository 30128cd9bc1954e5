#pragma once
// A one-line text input: its text, the listeners of edits and of the end of an edit, and the
// game's check of typed characters. Selecting it (a press on it) gives it the focus (the
// keyboard's text goes to it); a submit while focused ends the edit and keeps it selected, a
// submit while not focused gives the focus back; losing the selection or being disabled ends the
// edit.

#include <functional>
#include <string>

#include "platform/base/event.h"
#include "platform/core/ref.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace engine {

class InputField : public Selectable, public ISubmitHandler {
public:
    // Text so far, the caret's index in it and the typed character; answers the character to
    // insert, or 0 to drop it.
    using OnValidateInput =
        std::function<char32_t(const std::string& text, int charIndex, char32_t addedChar)>;

    InputField() = default;

    const std::string& Text() const { return m_text; }
    // Calls onValueChanged when the text changes.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text) { m_text = std::move(text); }
    // The user finished editing (submitted or left the field): calls onEndEdit with the text.
    void EndEdit();

    // It has the focus.
    bool isFocused() const { return m_isFocused; }
    // Takes the focus when it is active and interactable.
    void ActivateInputField();
    // Drops the focus; when it had it, the edit ends (EndEdit).
    void DeactivateInputField();

    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnDisable() override;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    // The label that shows the text (set on the template; may be none).
    Ref<engine::Text> textComponent;
    OnValidateInput onValidateInput;

private:
    std::string m_text;
    bool m_isFocused = false;
};

}  // namespace engine

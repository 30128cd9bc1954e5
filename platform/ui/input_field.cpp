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

}  // namespace engine

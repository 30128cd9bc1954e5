#include "platform/ui/button.h"

namespace engine {

bool Button::Press() {
    if (!IsActive() || !IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace engine

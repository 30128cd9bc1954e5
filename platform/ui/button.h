#pragma once
// A clickable UI button: a click calls the listeners of onClick.

#include "platform/base/event.h"
#include "platform/ui/selectable.h"

namespace engine {

class Button : public Selectable {
public:
    Button() = default;

    // A click by the user: calls onClick when the button is active and interactable. True when
    // it did.
    bool Press();

    Event<> onClick;
};

}  // namespace engine

#pragma once
// A UI element that takes input (the base of buttons and input fields).

#include "platform/ui/ui_behaviour.h"

namespace engine {

class Selectable : public UIBehaviour {
public:
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    // Its own switch and that of every canvas group above it (up to one that ignores its parents).
    bool IsInteractable() const;

protected:
    Selectable() = default;
    Selectable(const Selectable&) = default;

private:
    bool m_interactable = true;
};

}  // namespace engine

#pragma once
// A UI element that takes input (the base of buttons and input fields): its pointer state (held
// down, pointer inside) from the event system's press, release, enter and exit, and its selection.
// The handlers are virtual: game buttons run the base handling first, then their own.

#include "platform/ui/event_handlers.h"
#include "platform/ui/ui_behaviour.h"

namespace engine {

// Not a scene component: the base of the controls.
class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    // How the element shows its state; nothing is drawn here, the setting is kept.
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };

    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    // Its own switch and that of every canvas group above it (up to one that ignores its parents).
    bool IsInteractable() const;

    Transition transition = Transition::ColorTint;

    bool IsPointerDown() const { return m_isPointerDown; }
    bool IsPointerInside() const { return m_isPointerInside; }
    bool HasSelection() const { return m_hasSelection; }

    // The left button (or a finger) pressed and released on it; other buttons change nothing. A
    // press selects it when it is interactable (EventSystem::SetSelectedGameObject).
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

protected:
    Selectable() = default;
    Selectable(const Selectable&) = default;

private:
    bool m_interactable = true;
    bool m_isPointerDown = false;
    bool m_isPointerInside = false;
    bool m_hasSelection = false;
};

}  // namespace engine

#pragma once
// The base of the engine's UI components (buttons, input fields, graphics, layout): behaviours
// that game components may derive from, like any MonoBehaviour. Nothing is drawn; they keep the
// state the game sets and reads.

#include "platform/core/mono_behaviour.h"

namespace engine {

// Not a scene component: the base of the UI components.
class UIBehaviour : public MonoBehaviour {
public:
    // Enabled on an active object.
    bool IsActive() const { return IsActiveAndEnabled(); }

    // The object's rectangle changed size (its own size, its anchors inside a resized parent):
    // called on every UI component of an active object once the change is in place.
    virtual void OnRectTransformDimensionsChange() {}

protected:
    UIBehaviour() = default;
    UIBehaviour(const UIBehaviour&) = default;
};

}  // namespace engine

#pragma once
// Masks clip the UI elements below them: a RectMask2D to its own rectangle, a Mask to its
// graphic's rectangle (whose sprite's shape the engine would stencil; here the rectangle stands
// for it) and, unless showMaskGraphic, hides that graphic. Pointers outside the rectangle miss
// the elements below: both are raycast filters the event system asks.

#include "platform/math/vector2.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/ui_behaviour.h"

namespace engine {

class Camera;
class Graphic;
class RectTransform;

// The point in the element's rectangle (a disabled mask or one without a rectangle lets every
// point through).
bool MaskContainsScreenPoint(const UIBehaviour& mask, Vector2 screenPoint, Camera* eventCamera);

class RectMask2D : public UIBehaviour, public ICanvasRaycastFilter {
public:
    RectMask2D() = default;
    bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override;
};

class Mask : public UIBehaviour, public ICanvasRaycastFilter {
public:
    Mask() = default;

    bool ShowMaskGraphic() const { return m_showMaskGraphic; }
    void SetShowMaskGraphic(bool show) { m_showMaskGraphic = show; }
    // The graphic on its object that gives the mask its shape; without one nothing is masked.
    Graphic* GetGraphic() const;
    // Enabled, on an active object, with an enabled graphic.
    bool MaskEnabled() const;

    bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override;

private:
    bool m_showMaskGraphic = true;
};

}  // namespace engine

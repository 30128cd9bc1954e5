#include "platform/ui/mask.h"

#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"

namespace engine {

bool MaskContainsScreenPoint(const UIBehaviour& mask, Vector2 screenPoint, Camera* eventCamera) {
    const RectTransform* rect = mask.GetGameObject()->GetComponent<RectTransform>();
    if (!rect) return true;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screenPoint, eventCamera, local))
        return false;
    return rect->GetRect().Contains(local);
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) {
    if (!IsActiveAndEnabled()) return true;
    return MaskContainsScreenPoint(*this, screenPoint, eventCamera);
}

Graphic* Mask::GetGraphic() const {
    return GetGameObject()->GetComponent<Graphic>();
}

bool Mask::MaskEnabled() const {
    const Graphic* graphic = GetGraphic();
    return IsActiveAndEnabled() && graphic && graphic->Enabled();
}

bool Mask::IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) {
    if (!MaskEnabled()) return true;
    return MaskContainsScreenPoint(*this, screenPoint, eventCamera);
}

}  // namespace engine

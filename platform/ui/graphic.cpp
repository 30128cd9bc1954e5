#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace engine {

Canvas* Graphic::GetCanvas() const {
    for (const Transform* t = GetTransform(); t; t = t->Parent()) {
        for (Canvas* canvas : t->GetGameObject()->GetComponents<Canvas>())
            if (canvas->Enabled()) return canvas;
    }
    return nullptr;
}

Rect Graphic::GetPixelAdjustedRect() const {
    const RectTransform* rect = GetGameObject()->GetComponent<RectTransform>();
    return rect ? rect->GetRect() : Rect{};
}

void Image::SetNativeSize() {
    if (!m_sprite) return;
    const Canvas* canvas = GetCanvas();
    const float reference = canvas ? canvas->ReferencePixelsPerUnit() : 100.0f;
    const float pixelsPerUnit = m_sprite->PixelsPerUnit() / reference;
    const Rect rect = m_sprite->GetRect();
    RectTransform* rt = RectTransform::GetOrAdd(GetGameObject());
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta(Vector2{rect.width / pixelsPerUnit, rect.height / pixelsPerUnit});
}

}  // namespace engine

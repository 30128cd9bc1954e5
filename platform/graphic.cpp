/*
 * Finds the first enabled canvas on the graphic's own object or, failing that, its nearest
 * ancestor; null when there is none.
 */
#include "platform/graphic.h"

#include "platform/canvas.h"
#include "platform/game_object.h"
#include "platform/transform.h"

namespace engine {

Canvas* Graphic::GetCanvas() const {
    for (const Transform* t = GetTransform(); t; t = t->Parent()) {
        for (Canvas* canvas : t->GetGameObject()->GetComponents<Canvas>())
            if (canvas->Enabled()) return canvas;
    }
    return nullptr;
}

}  // namespace engine

#include "platform/ui/selectable.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas_group.h"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!m_interactable) return false;
    for (const Transform* t = GetTransform(); t; t = t->Parent()) {
        for (const CanvasGroup* group : t->GetGameObject()->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            if (!group->Interactable()) return false;
            if (group->IgnoreParentGroups()) return true;
        }
    }
    return true;
}

}  // namespace engine

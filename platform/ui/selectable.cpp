/*
 * Keeps a control's pointer and selection flags from event handler calls and works out whether it
 * may be used. Press and release count for the left button alone. The interactable answer is
 * computed afresh from the hierarchy on each call, so no cache needs refreshing when a group
 * changes.
 */
#include "platform/ui/selectable.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!m_interactable) return false;
    for (const Transform* t = GetTransform(); t; t = t->Parent()) {
        for (const CanvasGroup* group : t->GetGameObject()->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            if (!group->Interactable()) return false;
            // Tested after Interactable(), so a blocking group still blocks when it ignores its
            // parents.
            if (group->IgnoreParentGroups()) return true;
        }
    }
    return true;
}

}  // namespace engine

namespace engine {

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // Only the selection depends on being interactable; the held-down flag below is set either
    // way.
    if (IsInteractable() && GetGameObject()) EventSystem::SetSelectedGameObject(GetGameObject(), eventData);
    m_isPointerDown = true;
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    m_isPointerDown = false;
}

void Selectable::OnPointerEnter(PointerEventData& /*eventData*/) {
    m_isPointerInside = true;
}

void Selectable::OnPointerExit(PointerEventData& /*eventData*/) {
    m_isPointerInside = false;
}

void Selectable::OnSelect(BaseEventData& /*eventData*/) {
    m_hasSelection = true;
}

void Selectable::OnDeselect(BaseEventData& /*eventData*/) {
    m_hasSelection = false;
}

}  // namespace engine

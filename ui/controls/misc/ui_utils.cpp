/*
 * Switches objects on and off and reads or writes a button's caption, looking the label up afresh
 * on each call.
 */
#include "ui/controls/misc/ui_utils.h"

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

void UIUtils::SetActive(engine::GameObject* obj, bool isActive) {
    RW_PATCH_STATIC_OVERLOAD(UIUtils, SetActive, 0, obj, isActive);
    if (obj) obj->SetActive(isActive);
}

// Switches the whole object that owns the component, not the component alone.
void UIUtils::SetActive(engine::Component* obj, bool isActive) {
    RW_PATCH_STATIC_OVERLOAD(UIUtils, SetActive, 1, obj, isActive);
    if (obj) obj->GetGameObject()->SetActive(isActive);
}

std::string UIUtils::GetButtonText(engine::Component* component) {
    RW_PATCH_STATIC(UIUtils, GetButtonText, component);
    // Passing true includes labels on inactive objects, so the caption of a hidden button can be
    // read. A missing label and an empty caption both give an empty string.
    engine::Text* label =
        component ? component->GetGameObject()->GetComponentInChildren<engine::Text>(true) : nullptr;
    return label ? label->text() : std::string();
}

void UIUtils::SetButtonText(engine::Component* component, std::string_view value) {
    RW_PATCH_STATIC(UIUtils, SetButtonText, component, value);
    engine::Text* label =
        component ? component->GetGameObject()->GetComponentInChildren<engine::Text>(true) : nullptr;
    if (label) label->SetText(value);
}

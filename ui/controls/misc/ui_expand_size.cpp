/*
 * Sizes one rectangle from another on every Update and flips an object's visibility against a
 * toggle. Sizing is skipped while either rectangle is missing.
 */
#include "ui/controls/misc/ui_expand_size.h"

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"

void UIExpandSize::Update() {
    RW_PATCH(UIExpandSize, Update);
    engine::RectTransform* base = base_transform.Get();
    engine::RectTransform* own = GetGameObject()->GetComponent<engine::RectTransform>();
    if (!base || !own) return;
    const engine::Vector2 from = base->SizeDelta();
    const engine::Vector2 size = own->SizeDelta();
    // An axis whose flag is off writes back its present size: base 100 x 40, own 5 x 6 and a width
    // margin of 20 give 120 x 6.
    own->SetSizeDelta(engine::Vector2{expend_width ? from.x + expend_width_value : size.x,
                                      expend_height ? from.y + expend_height_value : size.y});
}

void GameObjectScript::ToggleValueChangeOpposite(bool ison) {
    RW_PATCH(GameObjectScript, ToggleValueChangeOpposite, ison);
    GetGameObject()->SetActive(!ison);
}

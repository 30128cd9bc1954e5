#include "assets/abs_ui_hud.h"

#include "platform/core/game_object.h"

void AbsUIHud::Recycle() {
    RW_PATCH(AbsUIHud, Recycle);
    GetGameObject()->SetActive(false);
}

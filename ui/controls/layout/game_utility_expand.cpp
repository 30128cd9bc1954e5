#include "ui/controls/layout/game_utility_expand.h"

#include "foundation/patch/patch_hook.h"
#include "util/game_utility.h"

// The same conversions as GameUtility's, kept under this class for the scripts that call it.
engine::Vector2 GameUtility_Expand::TransformToCanvasLocalPosition(engine::Ref<engine::Transform> current) {
    RW_PATCH_STATIC(GameUtility_Expand, TransformToCanvasLocalPosition, current);
    return GameUtility::TransformToCanvasLocalPosition(current);
}

engine::Vector3 GameUtility_Expand::TransformToCanvasWorldPosition(engine::Ref<engine::Transform> current) {
    RW_PATCH_STATIC(GameUtility_Expand, TransformToCanvasWorldPosition, current);
    return GameUtility::TransformToCanvasWorldPosition(current);
}

/*
 * Takes a world point to the screen and on into a UI parent's rectangle, and can write the outcome
 * to a transform. The projection function is shared by the whole process and the last one
 * installed wins. Cameras, canvas and parent rectangle are looked up again on each call.
 */
#include "minigames/cutvx_util.h"

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "ui/framework/windows/window_manager.h"

namespace CutVx {

// An empty function is accepted too: the next conversion then falls back to the main camera.
void CutVxUtil::SetWorldToScreen(WorldToScreen worldToScreen) {
    s_worldToScreen = std::move(worldToScreen);
}

engine::Vector2 CutVxUtil::GetPosToUIPosition(engine::Vector3 worldPosition, engine::Transform* parent,
                                              engine::Vector3 offset) {
    RW_PATCH_STATIC(CutVxUtil, GetPosToUIPosition, worldPosition, parent, offset);
    engine::RectTransform* rect =
        parent ? parent->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return OffscreenPos;
    const engine::Vector3 point = worldPosition + offset;
    engine::Vector3 screen{};
    if (s_worldToScreen) {
        screen = s_worldToScreen(point);
    } else if (engine::Camera* main = engine::Camera::Main()) {
        screen = main->WorldToScreenPoint(point);
    } else {
        // With neither an installed function nor a main camera, the answer is the same far-off
        // point as for a missing rectangle.
        return OffscreenPos;
    }
    const engine::Camera* uiCamera = nullptr;
    if (WindowManager* windows = WindowManager::Instance())
        if (engine::Canvas* canvas = windows->Canvas()) uiCamera = canvas->WorldCamera();
    engine::Vector2 local{};
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {screen.x, screen.y}, uiCamera,
                                                                     local);
    return local;
}

void CutVxUtil::SetPosToUIPosition(engine::Transform* transform, engine::Vector3 worldPosition,
                                   engine::Transform* parent, engine::Vector3 offset) {
    RW_PATCH_STATIC(CutVxUtil, SetPosToUIPosition, transform, worldPosition, parent, offset);
    if (!transform) return;
    const engine::Vector2 p = GetPosToUIPosition(worldPosition, parent, offset);
    // Local means relative to the transform's own parent, so the element lands over the world
    // point when parent is that same object.
    transform->SetLocalPosition({p.x, p.y, 0.0f});
}

}  // namespace CutVx

#include "ui/controls/misc/ui_extend_engine.h"

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"

namespace {

void UIExtendPreset(engine::RectTransform* t, engine::Vector2 min, engine::Vector2 max, engine::Vector2 pivot,
                    bool fill) {
    if (!t) return;
    t->SetAnchorMin(min);
    t->SetAnchorMax(max);
    t->SetPivot(pivot);
    if (fill) t->SetSizeDelta(engine::Vector2{});
    engine::Transform* tr = t->GetTransform();
    tr->SetLocalRotation(engine::Quaternion::Identity());
    tr->SetLocalScale(engine::Vector3::One());
    t->SetAnchoredPosition3D(engine::Vector3{});
    t->SetAnchoredPosition(engine::Vector2{});
}

template <class T>
engine::Vector3 UIExtendCoordinate(const std::vector<T>& src) {
    auto at = [&src](std::size_t i) { return i < src.size() ? static_cast<float>(src[i]) : 0.0f; };
    if (src.size() < 3) return engine::Vector3{at(0), 0.0f, at(1)};
    return engine::Vector3{at(0), at(2), at(1)};
}

engine::RectTransform* UIExtendRectOf(engine::Graphic* graphic) {
    return graphic ? graphic->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

engine::Camera* UIExtendCanvasCamera(engine::Canvas* canvas) {
    return canvas ? canvas->EventCamera() : nullptr;
}

}  // namespace

engine::Vector2 UIExtendEngine::WorldReferToUI(engine::Vector3 worldPosition, engine::Camera* worldCamera,
                                               engine::RectTransform* uiRectTransform,
                                               engine::Canvas* uiCanvas, engine::Camera* uiCamera) {
    RW_PATCH_STATIC_OVERLOAD(UIExtendEngine, WorldReferToUI, 3, worldPosition, worldCamera, uiRectTransform,
                             uiCanvas, uiCamera);
    if (!uiRectTransform || !worldCamera) return engine::Vector2{};
    engine::RectTransform* parent = uiRectTransform->ParentRect();
    if (!parent) return engine::Vector2{};
    const engine::Vector2 screen =
        engine::RectTransformUtility::WorldToScreenPoint(worldCamera, worldPosition);
    engine::Vector2 local{};
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screen, uiCamera, local);
    return local;
}

engine::Vector2 UIExtendEngine::WorldReferToUI(engine::Transform* worldGo, engine::Camera* worldCamera,
                                               engine::RectTransform* uiRectTransform,
                                               engine::Canvas* uiCanvas, engine::Camera* uiCamera) {
    RW_PATCH_STATIC_OVERLOAD(UIExtendEngine, WorldReferToUI, 1, worldGo, worldCamera, uiRectTransform,
                             uiCanvas, uiCamera);
    if (!worldGo) return engine::Vector2{};
    return WorldReferToUI(worldGo->Position(), worldCamera, uiRectTransform, uiCanvas, uiCamera);
}

engine::Vector2 UIExtendEngine::WorldReferToUI(engine::Vector3 worldPosition, engine::Camera* worldCamera,
                                               engine::Graphic* graphic) {
    RW_PATCH_STATIC_OVERLOAD(UIExtendEngine, WorldReferToUI, 2, worldPosition, worldCamera, graphic);
    if (!graphic) return engine::Vector2{};
    engine::Canvas* canvas = graphic->GetCanvas();
    return WorldReferToUI(worldPosition, worldCamera, UIExtendRectOf(graphic), canvas,
                          UIExtendCanvasCamera(canvas));
}

engine::Vector2 UIExtendEngine::WorldReferToUI(engine::Transform* worldGo, engine::Camera* worldCamera,
                                               engine::Graphic* graphic) {
    RW_PATCH_STATIC_OVERLOAD(UIExtendEngine, WorldReferToUI, 0, worldGo, worldCamera, graphic);
    if (!worldGo) return engine::Vector2{};
    return WorldReferToUI(worldGo->Position(), worldCamera, graphic);
}

engine::Vector2 UIExtendEngine::WorldReferToUI(engine::Transform* worldGo, engine::Camera* worldCamera,
                                               engine::RectTransform* uiRectTransform,
                                               engine::Canvas* uiCanvas) {
    RW_PATCH_STATIC_OVERLOAD(UIExtendEngine, WorldReferToUI, 4, worldGo, worldCamera, uiRectTransform,
                             uiCanvas);
    return WorldReferToUI(worldGo, worldCamera, uiRectTransform, uiCanvas, UIExtendCanvasCamera(uiCanvas));
}

void UIExtendEngine::IdentityStreech(engine::RectTransform* t) {
    RW_PATCH_STATIC(UIExtendEngine, IdentityStreech, t);
    UIExtendPreset(t, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, true);
}

void UIExtendEngine::LeftDownStreech(engine::RectTransform* t) {
    RW_PATCH_STATIC(UIExtendEngine, LeftDownStreech, t);
    UIExtendPreset(t, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, false);
}

void UIExtendEngine::MidDownStreech(engine::RectTransform* t) {
    RW_PATCH_STATIC(UIExtendEngine, MidDownStreech, t);
    UIExtendPreset(t, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, false);
}

void UIExtendEngine::RightDownStreech(engine::RectTransform* t) {
    RW_PATCH_STATIC(UIExtendEngine, RightDownStreech, t);
    UIExtendPreset(t, {1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, false);
}

engine::Vector2 UIExtendEngine::GetTextAnchorPivot(TextAnchor anchor) {
    RW_PATCH_STATIC(UIExtendEngine, GetTextAnchorPivot, anchor);
    const int i = static_cast<int>(anchor);
    if (i < 0 || i > 8) return engine::Vector2{0.5f, 0.5f};
    return engine::Vector2{static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

engine::Vector3 UIExtendEngine::ToCoordinate(const std::vector<std::int32_t>& src) {
    RW_PATCH_STATIC_OVERLOAD(UIExtendEngine, ToCoordinate, 0, src);
    return UIExtendCoordinate(src);
}

engine::Vector3 UIExtendEngine::ToCoordinate(const std::vector<float>& src) {
    RW_PATCH_STATIC_OVERLOAD(UIExtendEngine, ToCoordinate, 1, src);
    return UIExtendCoordinate(src);
}

engine::Vector2 UIExtendEngineLinks::WorldReferToUI(engine::Transform& world, engine::Camera& worldCamera,
                                                    engine::Graphic& graphic) const {
    return UIExtendEngine::WorldReferToUI(&world, &worldCamera, &graphic);
}

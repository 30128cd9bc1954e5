/*
 * Places UI elements: it projects world points into a parent rectangle, applies anchor presets,
 * converts coordinates and pushes elements back inside a canvas. The WorldReferToUI overloads
 * narrow down to the one taking a position and a UI camera, which does the projection; the others
 * work out its arguments. Missing inputs give a zero vector or leave the element as it was. The
 * links class at the end offers two of these operations through references.
 */
#include "ui/controls/misc/ui_extend_engine.h"

#include <algorithm>
#include <cmath>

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

// Shared body of the four presets. A null rectangle is ignored, and besides the anchors and pivot
// it clears rotation, scale and position, so whatever the element had there before is lost.
void UIExtendPreset(engine::RectTransform* t, engine::Vector2 min, engine::Vector2 max, engine::Vector2 pivot,
                    bool fill) {
    if (!t) return;
    t->SetAnchorMin(min);
    t->SetAnchorMax(max);
    t->SetPivot(pivot);
    // With anchors at 0 and 1 the size delta is the difference from the parent's size, so zero
    // makes the element fill its parent. The other presets pin both anchors to one point, where
    // the delta is the size itself and must be kept.
    if (fill) t->SetSizeDelta(engine::Vector2{});
    engine::Transform* tr = t->GetTransform();
    tr->SetLocalRotation(engine::Quaternion::Identity());
    tr->SetLocalScale(engine::Vector3::One());
    // The 3D setter also clears z, which the 2D position does not carry.
    t->SetAnchoredPosition3D(engine::Vector3{});
    t->SetAnchoredPosition(engine::Vector2{});
}

// Swaps the last two values, so a list written as x, z, y becomes a vector: {4, 5, 6} gives (4, 6,
// 5). Below three values y is 0 and the second value still goes to z; values after the third are
// ignored.
template <class T>
engine::Vector3 UIExtendCoordinate(const std::vector<T>& src) {
    // Indexes past the end read as 0, so empty and one-element lists need no separate branch.
    auto at = [&src](std::size_t i) { return i < src.size() ? static_cast<float>(src[i]) : 0.0f; };
    if (src.size() < 3) return engine::Vector3{at(0), 0.0f, at(1)};
    return engine::Vector3{at(0), at(2), at(1)};
}

// A null graphic yields a null rectangle, which WorldReferToUI answers with a zero vector.
engine::RectTransform* UIExtendRectOf(engine::Graphic* graphic) {
    return graphic ? graphic->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

engine::Camera* UIExtendCanvasCamera(engine::Canvas* canvas) {
    return canvas ? canvas->EventCamera() : nullptr;
}

}  // namespace

// The other overloads end here. The world camera turns the position into a screen point, and the
// UI camera, which may be null, takes that point into the parent's local space. The element's own
// rectangle serves only to find the parent. A zero result can mean a missing input as well as a
// point at the parent's origin, so callers cannot tell the two apart.
engine::Vector2 UIExtendEngine::WorldReferToUI(engine::Vector3 worldPosition, engine::Camera* worldCamera,
                                               engine::RectTransform* uiRectTransform,
                                               engine::Canvas* uiCanvas, engine::Camera* uiCamera) {
    // The number tells the overloads of the same name apart for the hook; the five here use 0 to 4
    // without repeats, and not in the order in which they are written.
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
    // The check has to come before Position() is read; the camera and rectangle are checked in the
    // overload called next.
    if (!worldGo) return engine::Vector2{};
    return WorldReferToUI(worldGo->Position(), worldCamera, uiRectTransform, uiCanvas, uiCamera);
}

engine::Vector2 UIExtendEngine::WorldReferToUI(engine::Vector3 worldPosition, engine::Camera* worldCamera,
                                               engine::Graphic* graphic) {
    RW_PATCH_STATIC_OVERLOAD(UIExtendEngine, WorldReferToUI, 2, worldPosition, worldCamera, graphic);
    if (!graphic) return engine::Vector2{};
    // The graphic supplies everything on the UI side: its own rectangle, its canvas and that
    // canvas's event camera.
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
    // A null world object is left to the five-argument overload, and a null canvas simply means a
    // null UI camera.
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

// Reads the anchor as a cell in a 3 x 3 grid, counted row by row from the upper left. The
// remainder gives the column and the quotient the row: 0 gives (0, 1), 4 gives (0.5, 0.5), and 8
// has column 2 and row 2, giving (1, 0).
engine::Vector2 UIExtendEngine::GetTextAnchorPivot(TextAnchor anchor) {
    RW_PATCH_STATIC(UIExtendEngine, GetTextAnchorPivot, anchor);
    const int i = static_cast<int>(anchor);
    // Values outside the grid, possible through a cast, fall back to the centre.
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

// Goes through the static function, so calls made over the links meet the same patch hook and
// checks as direct ones.
engine::Vector2 UIExtendEngineLinks::WorldReferToUI(engine::Transform& world, engine::Camera& worldCamera,
                                                    engine::Graphic& graphic) const {
    return UIExtendEngine::WorldReferToUI(&world, &worldCamera, &graphic);
}

// Builds one bounding box around the source and its child rectangles, then moves the source by
// whatever brings that box back within the limits. Children count, so a child that sticks out of
// the canvas moves the whole element even when the source itself fits.
void UIExtendEngine::FixedPositionInCanvas(engine::RectTransform* source, engine::RectTransform* canvas,
                                           engine::Rect rect) {
    RW_PATCH_STATIC_OVERLOAD(UIExtendEngine, FixedPositionInCanvas, 0, source, canvas, rect);
    if (!source || !canvas) return;
    const engine::Transform* space = canvas->GetTransform();
    bool any = false;
    engine::Vector2 lo{}, hi{};
    for (const engine::RectTransform* part :
         source->GetGameObject()->GetComponentsInChildren<engine::RectTransform>(false)) {
        for (const engine::Vector3& corner : part->GetWorldCorners()) {
            // World corners are brought into the canvas's space so that the box and the canvas
            // size are in the same units, whatever scale the canvas has.
            const engine::Vector3 p = space->InverseTransformPoint(corner);
            // The first corner seeds both ends of the box. Starting from zero instead would pull
            // the canvas origin into the box of an element that lies entirely to one side.
            if (!any) {
                lo = hi = {p.x, p.y};
                any = true;
                continue;
            }
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
    }
    if (!any) return;
    // Measured from the canvas's lower-left corner (its pivot being its centre).
    const engine::Vector2 half{canvas->GetRect().width * 0.5f, canvas->GetRect().height * 0.5f};
    // On an 800-wide canvas a corner at -400 becomes 0 and one at 400 becomes 800.
    lo += half;
    hi += half;
    // Gives the signed move for one axis. A box from -40 to 60 against a minimum of 0 moves by
    // +40; one from 730 to 830 against a maximum of 800 moves by -30. The low edge is tested
    // first, so it wins when the box sticks out on both sides.
    const auto shift = [](float low, float high, float min, float max) {
        if (min > low) return std::fabs(low - min);
        if (max < high) return -std::fabs(high - max);
        return 0.0f;
    };
    const engine::Vector2 d{shift(lo.x, hi.x, rect.x, rect.width), shift(lo.y, hi.y, rect.y, rect.height)};
    source->SetAnchoredPosition(source->AnchoredPosition() + d);
}

void UIExtendEngine::FixedPositionInCanvas(engine::RectTransform* source, engine::RectTransform* canvas) {
    RW_PATCH_STATIC_OVERLOAD(UIExtendEngine, FixedPositionInCanvas, 1, source, canvas);
    if (!canvas) return;
    const engine::Rect area = canvas->GetRect();
    // The limits start at 0 because the box is measured from the lower-left corner; width and
    // height are then the right and top limits. The canvas is checked above, before its rectangle
    // is read, while a null source is left to the call made here.
    FixedPositionInCanvas(source, canvas, engine::Rect{0.0f, 0.0f, area.width, area.height});
}

void UIExtendEngineLinks::FixedPositionInCanvas(engine::RectTransform& source,
                                                engine::RectTransform& canvas) const {
    UIExtendEngine::FixedPositionInCanvas(&source, &canvas);
}

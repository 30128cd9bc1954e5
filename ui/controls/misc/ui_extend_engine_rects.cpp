// UIExtendEngine: keeping elements inside the canvas, positions across elements and the corners
// and drawing rectangles of graphics.
#include <cmath>
#include <limits>

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_utility.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "ui/controls/misc/ui_extend_engine.h"

namespace {

// A null graphic gives a null rectangle, so callers can pass their argument straight in and test
// only the result. The canvas lookup below works the same way.
engine::RectTransform* ExtendRectsRect(const engine::Graphic* graphic) {
    return graphic ? graphic->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

engine::Canvas* ExtendRectsCanvas(const engine::Graphic* graphic) {
    return graphic ? graphic->GetCanvas() : nullptr;
}

// Null can mean no graphic, no canvas, or a canvas without an event camera. The projections in
// this file pass it on unchanged, so a caller that has to tell these cases apart must check the
// canvas itself.
engine::Camera* ExtendRectsCamera(const engine::Graphic* graphic) {
    engine::Canvas* canvas = ExtendRectsCanvas(graphic);
    return canvas ? canvas->EventCamera() : nullptr;
}

engine::RectTransform* ExtendRectsCanvasRect(const engine::Canvas* canvas) {
    return canvas ? canvas->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

// The canvas forms measure against the canvas's own rectangle.
void UIExtendEngine::FixedPositionInCanvas(engine::RectTransform* source, engine::Canvas* canvas) {
    // The number tells the overloads that share this name apart for the patch hook, so each
    // overload keeps a number of its own.
    RW_PATCH_STATIC_OVERLOAD(UIExtendEngine, FixedPositionInCanvas, 2, source, canvas);
    // A null canvas becomes a null rectangle here, and the rectangle overload then leaves source
    // where it is.
    FixedPositionInCanvas(source, ExtendRectsCanvasRect(canvas));
}

void UIExtendEngine::FixedPositionInCanvas(engine::RectTransform* source, engine::Canvas* canvas,
                                           engine::Rect rect) {
    RW_PATCH_STATIC_OVERLOAD(UIExtendEngine, FixedPositionInCanvas, 3, source, canvas, rect);
    FixedPositionInCanvas(source, ExtendRectsCanvasRect(canvas), rect);
}

engine::Vector2 UIExtendEngine::WorldToLocalPointInRectangle(engine::Transform* worldGo,
                                                             engine::Camera* worldCamera,
                                                             engine::Canvas* uiCanvas,
                                                             engine::Camera* uiCamera) {
    RW_PATCH_STATIC_OVERLOAD(UIExtendEngine, WorldToLocalPointInRectangle, 0, worldGo, worldCamera, uiCanvas,
                             uiCamera);
    // The transform has to be tested before its position is read. The zero returned is the same as
    // for a missing canvas, so it cannot be told from a real point at the local origin.
    if (!worldGo) return engine::Vector2{};
    return WorldToLocalPointInRectangle(worldGo->Position(), worldCamera, uiCanvas, uiCamera);
}

engine::Vector2 UIExtendEngine::WorldToLocalPointInRectangle(engine::Vector3 worldPosition,
                                                             engine::Camera* worldCamera,
                                                             engine::Canvas* uiCanvas,
                                                             engine::Camera* uiCamera) {
    RW_PATCH_STATIC_OVERLOAD(UIExtendEngine, WorldToLocalPointInRectangle, 1, worldPosition, worldCamera,
                             uiCanvas, uiCamera);
    engine::RectTransform* canvasRect = ExtendRectsCanvasRect(uiCanvas);
    if (!canvasRect) return engine::Vector2{};
    // Two cameras are involved: the one that views the 3D world takes the point to the screen, and
    // the canvas's own takes it from the screen into the rectangle. Swapping them would put the
    // marker in the wrong place whenever the two differ.
    const engine::Vector2 screen =
        engine::RectTransformUtility::WorldToScreenPoint(worldCamera, worldPosition);
    engine::Vector2 local{};
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvasRect, screen, uiCamera, local);
    return local;
}

// Goes through screen space because the two graphics may sit on different canvases with different
// cameras. The point leaves through refer's camera and comes back through self's. The parent's
// space is used, not self's, because the callers below hand the result to self as its anchored
// position.
engine::Vector2 UIExtendEngine::LocalPointToRefer(engine::Graphic* self, engine::Graphic* refer) {
    RW_PATCH_STATIC(UIExtendEngine, LocalPointToRefer, self, refer);
    engine::RectTransform* selfRect = ExtendRectsRect(self);
    if (!selfRect || !refer) return engine::Vector2{};
    engine::RectTransform* parent = selfRect->ParentRect();
    if (!parent) return engine::Vector2{};
    const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(
        ExtendRectsCamera(refer), refer->GetTransform()->Position());
    engine::Vector2 local{};
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screen, ExtendRectsCamera(self),
                                                                     local);
    return local;
}

engine::Vector2 UIExtendEngine::PointToNormalized(engine::Graphic* graphic) {
    RW_PATCH_STATIC(UIExtendEngine, PointToNormalized, graphic);
    engine::RectTransform* rect = ExtendRectsRect(graphic);
    engine::RectTransform* canvasRect = ExtendRectsCanvasRect(ExtendRectsCanvas(graphic));
    if (!rect || !canvasRect) return engine::Vector2{};
    // The anchored position goes in unconverted, so it is taken as a point of the canvas's own
    // rectangle. In a canvas rectangle running from x -400 to 400, an anchored x of 200 gives (200
    // + 400) / 800 = 0.75.
    return engine::Rect::PointToNormalized(canvasRect->GetRect(), rect->AnchoredPosition());
}

engine::Vector2 UIExtendEngine::NormalizedToPoint(engine::Graphic* graphic, engine::Vector2 normalized) {
    RW_PATCH_STATIC(UIExtendEngine, NormalizedToPoint, graphic, normalized);
    engine::RectTransform* canvasRect = ExtendRectsCanvasRect(ExtendRectsCanvas(graphic));
    if (!canvasRect) return engine::Vector2{};
    return engine::Rect::NormalizedToPoint(canvasRect->GetRect(), normalized);
}

void UIExtendEngine::GraphicLocalCornersForVertexHelper(engine::Graphic* graphic,
                                                        std::array<engine::Vector3, 4>& corners) {
    RW_PATCH_STATIC(UIExtendEngine, GraphicLocalCornersForVertexHelper, graphic, corners);
    // Cleared before the checks, so a missing graphic or canvas leaves four zero corners and not
    // the caller's old values.
    corners = {};
    engine::RectTransform* rect = ExtendRectsRect(graphic);
    engine::RectTransform* canvasRect = ExtendRectsCanvasRect(ExtendRectsCanvas(graphic));
    if (!rect || !canvasRect) return;
    engine::Camera* camera = ExtendRectsCamera(graphic);
    const std::array<engine::Vector3, 4> world = rect->GetWorldCorners();
    // Each corner goes out to the screen and back in through the same camera, since the graphic
    // and the rectangle belong to one canvas. Index i is kept, so the corner order of
    // GetWorldCorners carries over to the result.
    for (std::size_t i = 0; i < world.size(); ++i) {
        const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, world[i]);
        engine::Vector2 local{};
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvasRect, screen, camera, local);
        corners[i] = engine::Vector3{local.x, local.y, 0.0f};
    }
}

engine::Rect UIExtendEngine::GraphicLocalRectForVertexHelper(engine::Graphic* graphic) {
    RW_PATCH_STATIC_OVERLOAD(UIExtendEngine, GraphicLocalRectForVertexHelper, 0, graphic);
    std::array<engine::Vector3, 4> corners{};
    return GraphicLocalRectForVertexHelper(graphic, corners);
}

engine::Rect UIExtendEngine::GraphicLocalRectForVertexHelper(engine::Graphic* graphic,
                                                             std::array<engine::Vector3, 4>& corners) {
    RW_PATCH_STATIC_OVERLOAD(UIExtendEngine, GraphicLocalRectForVertexHelper, 1, graphic, corners);
    GraphicLocalCornersForVertexHelper(graphic, corners);
    constexpr float kMax = std::numeric_limits<float>::max();
    // The limits start inverted so that the first corner replaces both. All four corners are
    // compared because in a rotated graphic the first need not be the lowest or leftmost. Corner x
    // values of -50, -50, 30 and 30 give a box from -50 to 30. The four zeros of a missing graphic
    // give an empty rectangle at the origin.
    engine::Vector2 min{kMax, kMax};
    engine::Vector2 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const engine::Vector3& c : corners) {
        min = engine::Vector2{std::fmin(min.x, c.x), std::fmin(min.y, c.y)};
        max = engine::Vector2{std::fmax(max.x, c.x), std::fmax(max.y, c.y)};
    }
    return engine::Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

engine::Vector4 UIExtendEngine::GraphicDrawingDimensionsForVertexHelper(engine::Graphic* graphic,
                                                                        const engine::Sprite* graphicSprite,
                                                                        bool shouldPreserveAspect) {
    RW_PATCH_STATIC(UIExtendEngine, GraphicDrawingDimensionsForVertexHelper, graphic, graphicSprite,
                    shouldPreserveAspect);
    if (!graphic) return engine::Vector4{};
    const engine::Vector4 padding = graphicSprite ? graphicSprite->Padding() : engine::Vector4{};
    const engine::Vector2 size = graphicSprite ? graphicSprite->GetRect().Size() : engine::Vector2{};
    engine::Rect r = graphic->GetPixelAdjustedRect();
    const float w = std::round(size.x);
    const float h = std::round(size.y);
    // Padding turned into fractions of the sprite: left and bottom edges first, then right and
    // top. A 100 by 50 sprite with padding (10, 5, 20, 5) gives (0.1, 0.1, 0.8, 0.9). Fractions
    // are used so that they can be applied to the rectangle whatever size it ends up with.
    const engine::Vector4 v{padding.x / w, padding.y / h, (w - padding.z) / w, (h - padding.w) / h};
    engine::RectTransform* rect = ExtendRectsRect(graphic);
    const engine::Vector2 pivot = rect ? rect->Pivot() : engine::Vector2{0.5f, 0.5f};
    // A sprite without any extent is left out because its ratio would be 0 / 0.
    if (shouldPreserveAspect && (size.x != 0.0f || size.y != 0.0f)) {
        // A sprite wider in proportion than the rectangle keeps the full width and loses height.
        // For the 100 by 50 sprite in a 200 by 200 rectangle at the origin, 2 > 1, so the height
        // becomes 200 * 50 / 100 = 100.
        if (size.x / size.y > r.width / r.height) {
            const float oldHeight = r.height;
            r.height = r.width * size.y / size.x;
            // The pivot shares out the height left over: 0 keeps the lower edge in place, 1 the
            // upper edge, and 0.5 centres the sprite. With 100 to spare and a pivot of 0.5, y
            // moves up by 50. The old height must be saved first, as the line above overwrites it.
            r.y += (oldHeight - r.height) * pivot.y;
        } else {
            const float oldWidth = r.width;
            // The other case keeps the height: the same sprite in a 400 by 100 rectangle becomes
            // 100 * 100 / 50 = 200 wide, and a pivot of 0.5 moves x by 100.
            r.width = r.height * size.x / size.y;
            r.x += (oldWidth - r.width) * pivot.x;
        }
    }
    // The fractions apply to the rectangle after the aspect change. With the 200 by 100 rectangle
    // at y 50 from the example above, the result is (20, 60, 160, 140).
    return engine::Vector4{r.x + r.width * v.x, r.y + r.height * v.y, r.x + r.width * v.z,
                           r.y + r.height * v.w};
}

engine::Bounds UIExtendEngine::TransRectToBounds(engine::Rect rect) {
    RW_PATCH_STATIC(UIExtendEngine, TransRectToBounds, rect);
    const engine::Vector2 c = rect.Center();
    // Takes the full size, not half of it, and has no depth: a rectangle at (10, 20) sized 100 by
    // 40 becomes a box centred on (60, 40, 0).
    return engine::Bounds::FromCenterSize(engine::Vector3{c.x, c.y, 0.0f},
                                          engine::Vector3{rect.width, rect.height, 0.0f});
}

bool UIExtendEngine::IsCenterPointInRectanle(engine::Graphic* a, engine::Graphic* b, engine::Vector2& point) {
    RW_PATCH_STATIC(UIExtendEngine, IsCenterPointInRectanle, a, b, point);
    // Set before the checks, so point is zero when a graphic is missing and the answer is false.
    point = engine::Vector2{};
    engine::RectTransform* bRect = ExtendRectsRect(b);
    if (!a || !bRect) return false;
    const engine::Transform* at = a->GetTransform();
    const engine::Vector3 c =
        engine::RectTransformUtility::CalculateRelativeRectTransformBounds(at, at).center;
    engine::Canvas* canvas = ExtendRectsCanvas(a);
    const float scale = canvas ? canvas->GetTransform()->LocalScale().x : 1.0f;
    // The bounds were measured relative to a itself, so their centre is an offset from a's
    // position in canvas units. The canvas scale turns it into world units: an offset of (10, 0)
    // at scale 0.5 from (100, 50) gives (105, 50).
    const engine::Vector3 world = c * scale + at->Position();
    const engine::Vector2 screen =
        engine::RectTransformUtility::WorldToScreenPoint(ExtendRectsCamera(a), world);
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(bRect, screen, ExtendRectsCamera(b),
                                                                     point);
    return b->GetPixelAdjustedRect().Contains(point);
}

void UIExtendEngine::MarkLayoutForRebuild(engine::RectTransform* rectTransform) {
    RW_PATCH_STATIC(UIExtendEngine, MarkLayoutForRebuild, rectTransform);
    engine::LayoutRebuilder::MarkLayoutForRebuild(rectTransform);
}

void UIExtendEngine::CopyRectTransformFrom(engine::Graphic* self, engine::Graphic* from) {
    RW_PATCH_STATIC(UIExtendEngine, CopyRectTransformFrom, self, from);
    engine::RectTransform* selfRect = ExtendRectsRect(self);
    engine::RectTransform* fromRect = ExtendRectsRect(from);
    // Both rectangles are required before the first write, so self is never left half copied. A
    // self without a parent rectangle still takes size, rotation and scale, and its anchored
    // position becomes zero.
    if (!selfRect || !fromRect) return;
    selfRect->SetSizeDelta(fromRect->SizeDelta());
    selfRect->GetTransform()->SetLocalEulerAngles(fromRect->GetTransform()->LocalEulerAngles());
    selfRect->GetTransform()->SetLocalScale(fromRect->GetTransform()->LocalScale());
    selfRect->SetAnchoredPosition(LocalPointToRefer(self, from));
}

void UIExtendEngine::AlignRectTransformFrom(engine::Graphic* self, engine::Graphic* from) {
    RW_PATCH_STATIC_OVERLOAD(UIExtendEngine, AlignRectTransformFrom, 0, self, from);
    engine::RectTransform* selfRect = ExtendRectsRect(self);
    // The test on from matters: LocalPointToRefer answers zero for a null refer, and self would
    // jump to that point instead of staying put.
    if (!selfRect || !from) return;
    selfRect->SetAnchoredPosition(LocalPointToRefer(self, from));
}

void UIExtendEngine::AlignRectTransformFrom(engine::Graphic* self, TextAnchor selfAnchor,
                                            engine::Vector2 selfOffsetPos, engine::Graphic* from,
                                            TextAnchor fromAnchor, engine::Vector2 fromOffsetPos) {
    RW_PATCH_STATIC_OVERLOAD(UIExtendEngine, AlignRectTransformFrom, 1, self, selfAnchor, selfOffsetPos, from,
                             fromAnchor, fromOffsetPos);
    engine::RectTransform* selfRect = ExtendRectsRect(self);
    engine::RectTransform* fromRect = ExtendRectsRect(from);
    if (!selfRect || !fromRect) return;
    const engine::Vector2 v = LocalPointToRefer(self, from);
    const engine::Vector2 s = GetTextAnchorPivot(selfAnchor);
    const engine::Vector2 f = GetTextAnchorPivot(fromAnchor);
    const engine::Vector2 selfPivot = selfRect->Pivot();
    const engine::Vector2 fromPivot = fromRect->Pivot();
    const engine::Vector2 selfSize = selfRect->SizeDelta();
    const engine::Vector2 fromSize = fromRect->SizeDelta();
    engine::Vector2 at{};
    // v puts self's pivot on from's pivot. The from term moves on to the chosen point of from, and
    // the self term shifts self so that its chosen point lands there, not its pivot. With v 0,
    // both pivots 0.5, self 100 wide aligned by 0 and from 200 wide aligned by 1, x is 50 + 100 =
    // 150, so self spans 100 to 200 and starts at from's right edge.
    for (int axis = 0; axis < 2; ++axis)
        at[axis] = v[axis] + selfOffsetPos[axis] + (selfPivot[axis] - s[axis]) * selfSize[axis] +
                   fromOffsetPos[axis] + (f[axis] - fromPivot[axis]) * fromSize[axis];
    selfRect->SetAnchoredPosition(at);
}

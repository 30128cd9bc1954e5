#pragma once
// Geometry on UI rectangles: keeping an element inside its canvas, a UI element over a point of
// the 3D world, one element's position in another's space and alignment by anchors, the corners
// and drawing rectangles of graphics, the anchor presets, the pivot of a text anchor and
// coordinates read out of config lists. A graphic's camera is its canvas's event camera (none for
// an overlay). It answers the utilities' projection seam (IUIExtendEngine).

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/bounds.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"
#include "platform/ui/text_anchor.h"
#include "util/game_utility_ui_links.h"

namespace engine {
class Camera;
class Canvas;
class Graphic;
class RectTransform;
class Sprite;
class Transform;
}  // namespace engine

using TextAnchor = engine::TextAnchor;

class UIExtendEngine {
public:
    UIExtendEngine() = delete;

    // The local point of uiRectTransform's parent that lies over worldPosition: projected with
    // worldCamera, converted with uiCamera (none for an overlay canvas). Zero without a parent rectangle.
    static engine::Vector2 WorldReferToUI(engine::Vector3 worldPosition, engine::Camera* worldCamera,
                                          engine::RectTransform* uiRectTransform, engine::Canvas* uiCanvas,
                                          engine::Camera* uiCamera);
    static engine::Vector2 WorldReferToUI(engine::Transform* worldGo, engine::Camera* worldCamera,
                                          engine::RectTransform* uiRectTransform, engine::Canvas* uiCanvas,
                                          engine::Camera* uiCamera);
    // With the graphic's rectangle, canvas and canvas camera.
    static engine::Vector2 WorldReferToUI(engine::Vector3 worldPosition, engine::Camera* worldCamera,
                                          engine::Graphic* graphic);
    static engine::Vector2 WorldReferToUI(engine::Transform* worldGo, engine::Camera* worldCamera,
                                          engine::Graphic* graphic);
    // With the canvas's camera.
    static engine::Vector2 WorldReferToUI(engine::Transform* worldGo, engine::Camera* worldCamera,
                                          engine::RectTransform* uiRectTransform, engine::Canvas* uiCanvas);

    // The forms below with the canvas's rectangle. Nothing for a null source or canvas.
    static void FixedPositionInCanvas(engine::RectTransform* source, engine::Canvas* canvas);
    static void FixedPositionInCanvas(engine::RectTransform* source, engine::Canvas* canvas,
                                      engine::Rect rect);

    // The world point through worldCamera onto the screen, then as a local point of uiCanvas's
    // rectangle through uiCamera.
    static engine::Vector2 WorldToLocalPointInRectangle(engine::Transform* worldGo,
                                                        engine::Camera* worldCamera, engine::Canvas* uiCanvas,
                                                        engine::Camera* uiCamera);
    static engine::Vector2 WorldToLocalPointInRectangle(engine::Vector3 worldPosition,
                                                        engine::Camera* worldCamera, engine::Canvas* uiCanvas,
                                                        engine::Camera* uiCamera);
    // refer's position (through its canvas camera) as a local point of self's parent (through
    // self's canvas camera); zero when self has no parent rectangle.
    static engine::Vector2 LocalPointToRefer(engine::Graphic* self, engine::Graphic* refer);
    // The anchored position as a point 0..1 of the canvas's rectangle, and back.
    static engine::Vector2 PointToNormalized(engine::Graphic* graphic);
    static engine::Vector2 NormalizedToPoint(engine::Graphic* graphic, engine::Vector2 normalized);
    // The graphic's corners (bottom left, top left, top right, bottom right) in its canvas's
    // local space, z 0.
    static void GraphicLocalCornersForVertexHelper(engine::Graphic* graphic,
                                                   std::array<engine::Vector3, 4>& corners);
    // The box around those corners.
    static engine::Rect GraphicLocalRectForVertexHelper(engine::Graphic* graphic);
    static engine::Rect GraphicLocalRectForVertexHelper(engine::Graphic* graphic,
                                                        std::array<engine::Vector3, 4>& corners);
    // (x min, y min, x max, y max) of the sprite drawn inside the graphic's rectangle, its padding
    // left out; a sprite is required (without one the result is no number).
    static engine::Vector4 GraphicDrawingDimensionsForVertexHelper(engine::Graphic* graphic,
                                                                   const engine::Sprite* graphicSprite,
                                                                   bool shouldPreserveAspect);
    static engine::Bounds TransRectToBounds(engine::Rect rect);
    // Whether the centre of a's bounds lies in b's rectangle; point gets it in b's local space.
    static bool IsCenterPointInRectanle(engine::Graphic* a, engine::Graphic* b, engine::Vector2& point);
    static void MarkLayoutForRebuild(engine::RectTransform* rectTransform);
    // self takes from's size, rotation and scale, and stands over it.
    static void CopyRectTransformFrom(engine::Graphic* self, engine::Graphic* from);
    static void AlignRectTransformFrom(engine::Graphic* self, engine::Graphic* from);
    // self's selfAnchor point (plus selfOffsetPos) onto from's fromAnchor point (plus fromOffsetPos).
    static void AlignRectTransformFrom(engine::Graphic* self, TextAnchor selfAnchor,
                                       engine::Vector2 selfOffsetPos, engine::Graphic* from,
                                       TextAnchor fromAnchor, engine::Vector2 fromOffsetPos);

    // Anchor presets; each also resets rotation, scale and the anchored position.
    static void IdentityStreech(engine::RectTransform* t);
    static void LeftDownStreech(engine::RectTransform* t);
    static void MidDownStreech(engine::RectTransform* t);
    static void RightDownStreech(engine::RectTransform* t);

    // Shifts source's anchored position so that its bounds (with its children, in canvas's local
    // space, measured from canvas's lower-left corner) lie within rect: x and y are lower limits,
    // width and height upper ones; a source wider than the limits keeps to the lower limit.
    static void FixedPositionInCanvas(engine::RectTransform* source, engine::RectTransform* canvas,
                                      engine::Rect rect);
    // Within (0, 0, canvas width, canvas height).
    static void FixedPositionInCanvas(engine::RectTransform* source, engine::RectTransform* canvas);

    static engine::Vector2 GetTextAnchorPivot(TextAnchor anchor);
    // A config coordinate list read as (x, z, y).
    static engine::Vector3 ToCoordinate(const std::vector<std::int32_t>& src);
    static engine::Vector3 ToCoordinate(const std::vector<float>& src);
};

// The utilities' projection, answered by UIExtendEngine.
class UIExtendEngineLinks : public IUIExtendEngine {
public:
    engine::Vector2 WorldReferToUI(engine::Transform& world, engine::Camera& worldCamera,
                                   engine::Graphic& graphic) const override;
    void FixedPositionInCanvas(engine::RectTransform& source, engine::RectTransform& canvas) const override;
};

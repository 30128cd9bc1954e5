#pragma once
// Geometry on UI rectangles: a UI element over a point of the 3D world, the anchor presets, the
// pivot of a text anchor and coordinates read out of config lists. It answers the utilities'
// projection seam (IUIExtendEngine).

#include <cstdint>
#include <vector>

#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "util/game_utility_ui_links.h"

namespace engine {
class Camera;
class Canvas;
class Graphic;
class RectTransform;
class Transform;
}  // namespace engine

// The engine's text anchors.
enum class TextAnchor : std::int32_t {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};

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

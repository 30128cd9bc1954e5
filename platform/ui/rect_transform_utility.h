#pragma once
// Conversions between screen points and UI rectangles. A null camera stands for a screen-space
// overlay: there a screen point (x, y) is the world point (x, y, 0) seen straight along +Z. The
// rectangle's root canvas is laid out first, so the answers follow the current screen.

#include "platform/math/bounds.h"
#include "platform/math/ray.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

namespace engine {

class RectTransformUtility {
public:
    RectTransformUtility() = delete;

    // Where the view through screenPoint meets the plane of the rectangle (its Transform's XY
    // plane). False, with worldPoint zero, for a null rectangle, a view parallel to the plane or
    // a plane behind the camera.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   const Camera* cam, Vector3& worldPoint);
    // The same point in the rectangle's local space (x, y); false, with localPoint zero, when there
    // is none.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   const Camera* cam, Vector2& localPoint);
    // The same two without laying the canvas out first: for hit tests over many rectangles of a
    // canvas laid out once.
    static bool ScreenPointToWorldPointInLaidOutRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                          const Camera* cam, Vector3& worldPoint);
    static bool ScreenPointToLocalPointInLaidOutRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                          const Camera* cam, Vector2& localPoint);
    // The screen position of a world point: through cam, or the point's x and y without one.
    static Vector2 WorldToScreenPoint(const Camera* cam, Vector3 worldPoint);
    // The view through a screen point: cam's ray, or a ray along +Z from (x, y, -100) without one.
    static Ray ScreenPointToRay(const Camera* cam, Vector2 screenPoint);
    // The box around the world corners of child and of the active rectangles below it, in root's
    // local space; zero when either is null or nothing is active.
    static Bounds CalculateRelativeRectTransformBounds(const Transform* root, const Transform* child);
};

}  // namespace engine

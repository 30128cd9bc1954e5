/*
 * Casts a ray through a screen point onto a rectangle's plane, and boxes a subtree's corners in
 * another Transform's space. The plain conversions lay out the root canvas and then call their
 * laid-out counterparts, which hold the maths; the local point is the world hit taken into the
 * rectangle's space. A hit means the plane was met, not that the point lies within the rectangle's
 * edges.
 */
#include "platform/ui/rect_transform_utility.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"

namespace engine {
namespace {

// The overlay's viewer stands this far in front of the screen plane.
constexpr float kOverlayEyeDistance = 100.0f;

// Refreshes the root canvas rather than the nearest one, and does nothing for a rectangle under no
// canvas.
void LayOutCanvasOf(const RectTransform* rect) {
    if (Canvas* canvas = rect->GetComponentInParent<Canvas>(true)) canvas->RootCanvas()->Refresh();
}

}  // namespace

Ray RectTransformUtility::ScreenPointToRay(const Camera* cam, Vector2 screenPoint) {
    if (cam) return cam->ScreenPointToRay(Vector3{screenPoint.x, screenPoint.y, 0.0f});
    return Ray(Vector3{screenPoint.x, screenPoint.y, -kOverlayEyeDistance}, Vector3::Forward());
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* cam, Vector3& worldPoint) {
    if (rect) LayOutCanvasOf(rect);
    return ScreenPointToWorldPointInLaidOutRectangle(rect, screenPoint, cam, worldPoint);
}

bool RectTransformUtility::ScreenPointToWorldPointInLaidOutRectangle(const RectTransform* rect,
                                                                     Vector2 screenPoint, const Camera* cam,
                                                                     Vector3& worldPoint) {
    worldPoint = Vector3::Zero();
    if (!rect) return false;
    const Ray ray = ScreenPointToRay(cam, screenPoint);
    const Transform* t = rect->GetTransform();
    // The normal's sign cancels out in the division below, so a rectangle seen from behind is hit
    // too.
    const Vector3 normal = t->Rotation() * Vector3::Back();
    const float facing = Vector3::Dot(ray.Direction(), normal);
    // A view almost along the plane would divide by nearly zero.
    if (std::fabs(facing) < 1e-6f) return false;
    // Example without a camera: origin z -100, an unrotated rectangle at z 0 and normal (0, 0, -1)
    // give -100 / -1 = 100, which lands on z 0.
    const float distance = Vector3::Dot(t->Position() - ray.Origin(), normal) / facing;
    if (distance < 0.0f) return false;
    worldPoint = ray.GetPoint(distance);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* cam, Vector2& localPoint) {
    if (rect) LayOutCanvasOf(rect);
    return ScreenPointToLocalPointInLaidOutRectangle(rect, screenPoint, cam, localPoint);
}

bool RectTransformUtility::ScreenPointToLocalPointInLaidOutRectangle(const RectTransform* rect,
                                                                     Vector2 screenPoint, const Camera* cam,
                                                                     Vector2& localPoint) {
    localPoint = Vector2::Zero();
    Vector3 world;
    if (!ScreenPointToWorldPointInLaidOutRectangle(rect, screenPoint, cam, world)) return false;
    // The hit lies on the rectangle's own XY plane, so the local z dropped here is zero but for
    // rounding.
    const Vector3 local = rect->GetTransform()->InverseTransformPoint(world);
    localPoint = Vector2{local.x, local.y};
    return true;
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, Vector3 worldPoint) {
    if (!cam) return Vector2{worldPoint.x, worldPoint.y};
    const Vector3 screen = cam->WorldToScreenPoint(worldPoint);
    return Vector2{screen.x, screen.y};
}

}  // namespace engine

namespace engine {

Bounds RectTransformUtility::CalculateRelativeRectTransformBounds(const Transform* root,
                                                                  const Transform* child) {
    if (!root || !child) return Bounds{};
    const std::vector<RectTransform*> rects =
        child->GetGameObject()->GetComponentsInChildren<RectTransform>(false);
    if (rects.empty()) return Bounds{};
    // Has to come before the corners are read, as the layout may move or resize them.
    LayOutCanvasOf(rects.front());
    Vector3 min{};
    Vector3 max{};
    bool any = false;
    for (const RectTransform* rect : rects) {
        for (const Vector3& corner : rect->GetWorldCorners()) {
            const Vector3 local = root->InverseTransformPoint(corner);
            // The first corner seeds both ends. Starting from zero would pull root's origin into
            // the box: corners from 10 to 20 would give 0 to 20.
            min = any ? Vector3::Min(min, local) : local;
            max = any ? Vector3::Max(max, local) : local;
            any = true;
        }
    }
    return Bounds::FromMinMax(min, max);
}

}  // namespace engine

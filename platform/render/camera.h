#pragma once
// A camera: where it looks from (its Transform's world position and rotation; scale plays no part),
// how it projects (perspective with a vertical field of view, or orthographic with a half height)
// and which part of the screen it covers. It renders nothing; it converts points between the
// world, its viewport (0..1 across its part of the screen, z = distance along its forward axis)
// and the screen (pixels, origin bottom left). Left-handed: the camera looks along its +Z.

#include "platform/core/behaviour.h"
#include "platform/math/ray.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace engine {

class Camera : public Behaviour {
public:
    Camera() = default;

    // The first enabled camera tagged "MainCamera" on an active object, in scene order; null when
    // there is none (or no player runs).
    static Camera* Main();

    // Vertical, in degrees; kept within 0.00001..179.
    float FieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees);
    bool Orthographic() const { return m_orthographic; }
    void SetOrthographic(bool orthographic) { m_orthographic = orthographic; }
    // Half the height of the orthographic view, in world units.
    float OrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size) { m_orthographicSize = size; }
    float NearClipPlane() const { return m_near; }
    void SetNearClipPlane(float distance) { m_near = distance; }
    float FarClipPlane() const { return m_far; }
    void SetFarClipPlane(float distance) { m_far = distance; }
    float Depth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }

    // The normalized part of the screen it draws to, default (0, 0, 1, 1).
    Rect GetRect() const { return m_viewport; }
    void SetRect(Rect viewport) { m_viewport = viewport; }
    // That part in pixels of the current screen (the normalized rect clamped to 0..1).
    Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;

    // Width over height: the pixel rect's unless set; ResetAspect goes back to following it.
    float Aspect() const;
    void SetAspect(float aspect);
    void ResetAspect() { m_aspectSet = false; }

    // A point in the camera's own plane (zero distance) has no perspective projection: the
    // conversions to the viewport and the screen give zero for it.
    Vector3 WorldToViewportPoint(Vector3 position) const;
    Vector3 ViewportToWorldPoint(Vector3 position) const;
    Vector3 WorldToScreenPoint(Vector3 position) const;
    Vector3 ScreenToWorldPoint(Vector3 position) const;
    Vector3 ScreenToViewportPoint(Vector3 position) const;
    Vector3 ViewportToScreenPoint(Vector3 position) const;

    // From the near plane through the point, away from the camera.
    Ray ViewportPointToRay(Vector3 position) const;
    Ray ScreenPointToRay(Vector3 position) const;

private:
    // A camera-space point (x right, y up, z forward) and back.
    Vector3 ToCameraSpace(Vector3 world) const;
    Vector3 FromCameraSpace(Vector3 local) const;
    // Half extents of the view at distance z (perspective) or everywhere (orthographic).
    Vector2 HalfExtentsAt(float z) const;

    float m_fieldOfView = 60.0f;
    bool m_orthographic = false;
    float m_orthographicSize = 5.0f;
    float m_near = 0.3f;
    float m_far = 1000.0f;
    float m_depth = 0.0f;
    Rect m_viewport{0.0f, 0.0f, 1.0f, 1.0f};
    float m_aspect = 1.0f;
    bool m_aspectSet = false;
};

}  // namespace engine

#pragma once
// A camera: where it looks from (its Transform's world position and rotation; scale plays no part),
// how it projects (perspective with a vertical field of view, or orthographic with a half height)
// and which part of the screen it covers. It renders nothing; it converts points between the
// world, its viewport (0..1 across its part of the screen, z = distance along its forward axis)
// and the screen (pixels, origin bottom left). Left-handed: the camera looks along its +Z.

#include <memory>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/ray.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/render/render_texture.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// A component of a camera's object that gets the camera's rendered image and draws it on to the
// destination (post-processing: Graphics::Blit through a material). Null destination: the screen.
class ImageEffect {
public:
    virtual ~ImageEffect() = default;
    virtual void OnRenderImage(RenderTexture* source, RenderTexture* destination) = 0;
};

namespace detail {
// Every live camera (copies included), so that Camera::Main need not walk the scene to find the
// one camera that can answer; registered while the camera exists.
class CameraListing {
protected:
    CameraListing();
    CameraListing(const CameraListing&);
    CameraListing& operator=(const CameraListing&) { return *this; }
    ~CameraListing();

public:
    static const std::vector<CameraListing*>& Live();
};
}  // namespace detail

class Camera : public Behaviour, public detail::CameraListing {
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
    // Cameras render in order of depth, lowest first.
    float Depth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }
    // The layers it renders (bit per layer; all by default).
    int CullingMask() const { return m_cullingMask; }
    void SetCullingMask(int mask) { m_cullingMask = mask; }
    CameraClearFlags ClearFlags() const { return m_clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_clearFlags = flags; }
    bool AllowMSAA() const { return m_allowMSAA; }
    void SetAllowMSAA(bool allow) { m_allowMSAA = allow; }
    bool UseOcclusionCulling() const { return m_occlusionCulling; }
    void SetUseOcclusionCulling(bool use) { m_occlusionCulling = use; }
    bool AllowHDR() const { return m_allowHDR; }
    void SetAllowHDR(bool allow) { m_allowHDR = allow; }
    bool AllowDynamicResolution() const { return m_dynamicResolution; }
    void SetAllowDynamicResolution(bool allow) { m_dynamicResolution = allow; }
    // Every enabled camera on an active object of the running player's scene, in scene order
    // (empty when no player runs).
    static std::vector<Camera*> AllCameras();
    // Where it renders: a render texture, or null for the screen.
    RenderTexture* TargetTexture() const { return m_targetTexture.Get(); }
    void SetTargetTexture(RenderTexture* texture) { m_targetTexture = Ref<RenderTexture>(texture); }

    // Renders one image when active and enabled (returns whether it did): draws its picture
    // (CameraPicture::Draw) into its target texture, or with ImageEffects into its image of the pixel
    // size, handed to each effect in component order, the last onto the target, others onto passes.
    bool Render();
    // Renders every active and enabled camera of the running player's scene, lowest depth first.
    static void RenderAll();
    int RenderCount() const { return m_renderCount; }

    // The normalized part of the screen it draws to, default (0, 0, 1, 1).
    Rect GetRect() const { return m_viewport; }
    void SetRect(Rect viewport) { m_viewport = viewport; }
    // That part in pixels of its target texture, or of the current screen without one (the
    // normalized rect clamped to 0..1).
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

    // The render matrices, in the graphics convention: camera space is right-handed and looks
    // along its -Z (the pose's +Z flipped, scale ignored); the projection maps the view volume to
    // clip space, -w..w on every axis (near plane at z = -w, far at z = w).
    Matrix4x4 ProjectionMatrix() const;
    Matrix4x4 WorldToCameraMatrix() const;
    // Projection times world-to-camera: a world point (x, y, z, 1) to clip space.
    Matrix4x4 CullingMatrix() const;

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
    int m_cullingMask = ~0;
    CameraClearFlags m_clearFlags = CameraClearFlags::Skybox;
    bool m_allowMSAA = true;
    bool m_occlusionCulling = true;
    bool m_allowHDR = true;
    bool m_dynamicResolution = false;
    Ref<RenderTexture> m_targetTexture;
    // The rendered image and the intermediates; a copied camera makes its own.
    struct Images {
        std::vector<std::unique_ptr<RenderTexture>> list;
        Images() = default;
        Images(const Images&) {}
        Images& operator=(const Images&) { return *this; }
    } m_images;
    int m_renderCount = 0;
    Rect m_viewport{0.0f, 0.0f, 1.0f, 1.0f};
    float m_aspect = 1.0f;
    bool m_aspectSet = false;
};

}  // namespace engine

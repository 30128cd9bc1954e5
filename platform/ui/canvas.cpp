/*
 * Keeps the rectangle of a root screen-space canvas fitted to the screen or to its camera's view.
 * The setters, OnEnable and LateUpdate all lead to Refresh, which takes the scale factor and pixel
 * size, drives the RectTransform and then places the transform in the world. Nested canvases take
 * their scale, pixel size and event camera from the root. Refresh runs often, so each value is
 * written only when it differs.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/base/debug_log.h"
#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_utility.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {

// Exact equality on purpose: a tolerance would let small changes go unapplied.
bool CanvasSame(Vector3 a, Vector3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool CanvasSame(Vector2 a, Vector2 b) {
    return a.x == b.x && a.y == b.y;
}

bool CanvasSame(Quaternion a, Quaternion b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// World pose and uniform world scale (a canvas below a plain, scaled object included). A canvas
// already there is left alone: moving it touches every element inside, and every hit test lays
// its canvas out first.
void Place(Transform* t, Vector3 position, Quaternion rotation, float scale) {
    Vector3 parentScale = t->Parent() ? t->Parent()->LossyScale() : Vector3::One();
    // Divides the parent's scale out: a world scale of 2 under a parent scaled by 4 needs a local
    // scale of 0.5. A parent axis of zero can't be divided out, so the scale is used as it is.
    auto over = [](float s, float p) { return p != 0.0f ? s / p : s; };
    const Vector3 localScale{over(scale, parentScale.x), over(scale, parentScale.y),
                             over(scale, parentScale.z)};
    if (CanvasSame(t->LocalScale(), localScale) && CanvasSame(t->Position(), position) &&
        CanvasSame(t->Rotation(), rotation))
        return;
    t->SetLocalScale(localScale);
    t->SetPositionAndRotation(position, rotation);
}

}  // namespace

void Canvas::OnEnable() {
    EventSystem::Attach();
    Refresh();
}

void Canvas::SetRenderMode(RenderMode mode) {
    m_renderMode = mode;
    Refresh();
}

void Canvas::SetWorldCamera(Camera* camera) {
    m_worldCamera = camera;
    Refresh();
}

void Canvas::SetPlaneDistance(float distance) {
    m_planeDistance = distance;
    Refresh();
}

void Canvas::SetScaleFactor(float factor) {
    // Written as a negated comparison so that NaN is refused too. Refresh divides by this factor,
    // so zero must not get in; the old factor stays.
    if (!(factor > 0.0f) || !std::isfinite(factor)) {
        Debug::LogError("Canvas.scaleFactor must be positive");
        return;
    }
    m_scaleFactor = factor;
    Refresh();
}

bool Canvas::IsRootCanvas() const {
    return RootCanvas() == this;
}

// Walks to the top of the hierarchy without stopping at the first canvas, so the outermost enabled
// one wins. Disabled canvases above are passed over, and with none above the canvas is its own
// root, enabled or not.
Canvas* Canvas::RootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const Transform* t = GetTransform()->Parent(); t; t = t->Parent()) {
        for (Canvas* canvas : t->GetGameObject()->GetComponents<Canvas>())
            if (canvas->Enabled()) root = canvas;
    }
    return root;
}

bool Canvas::IsOverlay() const {
    return m_renderMode == RenderMode::ScreenSpaceOverlay ||
           (m_renderMode == RenderMode::ScreenSpaceCamera && !m_worldCamera);
}

Camera* Canvas::EventCamera() const {
    const Canvas* root = RootCanvas();
    if (root->IsOverlay()) return nullptr;
    if (root->m_renderMode == RenderMode::WorldSpace && !root->m_worldCamera) return Camera::Main();
    return root->m_worldCamera.Get();
}

Vector2 Canvas::PixelSize() const {
    const Canvas* root = RootCanvas();
    if (root->m_renderMode == RenderMode::ScreenSpaceCamera && root->m_worldCamera) {
        const Rect r = root->m_worldCamera->PixelRect();
        return Vector2{r.width, r.height};
    }
    return Vector2{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    // Goes one level deep only, since the root is its own root.
    if (root != this) return root->ScaleFactor();
    if (m_renderMode != RenderMode::WorldSpace) {
        if (const auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->Enabled())
            return scaler->ComputeScaleFactor(PixelSize());
    }
    return m_scaleFactor;
}

void Canvas::Refresh() {
    // The setters may run before the canvas belongs to an object, hence the first check.
    if (!GetGameObject() || m_renderMode == RenderMode::WorldSpace || !IsRootCanvas()) return;
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const float scale = ScaleFactor();
    const Vector2 pixels = PixelSize();
    Transform* t = GetTransform();

    // With both anchors on one point, sizeDelta is the rectangle's full size. A 1000 by 500 screen
    // at scale 2 gives 500 by 250 units.
    if (!CanvasSame(rect->AnchorMin(), Vector2::Zero())) rect->SetAnchorMin(Vector2::Zero());
    if (!CanvasSame(rect->AnchorMax(), Vector2::Zero())) rect->SetAnchorMax(Vector2::Zero());
    if (!CanvasSame(rect->Pivot(), Vector2{0.5f, 0.5f})) rect->SetPivot(Vector2{0.5f, 0.5f});
    if (!CanvasSame(rect->SizeDelta(), pixels / scale)) rect->SetSizeDelta(pixels / scale);
    if (IsOverlay()) {
        // The pivot is the centre, so half the pixel size puts the lower-left corner at the world
        // origin: (500, 250) for a 1000 by 500 screen.
        Place(t, Vector3{pixels.x * 0.5f, pixels.y * 0.5f, 0.0f}, Quaternion::Identity(), scale);
        return;
    }
    // In front of the camera, filling its view at that distance.
    const Camera* camera = m_worldCamera.Get();
    // The camera is not null here, as IsOverlay is true for a camera canvas without one.
    const Transform* eye = camera->GetTransform();
    // For a perspective camera the visible height grows with distance: at 100 units and a 90
    // degree field of view it is 2 * 100 * tan(45°) = 200.
    const float viewHeight =
        camera->Orthographic()
            ? 2.0f * camera->OrthographicSize()
            : 2.0f * m_planeDistance * std::tan(camera->FieldOfView() * 0.5f * Mathf::Deg2Rad);
    // World units per canvas unit: a view 200 high over 500 pixels at scale 2 is 200 / 250 = 0.8.
    // A view with no height falls back to 1.
    const float worldScale = pixels.y > 0.0f ? viewHeight / (pixels.y / scale) : 1.0f;
    Place(t, eye->Position() + eye->Forward() * m_planeDistance, eye->Rotation(), worldScale);
}

void Canvas::ForceUpdateCanvases() {
    Player* player = Player::Current();
    if (!player) return;
    // Layout runs before the graphics because it can change the rectangles their meshes are built
    // from.
    LayoutRebuilder::RebuildPending();
    Graphic::RebuildPending();
    for (GameObject* root : player->GetScene().RootObjects())
        for (Canvas* canvas : root->GetComponentsInChildren<Canvas>())
            if (canvas->Enabled()) canvas->Refresh();
}

}  // namespace engine

/*
 * Finds, renders and projects through cameras. Each camera enters a shared list when constructed
 * and leaves it when destroyed; the main camera lookup reads that list first and walks the scene
 * only when it does not settle the answer. Rendering hands the picture from effect to effect
 * through images kept between renders, ending at the target texture. The point conversions share
 * the pixel rect, the aspect and the half extents, which are worked out anew at each call, so a
 * changed target, viewport or screen size counts at once.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/render/camera_picture.h"
#include "platform/render/render_texture_state.h"

namespace engine {

namespace detail {

namespace {
std::vector<CameraListing*>& LiveCameraList() {
    static std::vector<CameraListing*> cameras;
    return cameras;
}
}  // namespace

CameraListing::CameraListing() {
    LiveCameraList().push_back(this);
}

// A copy is an object with its own address, so it must list itself; a defaulted copy constructor
// would leave copied cameras out of the list.
CameraListing::CameraListing(const CameraListing&) {
    LiveCameraList().push_back(this);
}

CameraListing::~CameraListing() {
    std::erase(LiveCameraList(), this);
}

// The caller gets the list itself, so making or destroying a camera while walking it invalidates
// the walk.
const std::vector<CameraListing*>& CameraListing::Live() {
    return LiveCameraList();
}

}  // namespace detail

Camera* Camera::Main() {
    Player* player = Player::Current();
    if (!player) return nullptr;
    // The walk below answers one of the cameras that can answer at all (enabled, tagged, on an
    // active object of a scene). When only one can, and it is in this player's scene, it is the
    // answer: the walk, which is called every frame by many users, is only needed to choose.
    Camera* only = nullptr;
    int candidates = 0;
    for (detail::CameraListing* listed : detail::CameraListing::Live()) {
        // The downcast holds only while Camera is the one class deriving from CameraListing.
        auto* camera = static_cast<Camera*>(listed);
        const GameObject* go = camera->GetGameObject();
        if (!go || !go->ActiveInHierarchy() || !camera->Enabled() || camera->IsMarkedForDestroy() ||
            !camera->CompareTag("MainCamera"))
            continue;
        only = camera;
        ++candidates;
    }
    if (candidates == 0) return nullptr;
    // One player runs at a time and frees its objects as it goes, so every live object is of its
    // scene: the camera's root is among the scene's roots exactly when it has a place in their list.
    if (candidates == 1 && only->GetTransform()->Root()->GetSiblingIndex() >= 0) return only;
    for (GameObject* root : player->GetScene().RootObjects()) {
        for (Camera* camera : root->GetComponentsInChildren<Camera>()) {
            if (camera->Enabled() && camera->CompareTag("MainCamera") && !camera->IsMarkedForDestroy())
                return camera;
        }
    }
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> cameras;
    Player* player = Player::Current();
    if (!player) return cameras;
    for (GameObject* root : player->GetScene().RootObjects())
        for (Camera* camera : root->GetComponentsInChildren<Camera>())
            if (camera->IsActiveAndEnabled() && !camera->IsMarkedForDestroy()) cameras.push_back(camera);
    return cameras;
}

bool Camera::Render() {
    if (!IsActiveAndEnabled()) return false;
    ++m_renderCount;
    GameObject* go = GetGameObject();
    std::vector<ImageEffect*> effects;
    for (int i = 0, n = go->ComponentCount(); i < n; ++i) {
        // ImageEffect is not a Behaviour, so the two are looked up separately: an effect that is
        // no Behaviour has no enabled state and always takes part.
        auto* effect = dynamic_cast<ImageEffect*>(go->GetComponentAt(i));
        auto* behaviour = dynamic_cast<Behaviour*>(go->GetComponentAt(i));
        if (effect && (!behaviour || behaviour->IsActiveAndEnabled())) effects.push_back(effect);
    }
    const int w = PixelWidth();
    const int h = PixelHeight();
    // Images are kept between renders while the size stays.
    if (m_images.list.size() < effects.size() ||
        (!m_images.list.empty() && (m_images.list[0]->Width() != w || m_images.list[0]->Height() != h))) {
        // The images are all made together in one size, so testing the first one's size is enough.
        // Removing an effect leaves a spare image in place; one effect too many or a new pixel
        // size makes the whole list again.
        m_images.list.clear();
        for (std::size_t i = 0; i < std::max<std::size_t>(1, effects.size()); ++i)
            m_images.list.push_back(
                std::make_unique<RenderTexture>(w, h, Name() + (i == 0 ? " image" : " pass")));
    }
    // With neither effects nor a target texture this is null: nothing is drawn here, yet the
    // render is counted and returns true.
    RenderTexture* drawn = effects.empty() ? TargetTexture() : m_images.list[0].get();
    if (drawn) {
        Texture2D& picture = RenderTextureState::Pixels(*drawn);
        CameraPicture::Draw(
            *this, picture,
            Rect{0.0f, 0.0f, static_cast<float>(picture.Width()), static_cast<float>(picture.Height())});
    }
    // With two effects, the first reads image 0 and writes image 1, and the second reads image 1
    // and writes the target.
    for (std::size_t i = 0; i < effects.size(); ++i) {
        RenderTexture* source = m_images.list[i].get();
        RenderTexture* destination = i + 1 == effects.size() ? TargetTexture() : m_images.list[i + 1].get();
        try {
            effects[i]->OnRenderImage(source, destination);
        } catch (...) {
            // A throwing effect is logged and the later ones still run.
            Debug::LogException(std::current_exception());
        }
    }
    return true;
}

void Camera::RenderAll() {
    Player* player = Player::Current();
    if (!player) return;
    // Rendering runs effects and a painter that may destroy a camera further down the list, so
    // handles are kept and each is tested just before its turn.
    std::vector<Ref<Camera>> cameras;
    for (GameObject* root : player->GetScene().RootObjects())
        for (Camera* camera : root->GetComponentsInChildren<Camera>())
            if (camera->IsActiveAndEnabled()) cameras.emplace_back(camera);
    // Stable, so cameras of equal depth keep scene order: depths 1, 0, 1 render as second, first,
    // third.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Ref<Camera>& a, const Ref<Camera>& b) { return a->Depth() < b->Depth(); });
    for (const Ref<Camera>& camera : cameras)
        if (camera) camera->Render();
}

void Camera::SetFieldOfView(float degrees) {
    // The limits keep the tangent of the half angle above zero and finite; the projection divides
    // by it.
    m_fieldOfView = Mathf::Clamp(degrees, 0.00001f, 179.0f);
}

Rect Camera::PixelRect() const {
    const RenderTexture* target = TargetTexture();
    const float w = static_cast<float>(target ? target->Width() : Screen::Width());
    const float h = static_cast<float>(target ? target->Height() : Screen::Height());
    // The edges are clamped, not the width: a viewport at x 0.5 with width 1 on an 800 pixel
    // target runs from 0.5 to 1, giving x 400 and width 400.
    const float x0 = Mathf::Clamp01(m_viewport.XMin());
    const float y0 = Mathf::Clamp01(m_viewport.YMin());
    const float x1 = Mathf::Clamp01(m_viewport.XMax());
    const float y1 = Mathf::Clamp01(m_viewport.YMax());
    return Rect{x0 * w, y0 * h, Mathf::Max(0.0f, x1 - x0) * w, Mathf::Max(0.0f, y1 - y0) * h};
}

int Camera::PixelWidth() const {
    return static_cast<int>(std::lround(PixelRect().width));
}

int Camera::PixelHeight() const {
    return static_cast<int>(std::lround(PixelRect().height));
}

float Camera::Aspect() const {
    if (m_aspectSet) return m_aspect;
    const Rect r = PixelRect();
    // An empty pixel rect counts as square, which avoids a division by zero.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

void Camera::SetAspect(float aspect) {
    m_aspect = aspect;
    m_aspectSet = true;
}

Vector3 Camera::ToCameraSpace(Vector3 world) const {
    const Transform* t = GetTransform();
    return Quaternion::Inverse(t->Rotation()) * (world - t->Position());
}

Vector3 Camera::FromCameraSpace(Vector3 local) const {
    const Transform* t = GetTransform();
    return t->Position() + t->Rotation() * local;
}

Vector2 Camera::HalfExtentsAt(float z) const {
    // At 90 degrees and distance 10 the half height is 10 * tan(45) = 10, and an aspect of 2 makes
    // the half width 20. A negative z gives negative extents in perspective.
    float halfHeight =
        m_orthographic ? m_orthographicSize : z * std::tan(m_fieldOfView * 0.5f * Mathf::Deg2Rad);
    return Vector2{halfHeight * Aspect(), halfHeight};
}

Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
    const Vector3 local = ToCameraSpace(position);
    if (!m_orthographic && local.z == 0.0f) return Vector3::Zero();
    const Vector2 half = HalfExtentsAt(local.z);
    if (half.x == 0.0f || half.y == 0.0f) return Vector3::Zero();
    // With half extents (20, 10), a camera-space point (10, 5, 10) lands at (0.75, 0.75, 10). In
    // perspective a point behind the camera comes out mirrored, and only its negative z tells it
    // apart.
    return Vector3{0.5f + 0.5f * local.x / half.x, 0.5f + 0.5f * local.y / half.y, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 position) const {
    const Vector2 half = HalfExtentsAt(position.z);
    const Vector3 local{(position.x * 2.0f - 1.0f) * half.x, (position.y * 2.0f - 1.0f) * half.y, position.z};
    return FromCameraSpace(local);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 position) const {
    const Rect r = PixelRect();
    const float vx = r.width != 0.0f ? (position.x - r.x) / r.width : 0.0f;
    const float vy = r.height != 0.0f ? (position.y - r.y) / r.height : 0.0f;
    return Vector3{vx, vy, position.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 position) const {
    const Rect r = PixelRect();
    return Vector3{r.x + position.x * r.width, r.y + position.y * r.height, position.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
    const Vector3 local = ToCameraSpace(position);
    // Tested here as well because the viewport's zero would otherwise be mapped to the pixel
    // rect's corner, which is not zero when the viewport is offset.
    if (!m_orthographic && local.z == 0.0f) return Vector3::Zero();
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Matrix4x4 Camera::ProjectionMatrix() const {
    Matrix4x4 p{};
    const float aspect = Aspect();
    // Negative when far lies beyond near, which suits a view along -Z. With near 1 and far 3 it is
    // -2; in perspective, z = -1 gives clip z -1 with w 1, and z = -3 gives clip z 3 with w 3.
    const float depth = m_near - m_far;
    if (m_orthographic) {
        p(0, 0) = 1.0f / (aspect * m_orthographicSize);
        p(1, 1) = 1.0f / m_orthographicSize;
        p(2, 2) = 2.0f / depth;
        p(2, 3) = (m_far + m_near) / depth;
        p(3, 3) = 1.0f;
        return p;
    }
    const float f = 1.0f / std::tan(m_fieldOfView * 0.5f * Mathf::Deg2Rad);
    p(0, 0) = f / aspect;
    p(1, 1) = f;
    p(2, 2) = (m_far + m_near) / depth;
    p(2, 3) = 2.0f * m_far * m_near / depth;
    p(3, 2) = -1.0f;
    return p;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    // The product applies right to left: the position is taken off, the rotation undone, then z
    // flipped. A point 5 units ahead gets z = -5, which the perspective matrix turns into w = 5.
    const Transform* t = GetTransform();
    // The rigid inverse of the pose (no general inversion: it keeps the rotation exact).
    return Matrix4x4::Scale(Vector3{1.0f, 1.0f, -1.0f}) *
           Matrix4x4::Rotate(Quaternion::Inverse(t->Rotation())) * Matrix4x4::Translate(-t->Position());
}

Matrix4x4 Camera::CullingMatrix() const {
    return ProjectionMatrix() * WorldToCameraMatrix();
}

Ray Camera::ViewportPointToRay(Vector3 position) const {
    // Both kinds of ray start on the near plane; orthographic rays are all parallel, so only their
    // origin depends on the point.
    const Vector3 onNear = ViewportToWorldPoint(Vector3{position.x, position.y, m_near});
    if (m_orthographic) return Ray(onNear, GetTransform()->Forward());
    // Through the point from the eye; a zero near plane still has the direction of the view.
    const Vector3 local = ToCameraSpace(ViewportToWorldPoint(Vector3{position.x, position.y, 1.0f}));
    return Ray(onNear, GetTransform()->Rotation() * local);
}

Ray Camera::ScreenPointToRay(Vector3 position) const {
    return ViewportPointToRay(ScreenToViewportPoint(position));
}

}  // namespace engine

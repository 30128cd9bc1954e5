/*
 * Paints the UI on the CPU by walking each root canvas's object tree and handing every graphic's
 * pixel rectangle to the raster functions. Overlay canvases and camera canvases share that walk;
 * they differ in how corners become pixels and in where the clip starts. Camera canvases are first
 * merged with the camera's renderers into one sorted list, so the two can interleave. Frame runs
 * the passes in order: texture cameras, screen cameras, overlays.
 */
#include "platform/ui/ui_picture.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/render/camera_picture.h"
#include "platform/render/picture_raster.h"
#include "platform/render/render_texture_state.h"
#include "platform/render/renderer_picture.h"
#include "platform/render/sorting_layer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/mask.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine {
namespace {

// How world points land on the picture: through a camera's viewport into an area, or (overlay)
// one world unit a pixel.
struct PictureView {
    // Null selects the overlay path, which takes corner x and y as pixels and never reads area.
    const Camera* camera = nullptr;
    Rect area;
};

// What a node inherits from its ancestors: the pixels it may touch and the opacity gathered so
// far.
struct PictureState {
    raster::PixelClip clip;
    float alpha = 1.0f;
};

// The result is an axis-aligned box, so a rotated rectangle covers more than its own shape: a 10 x
// 10 square turned by 45 degrees gives a box about 14.1 wide and high.
std::optional<Rect> PictureRectOf(const RectTransform& rect, const PictureView& view) {
    const std::array<Vector3, 4> corners = rect.GetWorldCorners();
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        Vector2 p{corners[i].x, corners[i].y};
        if (view.camera) {
            const Vector3 v = view.camera->WorldToViewportPoint(corners[i]);
            // One corner at or behind the camera drops the whole rectangle instead of cutting it.
            if (v.z <= 0.0f) return std::nullopt;  // behind the camera
            // Viewport coordinates run from 0 to 1 across the area: with area.x 100 and width 200,
            // v.x 0.25 lands on pixel 150. Values outside that range land outside the area and are
            // left to the clip.
            p = Vector2{view.area.x + v.x * view.area.width, view.area.y + v.y * view.area.height};
        }
        // The first corner seeds the bounds; starting from the zeros would stretch every box to
        // the origin.
        if (i == 0) {
            x0 = x1 = p.x;
            y0 = y1 = p.y;
        } else {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

// A raw image without a texture, an image without a sprite and any other kind of graphic all reach
// the plain fill at the end.
void PictureDrawGraphic(Texture2D& picture, const Graphic& graphic, Rect area, const PictureState& state) {
    Color color = graphic.GetColor();
    color.a *= state.alpha;
    if (const auto* raw = dynamic_cast<const RawImage*>(&graphic)) {
        // A render texture wins over an ordinary one. Its pixels are read as they are now, so the
        // camera that fills it has to render earlier.
        if (RenderTexture* shown = raw->ShownRenderTexture()) {
            const Texture2D& pixels = RenderTextureState::Pixels(*shown);
            raster::DrawTexture(
                picture, state.clip, area, pixels,
                Rect{0.0f, 0.0f, static_cast<float>(pixels.Width()), static_cast<float>(pixels.Height())},
                color);
            return;
        }
        if (const auto& texture = raw->Texture()) {
            raster::DrawTexture(
                picture, state.clip, area, *texture,
                Rect{0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())},
                color);
            return;
        }
    } else if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
        if (const auto& sprite = image->Sprite()) {
            raster::DrawTexture(picture, state.clip, area, *sprite->Texture(), sprite->GetRect(), color);
            return;
        }
    } else if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
        raster::FrameRect(picture, state.clip, area, color);
        raster::DrawText(picture, state.clip, area, text->text(), color);
        return;
    }
    raster::FillRect(picture, state.clip, area, color);
}

// The state is a copy, so what a node changes reaches its descendants but not its siblings. An
// inactive object ends the walk for its whole subtree.
void PicturePaintNode(Texture2D& picture, const Transform& node, const PictureView& view,
                      PictureState state) {
    const GameObject* go = node.GetGameObject();
    if (!go->ActiveInHierarchy()) return;
    // Applied before drawing, so a group also fades its own object's graphic. An inherited 0.5 and
    // a group alpha of 0.5 give 0.25, or 0.5 when the group ignores its parents.
    for (const CanvasGroup* group : go->GetComponents<CanvasGroup>())
        if (group->Enabled())
            state.alpha = group->IgnoreParentGroups() ? group->Alpha() : state.alpha * group->Alpha();
    const RectTransform* rect = go->GetComponent<RectTransform>();
    const std::optional<Rect> area = rect ? PictureRectOf(*rect, view) : std::nullopt;
    // A node without an area draws nothing and adds no clip, but its children are still visited
    // with their own rectangles.
    if (area) {
        const Mask* mask = go->GetComponent<Mask>();
        const bool masking = mask && mask->MaskEnabled();
        const Graphic* graphic = go->GetComponent<Graphic>();
        if (graphic && graphic->IsActiveAndEnabled() && !(masking && !mask->ShowMaskGraphic()))
            PictureDrawGraphic(picture, *graphic, *area, state);
        const RectMask2D* rectMask = go->GetComponent<RectMask2D>();
        // Narrowed after the node's own graphic is drawn, so a mask cuts its children and not
        // itself. A mask with a hidden graphic still clips.
        if (masking || (rectMask && rectMask->IsActiveAndEnabled())) state.clip = state.clip.Cover(*area);
    }
    for (int i = 0, n = node.ChildCount(); i < n; ++i)
        PicturePaintNode(picture, *node.GetChild(i), view, state);
}

// Active root canvases of the running scene, by sorting order.
std::vector<Canvas*> PictureRootCanvases() {
    std::vector<Canvas*> roots;
    Player* player = Player::Current();
    if (!player) return roots;
    // A root canvas may sit below a plain object, so whole hierarchies are searched. Nested
    // canvases are left out because the walk of their root canvas reaches them.
    for (GameObject* root : player->GetScene().RootObjects())
        for (Canvas* canvas : root->GetComponentsInChildren<Canvas>())
            if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) roots.push_back(canvas);
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    return roots;
}

// Both painting passes ask this function, so a canvas taken by one is skipped by the other.
bool PictureIsOverlay(const Canvas& canvas) {
    return canvas.GetRenderMode() == RenderMode::ScreenSpaceOverlay ||
           (canvas.GetRenderMode() == RenderMode::ScreenSpaceCamera && !canvas.WorldCamera());
}

// Overlays over the whole picture, canvases in sorting order.
void PicturePaintOverlayCanvases(Texture2D& picture) {
    for (Canvas* canvas : PictureRootCanvases()) {
        if (!PictureIsOverlay(*canvas)) continue;
        canvas->Refresh();
        PicturePaintNode(picture, *canvas->GetTransform(), PictureView{},
                         PictureState{raster::PixelClip::Of(picture), 1.0f});
    }
}

// A camera's canvases and renderers together, by sorting layer, sorting order, then distance.
void PicturePaintCameraItems(Camera& camera, Texture2D& picture, Rect area) {
    const raster::PixelClip clip = raster::PixelClip::Of(picture).Cover(area);
    // A null canvas marks a renderer entry, and only then does the index into renderers count.
    struct Entry {
        RendererPicture::SortKey key;
        Canvas* canvas = nullptr;
        std::size_t renderer = 0;
    };
    const std::vector<RendererPicture::Item> renderers = RendererPicture::Gather(camera, area);
    std::vector<Entry> entries;
    for (Canvas* canvas : PictureRootCanvases()) {
        if (PictureIsOverlay(*canvas) || canvas->EventCamera() != &camera) continue;
        // Only the canvas object's own layer is tested, not its children's. Layer 5 needs bit 5 of
        // the mask (value 32); the & 31 keeps the shift within the mask.
        if (!((camera.CullingMask() >> (canvas->GetGameObject()->Layer() & 31)) & 1)) continue;
        const float distance = camera.WorldToViewportPoint(canvas->GetTransform()->Position()).z;
        entries.push_back(
            {RendererPicture::SortKey{SortingLayer::GetLayerValueFromName(canvas->SortingLayerName()),
                                      canvas->SortingOrder(), distance},
             canvas, 0});
    }
    for (std::size_t i = 0; i < renderers.size(); ++i)
        entries.push_back({renderers[i].key, nullptr, i});
    // Canvases were added first and the sort is stable, so on equal keys a renderer is painted
    // after the canvas and lands on top.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.key < b.key; });
    for (const Entry& entry : entries) {
        if (!entry.canvas) {
            RendererPicture::Draw(picture, clip, renderers[entry.renderer]);
            continue;
        }
        entry.canvas->Refresh();
        PicturePaintNode(picture, *entry.canvas->GetTransform(), PictureView{&camera, area},
                         PictureState{clip, 1.0f});
    }
}

}  // namespace

void UIPicture::PaintCamera(Camera& camera, Texture2D& picture, Rect area) {
    PicturePaintCameraItems(camera, picture, area);
}

void UIPicture::PaintOverlays(Texture2D& picture) {
    PicturePaintOverlayCanvases(picture);
}

Texture2D UIPicture::Frame() {
    Texture2D frame(Screen::Width(), Screen::Height(), "Frame");
    raster::Clear(frame, Color{0.0f, 0.0f, 0.0f, 1.0f});
    // Cameras that draw into textures first, so that raw images show this frame's picture.
    std::vector<Ref<Camera>> textureCameras;
    for (Camera* camera : Camera::AllCameras())
        if (camera->TargetTexture()) textureCameras.emplace_back(camera);
    std::stable_sort(textureCameras.begin(), textureCameras.end(),
                     [](const Ref<Camera>& a, const Ref<Camera>& b) { return a->Depth() < b->Depth(); });
    // Each reference is tested just before use, since an earlier Render may have run code that
    // removed a camera.
    for (const Ref<Camera>& camera : textureCameras)
        if (camera) camera->Render();
    // Gathered only after the texture cameras have rendered, so the list holds the cameras that
    // exist at this point.
    std::vector<Camera*> cameras;
    for (Camera* camera : Camera::AllCameras())
        if (!camera->TargetTexture()) cameras.push_back(camera);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    // Each camera clears and paints before the next one starts, so where rectangles overlap the
    // greater depth comes out on top.
    for (Camera* camera : cameras) {
        CameraPicture::Clear(*camera, frame, camera->PixelRect());
        PaintCamera(*camera, frame, camera->PixelRect());
    }
    PaintOverlays(frame);
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x) {
            Color32 c = frame.GetPixel(x, y);
            c.a = 255;
            frame.SetPixel(x, y, c);
        }
    return frame;
}

void UIPicture::Install() {
    CameraPicture::SetPainter(&UIPicture::PaintCamera);
    RenderTextureState::SetScreenReader(&UIPicture::Frame);
}

}  // namespace engine

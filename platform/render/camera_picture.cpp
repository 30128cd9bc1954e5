/*
 * Fills a picture with a camera's background, then has the set painter, or the renderer drawing
 * without one, draw over it. The colours and the painter live in one shared state that outlasts
 * any camera.
 */
#include "platform/render/camera_picture.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/base/no_destructor.h"
#include "platform/core/ref.h"
#include "platform/render/picture_raster.h"
#include "platform/render/renderer_picture.h"

namespace engine {
namespace {

// The handle tells whether the camera still lives; the bare address is what lookups compare.
struct CameraBackground {
    Ref<Camera> camera;
    const Camera* key = nullptr;
    Color color;
};

struct CameraPictureState {
    std::vector<CameraBackground> backgrounds;
    CameraPicture::Painter painter;
};

CameraPictureState& PictureState() {
    static NoDestructor<CameraPictureState> state;
    return state.get();
}

// Must run before addresses are compared: a new camera may be allocated where a freed one was, and
// would otherwise take over its colour.
void PruneBackgrounds() {
    auto& list = PictureState().backgrounds;
    list.erase(std::remove_if(list.begin(), list.end(), [](const CameraBackground& b) { return !b.camera; }),
               list.end());
}

}  // namespace

Color CameraPicture::BackgroundColor(const Camera& camera) {
    PruneBackgrounds();
    for (const CameraBackground& b : PictureState().backgrounds)
        if (b.key == &camera) return b.color;
    return kDefaultBackground;
}

void CameraPicture::SetBackgroundColor(Camera& camera, Color color) {
    PruneBackgrounds();
    for (CameraBackground& b : PictureState().backgrounds)
        if (b.key == &camera) {
            b.color = color;
            return;
        }
    PictureState().backgrounds.push_back({Ref<Camera>(&camera), &camera, color});
}

void CameraPicture::SetPainter(Painter painter) {
    PictureState().painter = std::move(painter);
}

void CameraPicture::Draw(Camera& camera, Texture2D& picture, Rect area) {
    Clear(camera, picture, area);
    // The clear is already done, so after an exception the picture keeps the background and
    // whatever was painted before it.
    try {
        if (const Painter& painter = PictureState().painter)
            painter(camera, picture, area);
        else
            RendererPicture::Paint(camera, picture, area);
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

void CameraPicture::Clear(const Camera& camera, Texture2D& picture, Rect area) {
    const CameraClearFlags flags = camera.ClearFlags();
    // For Depth and Nothing the earlier pixels stay, so a camera can draw over what is already in
    // the picture.
    if (flags != CameraClearFlags::Skybox && flags != CameraClearFlags::SolidColor) return;
    const raster::PixelClip c = raster::PixelClip::Of(picture).Cover(area);
    const Color32 fill = Color32::FromColor(BackgroundColor(camera));
    for (int y = c.y0; y < c.y1; ++y)
        for (int x = c.x0; x < c.x1; ++x)
            picture.SetPixel(x, y, fill);
}

}  // namespace engine

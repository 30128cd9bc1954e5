#pragma once
// What a camera shows on the CPU picture (picture_raster.h): its clear and what the UI draws for
// it. Camera::Render draws it into the camera's image or target texture; the screen's picture is
// put together by the UI (platform/ui/ui_picture.h). The background colour is the camera's
// backgroundColor, kept here beside the camera (a copied camera starts from the default).

#include <functional>

#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"

namespace engine {

class CameraPicture {
public:
    CameraPicture() = delete;

    static constexpr Color kDefaultBackground{0.192157f, 0.301961f, 0.474510f, 0.0f};

    // What a Skybox or SolidColor clear fills with (there is no sky to draw).
    static Color BackgroundColor(const Camera& camera);
    static void SetBackgroundColor(Camera& camera, Color color);

    // Draws what the camera shows into `area` (pixels) of the picture: set once by the UI, which
    // draws the canvases the camera renders among its renderers; without it cameras show their
    // renderers only (RendererPicture::Paint).
    using Painter = std::function<void(Camera& camera, Texture2D& picture, Rect area)>;
    static void SetPainter(Painter painter);
    // The clear its flags ask for, then the painter's drawing (an exception is logged).
    static void Draw(Camera& camera, Texture2D& picture, Rect area);
    // Only the clear: the background colour for Skybox and SolidColor, nothing otherwise.
    static void Clear(const Camera& camera, Texture2D& picture, Rect area);
};

}  // namespace engine

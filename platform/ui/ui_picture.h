#pragma once
// The picture of the UI, drawn on the CPU from the rectangle tree (picture_raster.h's rule):
// root canvases in sorting order (scene order among equals), each element after its parent and
// before its children. Each graphic fills the bounding box of its rectangle's corners on the
// picture: a plain graphic in its colour, an image with its sprite's rectangle of the texture, a
// raw image with its texture (both tinted by the colour), a text label as a one-pixel box with its
// text in the built-in font. Alpha is the colour's times the canvas groups above it. A
// RectMask2D or an enabled Mask clips everything below it to its rectangle; a Mask hides its own
// graphic unless showMaskGraphic.

#include "platform/math/rect.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"

namespace engine {

class UIPicture {
public:
    UIPicture() = delete;

    // What the camera renders into `area` of the picture: ScreenSpaceCamera canvases with it as
    // their camera and WorldSpace canvases whose event camera it is, on a layer of its culling
    // mask, among its renderers (platform/render/renderer_picture.h), all by sorting layer, then
    // sorting order, then farthest first (a canvas at its own position).
    static void PaintCamera(Camera& camera, Texture2D& picture, Rect area);
    // The overlay canvases (and ScreenSpaceCamera ones without a camera) over the whole picture,
    // one pixel per screen pixel.
    static void PaintOverlays(Texture2D& picture);
    // The frame the screen shows, at the screen's size: first the cameras that draw into a
    // texture render (lowest depth first); then black, then every enabled camera on an active
    // object that draws to the screen (no target texture), lowest depth first, in its pixel
    // rectangle, then the overlays; every pixel opaque.
    static Texture2D Frame();
    // Cameras draw their canvases through PaintCamera from now on, and ReadPixels without an
    // active render texture reads Frame().
    static void Install();
};

}  // namespace engine

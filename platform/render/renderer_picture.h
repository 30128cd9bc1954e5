#pragma once
// What renderers show on a camera's CPU picture (picture_raster.h): each renderer a camera draws
// fills the rectangle its world bounds cover on the picture, in its colour ("_Color" of its
// property block, else of its first material when set, else white), blended over what is there.
// A camera draws the enabled renderers on active objects of the running scene that sit on a layer
// of its culling mask and whose bounds lie wholly in front of it, with their centre between its
// clip planes; they are drawn by sorting layer, then sorting order, then farthest first.

#include <vector>

#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/render/camera.h"
#include "platform/render/picture_raster.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

namespace engine {

class RendererPicture {
public:
    RendererPicture() = delete;

    // Where a thing lands in a camera's drawing order.
    struct SortKey {
        int layerValue = 0;  // SortingLayer::GetLayerValueFromName
        int order = 0;       // sorting order within the layer
        float distance = 0;  // along the camera's forward axis; farther is drawn first
        // Strict weak order: the thing drawn first is the lesser.
        bool operator<(const SortKey& other) const;
    };
    struct Item {
        Renderer* renderer = nullptr;
        Rect area;  // on the picture
        SortKey key;
    };

    // The renderers the camera draws into `area` of a picture, in drawing order.
    static std::vector<Item> Gather(const Camera& camera, Rect area);
    static Color ColorOf(const Renderer& renderer);
    static void Draw(Texture2D& picture, raster::PixelClip clip, const Item& item);
    // Gather and draw each (what a camera shows without a UI on top).
    static void Paint(const Camera& camera, Texture2D& picture, Rect area);
};

}  // namespace engine

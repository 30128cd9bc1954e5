#pragma once
// Drawing into a texture's pixels on the CPU: the picture of a frame that the headless client
// can save. Every shape is an axis-aligned rectangle in pixels (bottom-left origin, as the
// texture's rows run); a pixel is covered when its centre lies inside the rectangle and inside
// the clip. Colours are blended over what is there ("source over" with straight alpha).
//
// Text uses a built-in 5 x 7 font: printable ASCII characters are drawn as their glyph, any other
// character (or a byte that is not UTF-8) as a filled 5 x 7 box.

#include <string_view>

#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/render/texture.h"

namespace engine::raster {

// A pixel area, half-open: [x0, x1) x [y0, y1).
struct PixelClip {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    static PixelClip Of(const Texture2D& texture) { return {0, 0, texture.Width(), texture.Height()}; }
    // The pixels whose centres lie inside the rectangle, within this clip.
    PixelClip Cover(Rect area) const;
    PixelClip Intersect(PixelClip other) const;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

// Every pixel set to the colour (no blending).
void Clear(Texture2D& target, Color color);
void FillRect(Texture2D& target, PixelClip clip, Rect area, Color color);
// A one-pixel frame along the inside of the rectangle.
void FrameRect(Texture2D& target, PixelClip clip, Rect area, Color color);
// The source's pixels in `sourceRect` (texture pixels) stretched over the area, nearest pixel,
// each multiplied by the tint.
void DrawTexture(Texture2D& target, PixelClip clip, Rect area, const Texture2D& source, Rect sourceRect,
                 Color tint);
// The text from the area's top-left corner, one line per '\n', at the largest whole scale of the
// 6 x 8 character cell that fits the area's height (at least 1), smaller while a line is too wide.
void DrawText(Texture2D& target, PixelClip clip, Rect area, std::string_view text, Color color);

// The glyph's five columns, left first, bit 0 of each its top row; null outside ' '..'~'.
const unsigned char* Glyph5x7(char32_t character);

}  // namespace engine::raster

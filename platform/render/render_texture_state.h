#pragma once
// What the engine keeps around render textures for the CPU picture (picture_raster.h): the
// pixels of each render texture, the active one that ReadPixels reads, and the pool of temporary
// textures (the engine's RenderTexture.GetTemporary / ReleaseTemporary / active and
// Texture2D.ReadPixels). Main thread.

#include <functional>

#include "platform/math/rect.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture.h"

namespace engine {

class RenderTextureState {
public:
    RenderTextureState() = delete;

    // The texture's pixels, transparent black at first, of its size; kept while it lives.
    static Texture2D& Pixels(RenderTexture& texture);
    static bool HasPixels(const RenderTexture& texture);

    // Where ReadPixels reads from; null (the screen) by default and once the texture is gone.
    static RenderTexture* Active();
    static void SetActive(RenderTexture* texture);
    // The picture of the screen that ReadPixels reads without an active texture (set by the UI).
    using ScreenReader = std::function<Texture2D()>;
    static void SetScreenReader(ScreenReader reader);

    // Copies the pixels in `source` (pixels of the active texture or the screen, bottom-left
    // origin) into `into` with the source's lower-left corner at (destX, destY); what falls
    // outside either is left out. Without a texture or screen to read, nothing (logged).
    static void ReadPixels(Texture2D& into, Rect source, int destX, int destY);

    // A texture of the size from the pool: a released one of that size when there is one, else
    // a new one. The pool owns it; sides must be 1..Texture2D::kMaxSize (std::invalid_argument).
    static RenderTexture* GetTemporary(int width, int height);
    // Back to the pool, its pixels kept. One that is not out of the pool, or released twice, is
    // refused with a logged error.
    static void ReleaseTemporary(RenderTexture* texture);
    // Textures the pool owns, handed out or free.
    static int TemporaryCount();
    static int FreeTemporaryCount();
    // Frees the pool and forgets the active texture and the screen reader (tests).
    static void Reset();
};

}  // namespace engine

#pragma once
// A render target with a size and, once something is drawn into it, its pixels (a CPU picture:
// see picture_raster.h). The active render texture is where ReadPixels reads from. Temporary
// textures come from a pool that hands a released one of the same size out again.

#include <memory>
#include <string>

#include "platform/core/object.h"
#include "platform/render/texture.h"

namespace engine {

class RenderTexture final : public Object {
public:
    RenderTexture(int width, int height, std::string name = {});
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;
    ~RenderTexture() override;

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Its pixels, made transparent black on first use; the size of the texture.
    Texture2D& Picture();
    bool HasPicture() const { return m_picture != nullptr; }

    // Where ReadPixels reads from; null (the screen) by default. A destroyed texture stops
    // being active.
    static RenderTexture* Active();
    static void SetActive(RenderTexture* texture);

    // A texture of the size from the pool: a released one of that size when there is one, else
    // a new one. The pool owns it; sides must be positive and at most Texture2D::kMaxSize
    // (std::invalid_argument).
    static RenderTexture* GetTemporary(int width, int height);
    // Hands it back to the pool (its pixels are kept for the next user). A texture that is not a
    // temporary one out of the pool, or one released twice, is refused with a logged error.
    static void ReleaseTemporary(RenderTexture* texture);
    // Textures the pool owns, handed out or free.
    static int TemporaryCount();
    static int FreeTemporaryCount();
    // Frees every pool texture (tests; anything still handed out is gone).
    static void ReleaseAllTemporary();

private:
    int m_width;
    int m_height;
    std::unique_ptr<Texture2D> m_picture;
};

}  // namespace engine

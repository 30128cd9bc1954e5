/*
 * Keeps pixels, the active texture, the screen reader and the temporary pool in one registry
 * beside the render textures. Pixels makes a texture's picture on demand, and ReadPixels copies
 * from the active texture's picture or, without one, from the screen reader's. Links to textures
 * are weak references, so a destroyed texture reads as null and its pixels go at the next prune.
 * Pool textures are owned here and lent as raw pointers.
 */
#include "platform/render/render_texture_state.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/base/no_destructor.h"
#include "platform/core/ref.h"

namespace engine {
namespace {

// The reference tells whether the texture still lives, and the key is the address that lookups
// compare. The key is never followed, so it may outlive its texture until the next prune.
struct TexturePixelsEntry {
    Ref<RenderTexture> texture;
    const RenderTexture* key = nullptr;
    std::unique_ptr<Texture2D> pixels;
};

struct TemporaryEntry {
    std::unique_ptr<RenderTexture> texture;
    bool free = false;
};

struct RenderTextureRegistry {
    std::vector<TexturePixelsEntry> pixels;
    Ref<RenderTexture> active;
    RenderTextureState::ScreenReader screen;
    std::vector<TemporaryEntry> pool;  // in making order
};

RenderTextureRegistry& TextureRegistry() {
    static NoDestructor<RenderTextureRegistry> registry;
    return registry.get();
}

// Pixels of textures that are gone are dropped (a new texture may reuse the address).
void PruneTexturePixels() {
    auto& list = TextureRegistry().pixels;
    list.erase(
        std::remove_if(list.begin(), list.end(), [](const TexturePixelsEntry& e) { return !e.texture; }),
        list.end());
}

}  // namespace

Texture2D& RenderTextureState::Pixels(RenderTexture& texture) {
    // Pruning comes before the search: otherwise a new texture at a reused address would match the
    // old key and get the dead texture's pixels.
    PruneTexturePixels();
    auto& list = TextureRegistry().pixels;
    for (TexturePixelsEntry& e : list)
        if (e.key == &texture) return *e.pixels;
    // The picture sits behind a unique_ptr, so the returned reference stays good when the list
    // grows or other entries are erased.
    list.push_back({Ref<RenderTexture>(&texture), &texture,
                    std::make_unique<Texture2D>(std::max(0, texture.Width()), std::max(0, texture.Height()),
                                                texture.Name())});
    return *list.back().pixels;
}

bool RenderTextureState::HasPixels(const RenderTexture& texture) {
    PruneTexturePixels();
    for (const TexturePixelsEntry& e : TextureRegistry().pixels)
        if (e.key == &texture) return true;
    return false;
}

RenderTexture* RenderTextureState::Active() {
    return TextureRegistry().active.Get();
}

void RenderTextureState::SetActive(RenderTexture* texture) {
    TextureRegistry().active = Ref<RenderTexture>(texture);
}

void RenderTextureState::SetScreenReader(ScreenReader reader) {
    TextureRegistry().screen = std::move(reader);
}

void RenderTextureState::ReadPixels(Texture2D& into, Rect source, int destX, int destY) {
    // Owns the screen picture for the whole copy, since from only points into it.
    std::unique_ptr<Texture2D> screen;
    const Texture2D* from = nullptr;
    if (RenderTexture* active = Active()) {
        // An active texture that has no pixels yet gets them here, so the read yields its initial
        // picture and not an error.
        from = &Pixels(*active);
    } else if (TextureRegistry().screen) {
        screen = std::make_unique<Texture2D>(TextureRegistry().screen());
        from = screen.get();
    } else {
        Debug::LogError("Texture2D.ReadPixels: no render texture or screen picture to read");
        return;
    }
    // Rounds to the nearest whole pixel, halves away from zero: 2.5 becomes 3. A width or height
    // that rounds to 0 or less copies nothing.
    const int sx0 = static_cast<int>(std::lround(source.x));
    const int sy0 = static_cast<int>(std::lround(source.y));
    const int w = static_cast<int>(std::lround(source.width));
    const int h = static_cast<int>(std::lround(source.height));
    for (int y = 0; y < h; ++y) {
        const int sy = sy0 + y;
        const int dy = destY + y;
        // Skipped rows and columns still advance both sides, so the rest stays aligned: a source x
        // of -1 and width 3 with destX 0 skips column 0 and fills columns 1 and 2 from source
        // columns 0 and 1.
        if (sy < 0 || sy >= from->Height() || dy < 0 || dy >= into.Height()) continue;
        for (int x = 0; x < w; ++x) {
            const int sx = sx0 + x;
            const int dx = destX + x;
            if (sx < 0 || sx >= from->Width() || dx < 0 || dx >= into.Width()) continue;
            into.SetPixel(dx, dy, from->GetPixel(sx, sy));
        }
    }
}

RenderTexture* RenderTextureState::GetTemporary(int width, int height) {
    // A side equal to kMaxSize is still accepted.
    if (width <= 0 || height <= 0 || width > Texture2D::kMaxSize || height > Texture2D::kMaxSize)
        throw std::invalid_argument("RenderTexture.GetTemporary: bad size");
    auto& pool = TextureRegistry().pool;
    for (TemporaryEntry& entry : pool)
        if (entry.free && entry.texture->Width() == width && entry.texture->Height() == height) {
            // The entry keeps its texture object, so pixels drawn before the release are still
            // there; a caller that needs a blank picture has to clear it.
            entry.free = false;
            return entry.texture.get();
        }
    pool.push_back({std::make_unique<RenderTexture>(width, height, "TempBuffer"), false});
    return pool.back().texture.get();
}

void RenderTextureState::ReleaseTemporary(RenderTexture* texture) {
    if (!texture) return;
    auto& pool = TextureRegistry().pool;
    const auto it = std::find_if(pool.begin(), pool.end(),
                                 [texture](const TemporaryEntry& e) { return e.texture.get() == texture; });
    if (it == pool.end()) {
        Debug::LogError("RenderTexture.ReleaseTemporary: not a temporary texture");
        return;
    }
    // A second release is refused because the texture may be lent again after the first, and two
    // users would then share it.
    if (it->free) {
        Debug::LogError("RenderTexture.ReleaseTemporary: released twice");
        return;
    }
    it->free = true;
    // A free texture must not stay the source of ReadPixels, as its next user would draw into it.
    if (Active() == texture) SetActive(nullptr);
}

int RenderTextureState::TemporaryCount() {
    return static_cast<int>(TextureRegistry().pool.size());
}

int RenderTextureState::FreeTemporaryCount() {
    const auto& pool = TextureRegistry().pool;
    return static_cast<int>(
        std::count_if(pool.begin(), pool.end(), [](const TemporaryEntry& e) { return e.free; }));
}

void RenderTextureState::Reset() {
    auto& registry = TextureRegistry();
    // The pool goes first so that the prune at the end finds its textures dead and drops their
    // pixels. Textures owned elsewhere keep theirs.
    registry.pool.clear();
    registry.active = Ref<RenderTexture>();
    registry.screen = nullptr;
    PruneTexturePixels();
}

}  // namespace engine

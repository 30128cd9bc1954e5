/*
 * Keeps one active render texture and a pool of temporary ones in a single shared state. The pool
 * owns its textures and lends out raw pointers; releasing one only marks it free, so a later
 * request of the same size gets the same object back. A texture that is destroyed takes itself out
 * of the active slot.
 */
#include "platform/render/render_texture.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/base/no_destructor.h"

namespace engine {
namespace {

struct TemporaryEntry {
    std::unique_ptr<RenderTexture> texture;
    bool free = false;
};

struct RenderTextureState {
    RenderTexture* active = nullptr;
    std::vector<TemporaryEntry> pool;  // in making order
};

RenderTextureState& TextureState() {
    static NoDestructor<RenderTextureState> state;
    return state.get();
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, std::string name) : m_width(width), m_height(height) {
    SetName(std::move(name));
}

RenderTexture::~RenderTexture() {
    // The active pointer is a plain one, so without this it would dangle after the texture is
    // gone.
    if (TextureState().active == this) TextureState().active = nullptr;
}

// The pixels are made on the first call, with the size and name the texture has then; negative
// sides count as 0.
Texture2D& RenderTexture::Picture() {
    if (!m_picture)
        m_picture = std::make_unique<Texture2D>(std::max(0, m_width), std::max(0, m_height), Name());
    return *m_picture;
}

RenderTexture* RenderTexture::Active() {
    return TextureState().active;
}

void RenderTexture::SetActive(RenderTexture* texture) {
    TextureState().active = texture;
}

RenderTexture* RenderTexture::GetTemporary(int width, int height) {
    if (width <= 0 || height <= 0 || width > Texture2D::kMaxSize || height > Texture2D::kMaxSize)
        throw std::invalid_argument("RenderTexture.GetTemporary: bad size");
    // The first free entry of exactly this size is reused, and any picture it already has comes
    // with it uncleared.
    auto& pool = TextureState().pool;
    for (TemporaryEntry& entry : pool)
        if (entry.free && entry.texture->Width() == width && entry.texture->Height() == height) {
            entry.free = false;
            return entry.texture.get();
        }
    // The entries hold the textures by pointer, so growth of the vector does not move textures
    // already handed out.
    pool.push_back({std::make_unique<RenderTexture>(width, height, "TempBuffer"), false});
    return pool.back().texture.get();
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
    if (!texture) return;
    auto& pool = TextureState().pool;
    const auto it = std::find_if(pool.begin(), pool.end(),
                                 [texture](const TemporaryEntry& e) { return e.texture.get() == texture; });
    if (it == pool.end()) {
        Debug::LogError("RenderTexture.ReleaseTemporary: not a temporary texture");
        return;
    }
    if (it->free) {
        Debug::LogError("RenderTexture.ReleaseTemporary: released twice");
        return;
    }
    it->free = true;
    if (TextureState().active == texture) TextureState().active = nullptr;
}

int RenderTexture::TemporaryCount() {
    return static_cast<int>(TextureState().pool.size());
}

int RenderTexture::FreeTemporaryCount() {
    const auto& pool = TextureState().pool;
    return static_cast<int>(
        std::count_if(pool.begin(), pool.end(), [](const TemporaryEntry& e) { return e.free; }));
}

// Destroys the textures still handed out as well, so no pointer from GetTemporary may be used
// afterwards.
void RenderTexture::ReleaseAllTemporary() {
    TextureState().pool.clear();
}

}  // namespace engine

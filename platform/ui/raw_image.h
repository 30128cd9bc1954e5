#pragma once
// A raw UI image: shows a texture as it is (no sprite, no atlas): a picture (Texture2D) or a
// render texture, whose pixels are whatever its camera last rendered. Giving one clears the other.

#include <memory>
#include <utility>

#include "platform/core/ref.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture.h"
#include "platform/ui/graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    RawImage() = default;

    const std::shared_ptr<Texture2D>& Texture() const { return m_texture; }
    void SetTexture(std::shared_ptr<Texture2D> texture) {
        m_texture = std::move(texture);
        m_renderTexture = nullptr;
    }
    // Null once the render texture is gone.
    RenderTexture* ShownRenderTexture() const { return m_renderTexture.Get(); }
    void SetRenderTexture(RenderTexture* texture) {
        m_renderTexture = Ref<RenderTexture>(texture);
        if (texture) m_texture.reset();
    }

private:
    std::shared_ptr<Texture2D> m_texture;
    Ref<RenderTexture> m_renderTexture;
};

}  // namespace engine

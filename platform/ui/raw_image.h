#pragma once
// A raw UI image: shows a texture as it is (no sprite, no atlas). Nothing is drawn; the texture
// it was given is kept.

#include <memory>
#include <utility>

#include "platform/render/texture.h"
#include "platform/ui/graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    RawImage() = default;

    const std::shared_ptr<Texture2D>& Texture() const { return m_texture; }
    void SetTexture(std::shared_ptr<Texture2D> texture) { m_texture = std::move(texture); }

private:
    std::shared_ptr<Texture2D> m_texture;
};

}  // namespace engine

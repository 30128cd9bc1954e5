/*
 * Builds sprites from checked input and converts their pixel rects to texture coordinates. Create
 * does all the checking, while the constructor stores what it is given; the texture is shared, not
 * copied.
 */
#include "platform/render/sprite.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    if (!texture) throw std::invalid_argument("Sprite::Create: no texture");
    const auto w = static_cast<float>(texture->Width());
    const auto h = static_cast<float>(texture->Height());
    // Written so that NaN fails too.
    const bool inside = rect.x >= 0.0f && rect.y >= 0.0f && rect.width >= 0.0f && rect.height >= 0.0f &&
                        rect.x + rect.width <= w && rect.y + rect.height <= h;
    // Touching the edge is allowed: in a texture 64 wide, x 32 with width 32 passes and width 33
    // throws. Empty rects pass too.
    if (!inside) throw std::invalid_argument("Sprite::Create: the rect is not inside the texture");
    if (!std::isfinite(pivot.x) || !std::isfinite(pivot.y))
        throw std::invalid_argument("Sprite::Create: the pivot is not finite");
    // The negated comparison catches NaN along with zero and negatives; isfinite is there for
    // infinity.
    if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit))
        throw std::invalid_argument("Sprite::Create: pixelsPerUnit must be above 0");
    // make_shared needs a public constructor, so the private Key keeps other code from calling it.
    return std::make_shared<Sprite>(Key{}, std::move(texture), rect, pivot, pixelsPerUnit);
}

Sprite::Sprite(Key, std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : m_texture(std::move(texture)), m_rect(rect), m_pivot(pivot), m_pixelsPerUnit(pixelsPerUnit) {}

}  // namespace engine

namespace engine {

Vector4 DataUtility::GetOuterUV(const Sprite& sprite) {
    const Texture2D& texture = *sprite.Texture();
    const float w = static_cast<float>(texture.Width());
    const float h = static_cast<float>(texture.Height());
    if (w <= 0.0f || h <= 0.0f) return Vector4{};
    const Rect r = sprite.GetRect();
    // A rect at (32, 16) sized 64 by 32 in a 128 by 64 texture gives (0.25, 0.25, 0.75, 0.75).
    // Padding plays no part.
    return Vector4{r.x / w, r.y / h, (r.x + r.width) / w, (r.y + r.height) / h};
}

}  // namespace engine

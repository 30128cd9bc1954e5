#pragma once
// A sprite: a rectangle of a texture shown by UI images, with its pivot and how many of its pixels
// make one world unit. Nothing is drawn; the sprite keeps its texture alive.
//
// Sprites are shared assets: Create is the only way to make one, so every sprite is owned by a
// shared_ptr and one handed over as a plain Object* (by the asset loader) can be shared again with
// shared_from_this().

#include <memory>

#include "platform/core/object.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/math/vector4.h"
#include "platform/render/texture.h"

namespace engine {

class Sprite : public Object, public std::enable_shared_from_this<Sprite> {
    struct Key {
        explicit Key() = default;
    };

public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    // `rect` in the texture's pixels (bottom-left origin) must lie inside the texture; `pivot` is
    // relative to the rect ((0.5, 0.5) its centre); pixelsPerUnit must be finite and above 0.
    // Anything else throws std::invalid_argument, as does a null texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                          float pixelsPerUnit = kDefaultPixelsPerUnit);

    Sprite(Key, std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit);
    Sprite(const Sprite&) = delete;

    const std::shared_ptr<Texture2D>& Texture() const { return m_texture; }
    Rect GetRect() const { return m_rect; }
    Vector2 Pivot() const { return m_pivot; }
    float PixelsPerUnit() const { return m_pixelsPerUnit; }
    // The transparent margin packing trimmed off the rect, in pixels: (left, bottom, right, top).
    Vector4 Padding() const { return m_padding; }
    void SetPadding(Vector4 padding) { m_padding = padding; }

private:
    std::shared_ptr<Texture2D> m_texture;
    Rect m_rect;
    Vector2 m_pivot;
    float m_pixelsPerUnit;
    Vector4 m_padding{};
};

// What a sprite's mesh needs of it.
class DataUtility {
public:
    DataUtility() = delete;
    // The sprite's rect as texture coordinates: (left, bottom, right, top), 0..1.
    static Vector4 GetOuterUV(const Sprite& sprite);
    // Its padding in pixels: (left, bottom, right, top).
    static Vector4 GetPadding(const Sprite& sprite) { return sprite.Padding(); }
};

}  // namespace engine

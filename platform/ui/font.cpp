/*
 * Works out glyph metrics and texture coordinates by arithmetic on the code point and size; no
 * glyph data is looked up, and the style is only copied into the result.
 */
#include "platform/ui/font.h"

#include <string_view>

namespace engine {

Font::Font(Key, std::string name) {
    SetName(std::move(name));
}

const std::shared_ptr<Font>& Font::BuiltIn() {
    // Built on the first call and then kept. Key is private to Font, so outside code cannot
    // construct one to make a font of its own.
    static const std::shared_ptr<Font> font = std::make_shared<Font>(Key{}, "Arial");
    return font;
}

float Font::Advance(char32_t ch, float size) {
    constexpr std::u32string_view narrow = U" !',.:;Iijl|`";
    constexpr std::u32string_view wide = U"MWmw@%";
    if (IsFullWidth(ch)) return size;
    if (narrow.find(ch) != std::u32string_view::npos) return 0.3f * size;
    if (wide.find(ch) != std::u32string_view::npos) return 0.8f * size;
    return 0.6f * size;
}

void Font::GlyphUV(char32_t ch, Vector2& bottomLeft, Vector2& topRight) {
    // Rows count down from the top while v grows upwards, hence the subtraction from 1 below. 'A'
    // is 65: column 1, row 4, so u runs from 0.0625 to 0.125 and v from 0.6875 to 0.75.
    const unsigned cell = ch < 256 ? static_cast<unsigned>(ch) : 127u;
    const float col = static_cast<float>(cell % 16u);
    const float row = static_cast<float>(cell / 16u);
    bottomLeft = Vector2{col / 16.0f, 1.0f - (row + 1.0f) / 16.0f};
    topRight = Vector2{(col + 1.0f) / 16.0f, 1.0f - row / 16.0f};
}

bool Font::GetCharacterInfo(char32_t ch, CharacterInfo& info, int size, FontStyle style) const {
    if (size <= 0) return false;
    const float s = static_cast<float>(size);
    info.index = ch;
    info.size = size;
    info.style = style;
    info.advance = Advance(ch, s);
    info.minX = 0.0f;
    info.maxX = info.advance;
    info.minY = -0.25f * s;
    info.maxY = ch == U'_' ? -0.125f * s : 0.75f * s;
    Vector2 bl;
    Vector2 tr;
    GlyphUV(ch, bl, tr);
    info.uvBottomLeft = bl;
    info.uvBottomRight = Vector2{tr.x, bl.y};
    info.uvTopRight = tr;
    info.uvTopLeft = Vector2{bl.x, tr.y};
    return true;
}

}  // namespace engine

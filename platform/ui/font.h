#pragma once
// Fonts. Nothing is rasterised headless, so the one built-in font ("Arial") has fixed metrics that
// layouts and tests can count on, at any size s (in pixels):
//   advance  narrow characters (space ! ' , . : ; I i j l | `) 0.3 s; wide ones (M W m w @ %)
//            0.8 s; full-width ones (code points from U+1100 on: CJK, kana, hangul, emoji) 1.0 s;
//            every other character 0.6 s;
//   line     height 1.25 s, the baseline s below the line's top; a glyph's box spans from 0.25 s
//            below the baseline to 0.75 s above it ('_' only its lowest eighth: -0.25 s to
//            -0.125 s), as wide as its advance;
//   UVs      the font texture is a 16 x 16 grid, code point c below 256 in cell (c mod 16, c / 16)
//            counted from the top left, every other code point in cell 127.
// Styles change nothing here.

#include <memory>
#include <string>

#include "platform/core/object.h"
#include "platform/math/vector2.h"

namespace engine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// One glyph at one size: its advance, its box relative to the pen on the baseline, and its
// texture coordinates.
struct CharacterInfo {
    char32_t index = 0;
    int size = 0;
    FontStyle style = FontStyle::Normal;
    float advance = 0.0f;
    float minX = 0.0f;
    float maxX = 0.0f;
    float minY = 0.0f;
    float maxY = 0.0f;
    Vector2 uvBottomLeft{};
    Vector2 uvBottomRight{};
    Vector2 uvTopRight{};
    Vector2 uvTopLeft{};
};

class Font final : public Object {
    struct Key {
        explicit Key() = default;
    };

public:
    explicit Font(Key, std::string name);

    // The engine's built-in font, one for the process.
    static const std::shared_ptr<Font>& BuiltIn();

    // The glyph of `ch` at `size` pixels; false (info untouched) for a size of 0 or less.
    bool GetCharacterInfo(char32_t ch, CharacterInfo& info, int size,
                          FontStyle style = FontStyle::Normal) const;
    // The same at a fractional size (a scaled canvas).
    static float Advance(char32_t ch, float size);
    static float LineHeight(float size) { return 1.25f * size; }
    static float Ascent(float size) { return size; }
    // Whether a line may break before and after the character (full-width characters).
    static bool IsFullWidth(char32_t ch) { return ch >= 0x1100; }
    // The character's cell of the 16 x 16 UV grid: (left, bottom, right, top).
    static void GlyphUV(char32_t ch, Vector2& bottomLeft, Vector2& topRight);
};

}  // namespace engine

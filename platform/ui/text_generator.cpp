/*
 * Lays text out into lines and turns it into vertices, four for each UTF-16 unit. TextLay does the
 * shared work in two passes: it first classifies the units and resolves tags and colours, then
 * breaks the lines and sums their widths. Populate places that result in the box by anchor and
 * pivot, while the preferred sizes read only its width or height. Lengths are scaled to pixels
 * inside, and the state of the generator is written by Populate alone.
 */
#include "platform/ui/text_generator.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/utf8.h"

namespace engine {
namespace {

// LineFeed and Empty units have no width but still produce a quad with no area, which keeps vertex
// positions in step with the text.
enum class TextUnitKind { Glyph, Space, LineFeed, Empty, QuadTag };

struct TextUnit {
    char32_t ch = 0;
    TextUnitKind kind = TextUnitKind::Empty;
    float advance = 0.0f;
    float quadSize = 0.0f;  // a quad tag's height
    Color32 color{};
};

// Code points to UTF-16 units as code points (a supplementary one as its two surrogates).
std::u32string TextToUnits(const std::u32string& cps) {
    std::u32string units;
    units.reserve(cps.size());
    for (char32_t cp : cps) {
        if (cp >= 0x10000) {
            // Example: U+1F600 less 0x10000 is 0xF600; its upper bits give 0x3D and so 0xD83D, its
            // lower ten bits 0x200 and so 0xDE00.
            units.push_back(0xD800 + ((cp - 0x10000) >> 10));
            units.push_back(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            units.push_back(cp);
        }
    }
    return units;
}

std::optional<Color32> TextHexColor(std::u32string_view hex) {
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Six digits leave the alpha at 255; eight digits overwrite it.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < hex.size(); ++i) {
        const char32_t c = hex[i];
        int v = 0;
        if (c >= '0' && c <= '9')
            v = static_cast<int>(c - '0');
        else if (c >= 'a' && c <= 'f')
            v = static_cast<int>(c - 'a') + 10;
        else if (c >= 'A' && c <= 'F')
            v = static_cast<int>(c - 'A') + 10;
        else
            return std::nullopt;
        std::uint8_t& byte = bytes[i / 2];
        // The first digit of a pair sets the high half and the second is added: "ff" gives 15 * 16
        // = 240, then 240 + 15 = 255.
        byte = static_cast<std::uint8_t>(i % 2 == 0 ? v * 16 : byte + v);
    }
    return Color32{bytes[0], bytes[1], bytes[2], bytes[3]};
}

std::optional<float> TextNumber(std::u32string_view v) {
    // Strips one pair of matching quotes, so "2" in quotes and a bare 2 read the same.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    std::string ascii;
    for (char32_t c : v) {
        // Checked before the narrowing cast, which could otherwise turn a foreign character into a
        // digit: U+0131 would be cut down to 0x31, the character 1.
        if (c > 127) return std::nullopt;
        ascii.push_back(static_cast<char>(c));
    }
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // The number must use up the whole value, so 2px is refused, and so is an empty value.
    if (ec != std::errc() || end != ascii.data() + ascii.size()) return std::nullopt;
    return value;
}

// A recognised tag at `at`: its length in units; for a quad its size and width ratio.
struct TextTag {
    enum Kind { Color, EndColor, Quad } kind = Color;
    // Counts from '<' to '>' inclusive, so `<color=#ff0000>` has length 15.
    std::size_t length = 0;
    Color32 color{};
    float size = 0.0f;
    float width = 1.0f;
};

// Returns nothing for whatever it cannot read in full; the caller then shows the '<' as an
// ordinary character and goes on with the next unit.
std::optional<TextTag> TextReadTag(std::u32string_view units, std::size_t at, bool inColor) {
    const std::size_t close = units.find(U'>', at);
    if (close == std::u32string_view::npos) return std::nullopt;
    const std::u32string_view body = units.substr(at + 1, close - at - 1);
    TextTag tag;
    tag.length = close - at + 1;
    if (body == U"/color") {
        // A closing tag with no open colour is plain text. This also ensures that the caller never
        // pops an empty colour stack.
        if (!inColor) return std::nullopt;
        tag.kind = TextTag::EndColor;
        return tag;
    }
    if (body.starts_with(U"color=#")) {
        const auto color = TextHexColor(body.substr(7));
        if (!color) return std::nullopt;
        tag.kind = TextTag::Color;
        tag.color = *color;
        return tag;
    }
    if (body.starts_with(U"quad ") || body.starts_with(U"quad/") || body == U"quad") {
        tag.kind = TextTag::Quad;
        std::u32string_view rest = body.substr(4);
        // The closing slash goes before the split into attributes, otherwise the 2/ in `width=2/`
        // would not parse as a number.
        if (rest.ends_with(U"/")) rest.remove_suffix(1);
        std::size_t p = 0;
        while (p < rest.size()) {
            while (p < rest.size() && rest[p] == U' ')
                ++p;
            std::size_t q = p;
            while (q < rest.size() && rest[q] != U' ')
                ++q;
            const std::u32string_view attr = rest.substr(p, q - p);
            p = q;
            const std::size_t eq = attr.find(U'=');
            // Trailing spaces leave an empty piece at the end, which is not an error, whereas a
            // piece without '=' rejects the whole tag.
            if (attr.empty()) continue;
            if (eq == std::u32string_view::npos) return std::nullopt;
            const auto value = TextNumber(attr.substr(eq + 1));
            if (!value) return std::nullopt;
            // Other attribute names are ignored, but their values have already had to parse as
            // numbers. Without a size the quad keeps size 0 and takes no room.
            if (attr.substr(0, eq) == U"size")
                tag.size = *value;
            else if (attr.substr(0, eq) == U"width")
                tag.width = *value;
        }
        return tag;
    }
    return std::nullopt;
}

// Sizes here are in pixels. lineStarts indexes into units and has one entry for each entry of
// lineWidths; even an empty text has one line.
struct TextLayout {
    std::vector<TextUnit> units;
    std::vector<std::size_t> lineStarts;
    std::vector<float> lineWidths;
    float size = 0.0f;
    float maxWidth = 0.0f;
    float height = 0.0f;
};

TextLayout TextLay(std::string_view text, const TextGenerationSettings& settings, bool wrap) {
    TextLayout layout;
    const float scale = settings.scaleFactor > 0.0f ? settings.scaleFactor : 1.0f;
    layout.size = static_cast<float>(settings.fontSize) * scale;
    const std::u32string units = TextToUnits(DecodeUtf8(text));
    const Color32 base = Color32::FromColor(settings.color);
    // A stack, so a nested colour returns to the enclosing one when it closes, and to the base
    // colour when the stack is empty.
    std::vector<Color32> colors;
    layout.units.reserve(units.size());
    for (std::size_t i = 0; i < units.size();) {
        const char32_t ch = units[i];
        const Color32 current = colors.empty() ? base : colors.back();
        if (settings.richText && ch == U'<') {
            if (const auto tag = TextReadTag(units, i, !colors.empty())) {
                // The tag's characters stay in the list as empty units, so unit i of the text
                // still owns the vertices from 4 * i on.
                for (std::size_t k = 0; k < tag->length; ++k)
                    layout.units.push_back({units[i + k], TextUnitKind::Empty, 0.0f, 0.0f, current});
                if (tag->kind == TextTag::Color) colors.push_back(tag->color);
                if (tag->kind == TextTag::EndColor) colors.pop_back();
                if (tag->kind == TextTag::Quad) {
                    // The '<' unit stands for the whole quad. With size 20, width 2 and scale 1.5
                    // it is 30 high and 60 wide.
                    TextUnit& first = layout.units[layout.units.size() - tag->length];
                    first.kind = TextUnitKind::QuadTag;
                    first.quadSize = tag->size * scale;
                    first.advance = tag->size * tag->width * scale;
                }
                i += tag->length;
                continue;
            }
        }
        TextUnit unit{ch, TextUnitKind::Glyph, 0.0f, 0.0f, current};
        if (ch == U'\n') {
            unit.kind = TextUnitKind::LineFeed;
        } else if (ch >= 0xDC00 && ch <= 0xDFFF) {
            unit.kind = TextUnitKind::Empty;
        } else if (ch == U'\r') {
            unit.kind = TextUnitKind::Empty;
        } else {
            // A high surrogate stands for its whole character: full width.
            const char32_t shown = ch >= 0xD800 && ch <= 0xDBFF ? char32_t{0x10000} : ch;
            unit.advance = Font::Advance(shown, layout.size);
            if (ch == U' ' || ch == U'\t') unit.kind = TextUnitKind::Space;
        }
        layout.units.push_back(unit);
        ++i;
    }

    const float width = settings.generationExtents.x * scale;
    // The preferred width passes wrap as false; a box without width does not wrap either, as every
    // character would need its own line.
    const bool wraps = wrap && settings.horizontalOverflow == HorizontalWrapMode::Wrap && width > 0.0f;
    layout.lineStarts.push_back(0);
    float x = 0.0f;
    std::size_t lineStart = 0;
    std::size_t lastBreak = 0;  // a new line may start at this unit (0: none yet)
    // Closes the current line and opens one at `next`. The old break position belongs to the
    // finished line, so it is forgotten.
    auto endLine = [&](std::size_t next, float lineWidth) {
        layout.lineWidths.push_back(lineWidth);
        layout.lineStarts.push_back(next);
        lineStart = next;
        lastBreak = 0;
    };
    for (std::size_t i = 0; i < layout.units.size(); ++i) {
        const TextUnit& u = layout.units[i];
        if (u.kind == TextUnitKind::LineFeed) {
            // The line feed stays on the line it ends, so a text that ends in one gets an empty
            // last line.
            endLine(i + 1, x);
            x = 0.0f;
            continue;
        }
        const bool full =
            u.kind == TextUnitKind::Glyph && (Font::IsFullWidth(u.ch) || (u.ch >= 0xD800 && u.ch <= 0xDBFF));
        // Spaces may hang over the edge and never start a line by wrapping. Requiring x above 0
        // keeps at least one visible unit on a line, even if it is wider than the box. The small
        // tolerance absorbs rounding when a line fits exactly.
        if (wraps && u.kind != TextUnitKind::Space && u.advance > 0.0f && x > 0.0f &&
            x + u.advance > width + 1e-4f) {
            std::size_t at = i;
            // A full-width character breaks right before itself. Others go back to the last break,
            // or split the word here if the line has none.
            if (!full && lastBreak > lineStart) at = lastBreak;
            float kept = 0.0f;
            // Width already added for units that move down. With width 50 and ten pixels per unit,
            // "aaa bbb" overflows at the second b with x = 50: the break is at unit 4, kept is 10,
            // the first line is 40 wide including its space, and the next starts with x = 10.
            for (std::size_t k = at; k < i; ++k)
                kept += layout.units[k].advance;
            endLine(at, x - kept);
            x = kept;
        }
        if (full && x > 0.0f) lastBreak = i;
        x += u.advance;
        // The break lies after the space, so the space stays on the earlier line and counts in its
        // width.
        if (u.kind == TextUnitKind::Space || full) lastBreak = i + 1;
    }
    layout.lineWidths.push_back(x);
    for (float w : layout.lineWidths)
        layout.maxWidth = std::max(layout.maxWidth, w);
    const float step = Font::LineHeight(layout.size) * settings.lineSpacing;
    // The first line counts in full and each further one adds a step: three lines of height 20 at
    // spacing 1.5 give 20 + 2 * 30 = 80.
    layout.height = Font::LineHeight(layout.size) + step * static_cast<float>(layout.lineWidths.size() - 1);
    return layout;
}

}  // namespace

bool TextGenerator::Populate(std::string_view text, const TextGenerationSettings& settings) {
    // Old results are cleared before the font check, so a false return leaves an empty generator
    // and not the previous text.
    m_verts.clear();
    m_lines.clear();
    m_characterCount = 0;
    m_rectExtents = Rect{};
    if (!settings.font) return false;
    const TextLayout layout = TextLay(text, settings, true);
    const float scale = settings.scaleFactor > 0.0f ? settings.scaleFactor : 1.0f;
    const Vector2 extents{settings.generationExtents.x * scale, settings.generationExtents.y * scale};
    // Positions are relative to the pivot, which is the origin: with pivot 0.5 and a width of 100
    // the left edge is at -50.
    const float left = -settings.pivot.x * extents.x;
    const float bottom = -settings.pivot.y * extents.y;
    const int anchor = static_cast<int>(settings.textAnchor);
    // The anchor's values run row by row, three to a row: LowerCenter is 7, so row 2 and column 1.
    const int row = anchor / 3;
    const int column = anchor % 3;
    float top = bottom + extents.y;
    if (row == 1) top = bottom + extents.y * 0.5f + layout.height * 0.5f;
    if (row == 2) top = bottom + layout.height;
    const float size = layout.size;
    const float lineHeight = Font::LineHeight(size);
    const float step = lineHeight * settings.lineSpacing;

    m_characterCount = static_cast<int>(layout.units.size());
    m_verts.reserve(layout.units.size() * 4);
    for (std::size_t line = 0; line < layout.lineWidths.size(); ++line) {
        const float lineTop = top - step * static_cast<float>(line);
        m_lines.push_back(UILineInfo{static_cast<int>(layout.lineStarts[line]), lineHeight, lineTop});
        const float lineWidth = layout.lineWidths[line];
        float x = left;
        if (column == 1) x = left + (extents.x - lineWidth) * 0.5f;
        if (column == 2) x = left + extents.x - lineWidth;
        const float baseline = lineTop - Font::Ascent(size);
        // The last line has no following start and runs to the end of the units.
        const std::size_t stop =
            line + 1 < layout.lineStarts.size() ? layout.lineStarts[line + 1] : layout.units.size();
        for (std::size_t i = layout.lineStarts[line]; i < stop; ++i) {
            const TextUnit& u = layout.units[i];
            UIVertex v;
            v.color = u.color;
            auto put = [&](float px, float py, Vector2 uv) {
                v.position = Vector3{px, py, 0.0f};
                v.uv0 = Vector4{uv.x, uv.y, 0.0f, 0.0f};
                m_verts.push_back(v);
            };
            if (u.kind == TextUnitKind::Glyph || u.kind == TextUnitKind::Space) {
                const char32_t shown = u.ch >= 0xD800 && u.ch <= 0xDBFF ? char32_t{0x10000} : u.ch;
                Vector2 bl;
                Vector2 tr;
                Font::GlyphUV(shown, bl, tr);
                // Glyph quads reach from a quarter of the size below the baseline to three
                // quarters above it; the underscore's top edge is below the baseline. Corners go
                // top left, top right, bottom right, bottom left, in both branches that draw
                // something.
                const float y0 = baseline - 0.25f * size;
                const float y1 = baseline + (shown == U'_' ? -0.125f : 0.75f) * size;
                put(x, y1, {bl.x, tr.y});
                put(x + u.advance, y1, tr);
                put(x + u.advance, y0, {tr.x, bl.y});
                put(x, y0, bl);
            } else if (u.kind == TextUnitKind::QuadTag) {
                // A quad tag stands on the baseline and spans the full 0 to 1 texture range, not a
                // glyph's part of the font texture.
                put(x, baseline + u.quadSize, {0.0f, 1.0f});
                put(x + u.advance, baseline + u.quadSize, {1.0f, 1.0f});
                put(x + u.advance, baseline, {1.0f, 0.0f});
                put(x, baseline, {0.0f, 0.0f});
            } else {
                for (int k = 0; k < 4; ++k)
                    put(x, baseline, {0.0f, 0.0f});
            }
            x += u.advance;
        }
    }
    float minX = 0.0f;
    float maxX = 0.0f;
    for (std::size_t i = 0; i < m_verts.size(); ++i) {
        // The first vertex sets both limits, since the text may lie wholly to one side of 0.
        // Without vertices both stay 0.
        const float px = m_verts[i].position.x;
        if (i == 0 || px < minX) minX = px;
        if (i == 0 || px > maxX) maxX = px;
    }
    m_rectExtents = Rect{minX, top - layout.height, maxX - minX, layout.height};
    return true;
}

float TextGenerator::GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings) {
    if (!settings.font) return 0.0f;
    // Line feeds still separate lines here, so the result is the widest of them, in pixels.
    return TextLay(text, settings, false).maxWidth;
}

float TextGenerator::GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings) {
    if (!settings.font) return 0.0f;
    return TextLay(text, settings, true).height;
}

}  // namespace engine

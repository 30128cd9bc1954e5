#pragma once
// Lays out a text in the built-in font's fixed metrics (platform/ui/font.h) and makes its glyph
// quads. The text is read as UTF-16 code units, as the engine's texts are, and every unit gets
// exactly four vertices (top left, top right, bottom right, bottom left), so a unit's quad is
// vertices 4i to 4i + 3:
//   - a printable character: its glyph box at the pen, then the pen moves by its advance;
//   - a line feed, the second unit of a surrogate pair and every unit of rich-text markup: a
//     quad of zero size at the pen;
//   - a <quad size=S width=W /> tag (rich text): its first unit ('<') a placeholder quad S high
//     and S x W wide standing on the baseline, UVs (0, 0) to (1, 1); the pen moves by S x W.
// Rich text knows <color=#RRGGBB> and <color=#RRGGBBAA> ... </color> (nested; the colour of the
// vertices inside) and the quad tag; anything else is shown as typed.
// Lines break at line feeds and, when wrapping is on and the width is positive, before the
// character that would cross the width: after the line's last space or next to a full-width
// character when there is one, else right there (spaces never start a break). Lines are never
// dropped: a text taller than its box overflows it.
// Sizes and extents are in canvas units; the output is in pixels (times the scale factor).

#include <memory>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/ui/font.h"
#include "platform/ui/text_anchor.h"
#include "platform/ui/ui_vertex.h"

namespace engine {

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

struct TextGenerationSettings {
    std::shared_ptr<Font> font;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    int fontSize = 14;
    float lineSpacing = 1.0f;
    bool richText = true;
    float scaleFactor = 1.0f;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor textAnchor = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    Vector2 generationExtents{};
    Vector2 pivot{0.5f, 0.5f};
};

struct UILineInfo {
    int startCharIdx = 0;  // the line's first code unit
    float height = 0.0f;
    float topY = 0.0f;
};

class TextGenerator {
public:
    TextGenerator() = default;

    // Lays out `text` (UTF-8; a malformed byte reads as U+FFFD). False without a font.
    bool Populate(std::string_view text, const TextGenerationSettings& settings);
    float GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings);
    float GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings);

    const std::vector<UIVertex>& Verts() const { return m_verts; }
    int VertexCount() const { return static_cast<int>(m_verts.size()); }
    int CharacterCount() const { return m_characterCount; }
    int LineCount() const { return static_cast<int>(m_lines.size()); }
    const std::vector<UILineInfo>& Lines() const { return m_lines; }
    // The box of the laid-out text (pixels).
    Rect RectExtents() const { return m_rectExtents; }

private:
    std::vector<UIVertex> m_verts;
    std::vector<UILineInfo> m_lines;
    int m_characterCount = 0;
    Rect m_rectExtents{};
};

}  // namespace engine

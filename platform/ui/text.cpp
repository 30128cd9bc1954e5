/*
 * Turns a label's text and style into mesh quads and preferred sizes. The setters only store a
 * changed value and mark the mesh dirty. Layout happens later, when OnPopulateMesh or a preferred
 * size gathers the fields through GetGenerationSettings and passes them to a TextGenerator. The
 * generator answers in pixels, so each result is divided by PixelsPerUnit to return to canvas
 * units.
 */
#include "platform/ui/text.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/component_kind.h"
#include "platform/ui/rect_transform.h"

namespace engine {

namespace {

// Shared by the style setters: an equal value returns early, so setting the same style again does
// not cause a mesh rebuild.
template <class T>
void TextAssign(Text& text, T& field, T value) {
    if (field == value) return;
    field = std::move(value);
    text.SetVerticesDirty();
}

}  // namespace

void Text::SetText(std::string_view value) {
    if (m_text == value) return;
    // The copy is complete before m_text is replaced, so the view may point into m_text itself.
    // The hook runs last and sees the new text.
    m_text = std::string(value);
    SetVerticesDirty();
    OnTextChanged();
}

void Text::SetFont(std::shared_ptr<engine::Font> font) {
    TextAssign(*this, m_font, std::move(font));
}
void Text::SetFontSize(int size) {
    TextAssign(*this, m_fontSize, size);
}
void Text::SetFontStyle(engine::FontStyle style) {
    TextAssign(*this, m_fontStyle, style);
}
void Text::SetLineSpacing(float spacing) {
    TextAssign(*this, m_lineSpacing, spacing);
}
void Text::SetSupportRichText(bool richText) {
    TextAssign(*this, m_richText, richText);
}
void Text::SetAlignment(TextAnchor alignment) {
    TextAssign(*this, m_alignment, alignment);
}
void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    TextAssign(*this, m_horizontalOverflow, mode);
}
void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    TextAssign(*this, m_verticalOverflow, mode);
}

float Text::PixelsPerUnit() const {
    const Canvas* canvas = GetCanvas();
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
    TextGenerationSettings settings;
    settings.font = m_font;
    settings.color = GetColor();
    settings.fontSize = m_fontSize;
    settings.lineSpacing = m_lineSpacing;
    settings.richText = m_richText;
    settings.scaleFactor = PixelsPerUnit();
    settings.fontStyle = m_fontStyle;
    settings.textAnchor = m_alignment;
    settings.horizontalOverflow = m_horizontalOverflow;
    settings.verticalOverflow = m_verticalOverflow;
    // Extents stay in canvas units because the generator multiplies them by the scale factor
    // itself.
    settings.generationExtents = extents;
    const RectTransform* rect = ui_detail::FirstComponentAs<RectTransform>(GetGameObject());
    settings.pivot = rect ? rect->Pivot() : Vector2{0.5f, 0.5f};
    return settings;
}

float Text::PreferredWidth() const {
    return m_layoutGenerator.GetPreferredWidth(m_text, GetGenerationSettings(Vector2{})) / PixelsPerUnit();
}

float Text::PreferredHeight() const {
    // Wrapping uses the current rectangle, so the width has to be settled before the height is
    // asked for.
    const Rect rect = GetPixelAdjustedRect();
    return m_layoutGenerator.GetPreferredHeight(m_text, GetGenerationSettings(Vector2{rect.width, 0.0f})) /
           PixelsPerUnit();
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    if (!m_font) return;
    const Rect rect = GetPixelAdjustedRect();
    m_generator.Populate(m_text, GetGenerationSettings(Vector2{rect.width, rect.height}));
    const std::vector<UIVertex>& verts = m_generator.Verts();
    if (verts.empty()) return;
    const float unitsPerPixel = 1.0f / PixelsPerUnit();
    const Vector2 first{verts[0].position.x * unitsPerPixel, verts[0].position.y * unitsPerPixel};
    // Only the first vertex is snapped and the whole text moves by the same offset, which keeps
    // the spacing between characters.
    const Vector2 snapped = PixelAdjustPoint(first);
    const Vector3 offset{snapped.x - first.x, snapped.y - first.y, 0.0f};
    UIVertex quad[4];
    for (std::size_t i = 0; i < verts.size(); ++i) {
        UIVertex& v = quad[i & 3];
        v = verts[i];
        v.position = v.position * unitsPerPixel + offset;
        // Populate emits four vertices per unit, so the count is a multiple of 4 and no partial
        // quad is left over.
        if ((i & 3) == 3) vh.AddUIVertexQuad(std::span<const UIVertex, 4>(quad, 4));
    }
}

}  // namespace engine

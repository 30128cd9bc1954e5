#pragma once
// A UI text label: the text it shows, laid out by the text generator in its font (the built-in
// one by default) within its rectangle. Its mesh is one quad of four vertices per UTF-16 unit of
// the text (platform/ui/text_generator.h) in canvas units. As a layout element it asks for the
// size of its text: unwrapped width, height wrapped at its own width.

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/ui/font.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/text_generator.h"

namespace engine {

class Text : public Graphic, public ILayoutElement {
public:
    Text() = default;

    const std::string& text() const { return m_text; }
    // Another text marks the mesh dirty and tells OnTextChanged.
    void SetText(std::string_view value);

    const std::shared_ptr<engine::Font>& Font() const { return m_font; }
    void SetFont(std::shared_ptr<engine::Font> font);
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int size);
    engine::FontStyle FontStyle() const { return m_fontStyle; }
    void SetFontStyle(engine::FontStyle style);
    float LineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float spacing);
    bool SupportRichText() const { return m_richText; }
    void SetSupportRichText(bool richText);
    TextAnchor Alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor alignment);
    HorizontalWrapMode HorizontalOverflow() const { return m_horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode VerticalOverflow() const { return m_verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode);

    // The canvas's scale factor (1 outside a canvas): generator pixels per canvas unit.
    float PixelsPerUnit() const;
    // The label's settings for a box of `extents` (canvas units).
    TextGenerationSettings GetGenerationSettings(Vector2 extents) const;
    TextGenerator& CachedTextGenerator() const { return m_generator; }
    TextGenerator& CachedTextGeneratorForLayout() const { return m_layoutGenerator; }
    std::shared_ptr<Texture2D> MainTexture() const override { return nullptr; }

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return 0.0f; }
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1.0f; }
    float MinHeight() const override { return 0.0f; }
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1.0f; }
    int LayoutPriority() const override { return 0; }

protected:
    // After SetText stored a new text (labels that derive the laid-out text from it).
    virtual void OnTextChanged() {}
    // Lays the text out in the rectangle and takes the generator's quads, scaled to canvas
    // units and shifted by the pixel snap of the first vertex.
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    std::string m_text;
    std::shared_ptr<engine::Font> m_font = engine::Font::BuiltIn();
    int m_fontSize = 14;
    engine::FontStyle m_fontStyle = engine::FontStyle::Normal;
    float m_lineSpacing = 1.0f;
    bool m_richText = true;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode m_horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_verticalOverflow = VerticalWrapMode::Truncate;
    mutable TextGenerator m_generator;
    mutable TextGenerator m_layoutGenerator;
};

}  // namespace engine

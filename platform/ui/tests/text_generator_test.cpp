// The text stand-in: the built-in font's fixed metrics, the generator's quads (four vertices a
// UTF-16 unit, markup included), rich-text colours and quads, wrapping, preferred sizes, and the
// label's mesh and layout sizes on a scaled canvas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/testing/lifecycle_tracer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/font.h"
#include "platform/ui/layout_utility.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_generator.h"

namespace engine::testing {
namespace {

// Font 10, a 100 x 50 box hanging from its top-left corner at the origin.
TextGenerationSettings Settings10(float width = 100.0f) {
    TextGenerationSettings s;
    s.font = Font::BuiltIn();
    s.fontSize = 10;
    s.generationExtents = Vector2{width, 50.0f};
    // With the pivot at the top left, x grows from 0 to the right and every y inside the box is
    // negative.
    s.pivot = Vector2{0.0f, 1.0f};
    return s;
}

// Unit i's quad: its top-left and bottom-right corners.
struct QuadBox {
    // The y axis points up, so top is the larger number of the two.
    float left, top, right, bottom;
};
// A quad's four vertices run from the top left clockwise, so the first and the third are opposite
// corners. The unit must be below the character count, as nothing here checks the index.
QuadBox Box(const TextGenerator& g, int unit) {
    const auto& v = g.Verts();
    const auto i = static_cast<std::size_t>(unit) * 4;
    return {v[i].position.x, v[i].position.y, v[i + 2].position.x, v[i + 2].position.y};
}
void ExpectBox(const TextGenerator& g, int unit, QuadBox want) {
    const QuadBox got = Box(g, unit);
    EXPECT_FLOAT_EQ(got.left, want.left) << "unit " << unit;
    EXPECT_FLOAT_EQ(got.top, want.top) << "unit " << unit;
    EXPECT_FLOAT_EQ(got.right, want.right) << "unit " << unit;
    EXPECT_FLOAT_EQ(got.bottom, want.bottom) << "unit " << unit;
}

TEST(BuiltInFontTest, FixedAdvancesLineHeightAndGridUvs) {
    CharacterInfo info;
    const Font& font = *Font::BuiltIn();
    EXPECT_EQ(font.Name(), "Arial");
    // A size of 0 yields no character info.
    EXPECT_FALSE(font.GetCharacterInfo(U'a', info, 0));
    // Advances are fixed shares of the font size. At 20 they are 0.3 for i and the space, 0.6 for
    // a, 0.8 for W and the whole size for the full-width characters. The field is char32_t because
    // the emoji does not fit in one UTF-16 unit.
    const struct {
        char32_t ch;
        float advance;
    } cases[] = {{U'i', 6.0f}, {U' ', 6.0f}, {U'a', 12.0f}, {U'W', 16.0f}, {U'中', 20.0f}, {U'😀', 20.0f}};
    for (const auto& c : cases) {
        ASSERT_TRUE(font.GetCharacterInfo(c.ch, info, 20));
        EXPECT_FLOAT_EQ(info.advance, c.advance) << static_cast<unsigned>(c.ch);
    }
    EXPECT_FLOAT_EQ(Font::LineHeight(20.0f), 25.0f);
    // The grid has 16 columns and 16 rows counted from the top, while v grows upwards. Column 8
    // starts at 8 / 16 = 0.5, and row 4 spans from 1 - 5 / 16 = 0.6875 to 1 - 4 / 16 = 0.75.
    ASSERT_TRUE(font.GetCharacterInfo(U'H', info, 20));  // 72: column 8, row 4
    EXPECT_EQ(info.uvBottomLeft, (Vector2{0.5f, 0.6875f}));
    EXPECT_EQ(info.uvTopRight, (Vector2{0.5625f, 0.75f}));
    EXPECT_FLOAT_EQ(info.maxY, 15.0f);
    ASSERT_TRUE(font.GetCharacterInfo(U'_', info, 27));  // 95: column 15, row 5
    // The average of the corners is the centre of the cell: 15.5 / 16 across and 1 - 5.5 / 16 up.
    const Vector2 mid = (info.uvBottomLeft + info.uvBottomRight + info.uvTopRight + info.uvTopLeft) / 4.0f;
    EXPECT_FLOAT_EQ(mid.x, 0.96875f);
    EXPECT_FLOAT_EQ(mid.y, 0.65625f);
    EXPECT_FLOAT_EQ(info.maxY - info.minY, 27.0f / 8.0f);
    ASSERT_TRUE(font.GetCharacterInfo(U'中', info, 20));     // beyond Latin-1: cell 127
    EXPECT_EQ(info.uvTopLeft, (Vector2{0.9375f, 0.5625f}));  // column 15, row 7
}

TEST(TextGeneratorTest, GlyphQuadsStandOnTheBaselineWithTheirCellUvs) {
    TextGenerator g;
    ASSERT_TRUE(g.Populate("Hi i", Settings10()));
    // Four units of four vertices. The assertion stops the test before the checks below index the
    // list.
    ASSERT_EQ(g.VertexCount(), 16);
    EXPECT_EQ(g.CharacterCount(), 4);
    EXPECT_EQ(g.LineCount(), 1);
    // Baseline 10 below the top: boxes from 2.5 below the top to 12.5 below it.
    ExpectBox(g, 0, {0, -2.5f, 6, -12.5f});
    ExpectBox(g, 1, {6, -2.5f, 9, -12.5f});
    ExpectBox(g, 2, {9, -2.5f, 12, -12.5f});
    ExpectBox(g, 3, {12, -2.5f, 15, -12.5f});
    const auto& v = g.Verts();
    EXPECT_EQ(v[0].uv0, (Vector4{0.5f, 0.75f, 0, 0}));  // top left of H's cell
    EXPECT_EQ(v[2].uv0, (Vector4{0.5625f, 0.6875f, 0, 0}));
    EXPECT_EQ(v[0].color, (Color32{255, 255, 255, 255}));

    TextGenerationSettings centred = Settings10();
    centred.textAnchor = TextAnchor::MiddleCenter;
    ASSERT_TRUE(g.Populate("Hi i", centred));
    // Left is (100 - 15) / 2 = 42.5. The line starts (50 - 12.5) / 2 = 18.75 below the top, and
    // the glyph box 2.5 below that, at -21.25.
    ExpectBox(g, 0, {42.5f, -21.25f, 48.5f, -31.25f});  // line 15 wide, 12.5 high in 100 x 50

    centred.font = nullptr;
    // A failed call must also drop the vertices of the previous text, or the old mesh would still
    // be shown.
    EXPECT_FALSE(g.Populate("Hi", centred));
    EXPECT_EQ(g.VertexCount(), 0);
}

TEST(TextGeneratorTest, MarkupUnitsAreZeroQuadsAndColourTheirSpan) {
    TextGenerator g;
    const std::string text = "<color=#ff000080>ab</color>c";
    ASSERT_TRUE(g.Populate(text, Settings10()));
    ASSERT_EQ(g.CharacterCount(), 28);
    ASSERT_EQ(g.VertexCount(), 4 * 28);
    // The opening tag is units 0 to 16, the closing one 19 to 26. Their quads shrink to a point on
    // the baseline at the current x: 0 before the two letters and 12 after them.
    for (int unit : {0, 16, 19, 26})
        ExpectBox(g, unit, {unit < 19 ? 0.0f : 12.0f, -10, unit < 19 ? 0.0f : 12.0f, -10});
    ExpectBox(g, 17, {0, -2.5f, 6, -12.5f});
    ExpectBox(g, 18, {6, -2.5f, 12, -12.5f});
    ExpectBox(g, 27, {12, -2.5f, 18, -12.5f});
    EXPECT_EQ(g.Verts()[17 * 4].color, (Color32{255, 0, 0, 128}));
    EXPECT_EQ(g.Verts()[27 * 4].color, (Color32{255, 255, 255, 255}));

    // Not markup: shown as typed, every unit a glyph.
    for (const char* plain : {"<b>x</b>", "</color>", "<color=#12345>", "<color=red>x"}) {
        ASSERT_TRUE(g.Populate(plain, Settings10()));
        EXPECT_GT(Box(g, 0).right, Box(g, 0).left) << plain;
    }
    TextGenerationSettings off = Settings10();
    off.richText = false;
    ASSERT_TRUE(g.Populate(text, off));
    EXPECT_GT(Box(g, 0).right, 0.0f);
}

TEST(TextGeneratorTest, QuadTagPlaceholderSitsOnItsFirstUnit) {
    TextGenerator g;
    const std::string text = "x<quad size=20 width=1.5 />y";
    ASSERT_TRUE(g.Populate(text, Settings10()));
    ASSERT_EQ(g.CharacterCount(), static_cast<int>(text.size()));
    // The size comes from the tag and not from the font: 20 high and 20 x 1.5 = 30 wide, starting
    // after the 6 of the x. It rises to 10, above the top of the box.
    ExpectBox(g, 1, {6, 10, 36, -10});  // 20 high on the baseline, 30 wide
    const auto& v = g.Verts();
    // The placeholder's uvs cover the full 0 to 1 range instead of a cell of the font's grid.
    EXPECT_EQ(v[4].uv0, (Vector4{0, 1, 0, 0}));
    EXPECT_EQ(v[5].uv0, (Vector4{1, 1, 0, 0}));
    EXPECT_EQ(v[6].uv0, (Vector4{1, 0, 0, 0}));
    EXPECT_EQ(v[7].uv0, (Vector4{0, 0, 0, 0}));
    // The rest of the tag collapses to a point at the placeholder's right end, where the y then
    // begins.
    ExpectBox(g, 2, {36, -10, 36, -10});
    ExpectBox(g, static_cast<int>(text.size()) - 1, {36, -2.5f, 42, -12.5f});
}

TEST(TextGeneratorTest, LinesBreakAtSpacesFullWidthCharactersOrInsideLongWords) {
    // At size 10 a letter here is 6 wide, a space 3 and a full-width character 10. "aaa bbb" is 39
    // wide, so it breaks at 30 and fits in 50; in 20 only three letters fit. Starts are counted in
    // UTF-16 units, not bytes, so the third Chinese character is unit 2.
    const struct {
        const char* text;
        float width;
        std::vector<int> starts;  // first unit of each line
    } cases[] = {
        {"aaa bbb", 30.0f, {0, 4}},       // the space stays at the end of the first line
        {"aaa bbb", 50.0f, {0}},          // fits
        {"aaaaaa", 20.0f, {0, 3}},        // a word longer than the line is cut
        {"你好吗", 25.0f, {0, 2}},        // full-width characters break anywhere
        {"ab\ncd\n", 100.0f, {0, 3, 6}},  // line feeds; the last one opens an empty line
        {"aaa     bbb", 30.0f, {0, 8}},   // spaces never start a break
    };
    for (const auto& c : cases) {
        TextGenerator g;
        ASSERT_TRUE(g.Populate(c.text, Settings10(c.width)));
        std::vector<int> starts;
        for (const UILineInfo& line : g.Lines())
            starts.push_back(line.startCharIdx);
        EXPECT_EQ(starts, c.starts) << c.text;
    }
    TextGenerator g;
    ASSERT_TRUE(g.Populate("aaa bbb", Settings10(30.0f)));
    ExpectBox(g, 4, {0, -15, 6, -25});  // second line: 12.5 lower
    TextGenerationSettings overflow = Settings10(30.0f);
    // The same text and width, but without wrapping the 39 wide line simply runs past the box.
    overflow.horizontalOverflow = HorizontalWrapMode::Overflow;
    ASSERT_TRUE(g.Populate("aaa bbb", overflow));
    EXPECT_EQ(g.LineCount(), 1);
}

TEST(TextGeneratorTest, SurrogatePairsAndBadBytesKeepFourVerticesAUnit) {
    TextGenerator g;
    ASSERT_TRUE(g.Populate("😀a", Settings10()));
    ASSERT_EQ(g.CharacterCount(), 3);
    // The first half of the surrogate pair carries the whole glyph and the second a point at its
    // right end, so unit indices still match the UTF-16 text.
    ExpectBox(g, 0, {0, -2.5f, 10, -12.5f});
    ExpectBox(g, 1, {10, -10, 10, -10});
    ExpectBox(g, 2, {10, -2.5f, 16, -12.5f});
    // The last two bytes begin a three-byte sequence that never ends, and each still counts as a
    // unit of its own: 1 + 1 + 2 = 4.
    ASSERT_TRUE(g.Populate("a\xff\xe4\xb8", Settings10()));
    EXPECT_EQ(g.CharacterCount(), 4);  // each bad byte one U+FFFD
    // Empty text is a success with no vertices, unlike a missing font.
    ASSERT_TRUE(g.Populate("", Settings10()));
    EXPECT_EQ(g.VertexCount(), 0);
}

TEST(TextGeneratorTest, PreferredSizes) {
    TextGenerator g;
    // An extent of 0 must not wrap the text: the width is that of the longest line, 3 x 6 = 18,
    // and the height that of two lines of 12.5.
    TextGenerationSettings s = Settings10(0.0f);
    EXPECT_FLOAT_EQ(g.GetPreferredWidth("ab\ncde", s), 18.0f);
    EXPECT_FLOAT_EQ(g.GetPreferredHeight("ab\ncde", s), 25.0f);
    EXPECT_FLOAT_EQ(g.GetPreferredWidth("<color=#ff0000>ab</color>", s), 12.0f);
    s.lineSpacing = 2.0f;
    // Spacing stretches the step between lines but not the whole block: 12.5 for one line plus a
    // step of 25.
    EXPECT_FLOAT_EQ(g.GetPreferredHeight("ab\ncde", s), 37.5f);
    // Starting from fresh settings also puts the line spacing back. Eight letters split into 3, 3
    // and 2.
    s = Settings10(20.0f);  // wrapped at 20: three lines
    EXPECT_FLOAT_EQ(g.GetPreferredHeight("aaaaaaaa", s), 37.5f);
    s.scaleFactor = 2.0f;  // pixels: twice the size
    EXPECT_FLOAT_EQ(g.GetPreferredWidth("ab", s), 24.0f);
}

class TextLabelTest : public PlayerTest {
protected:
    // The resolution is static state, so it is set for each test and reset afterwards.
    void SetUp() override { Screen::SetResolution(1080, 1920); }
    void TearDown() override { Screen::Reset(); }
};

TEST_F(TextLabelTest, MeshAndLayoutSizesAreInCanvasUnitsOnAScaledCanvas) {
    GameObject* root = GameObject::Create("Canvas");
    RectTransform::GetOrAdd(root);
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->SetScaleFactor(2.0f);
    GameObject* go = GameObject::Create("Label");
    go->GetTransform()->SetParent(root->GetTransform(), false);
    RectTransform* rect = RectTransform::GetOrAdd(go);
    rect->SetSizeDelta({100, 50});
    rect->SetPivot({0, 1});
    Text* text = go->AddComponent<Text>();
    text->SetFontSize(10);
    text->SetText("Hi i");
    EXPECT_FLOAT_EQ(text->PixelsPerUnit(), 2.0f);
    // Setting the text only marks the label; the generator runs when the mesh is asked for.
    EXPECT_EQ(text->CachedTextGenerator().VertexCount(), 0);  // nothing laid out until built

    const VertexHelper& mesh = text->Mesh();
    ASSERT_EQ(mesh.CurrentVertCount(), 16);
    // Two triangles a quad: 4 x 6 indices.
    EXPECT_EQ(mesh.CurrentIndexCount(), 24);
    EXPECT_EQ(mesh.Vertices()[0].position, (Vector3{0, -2.5f, 0}));
    EXPECT_EQ(mesh.Vertices()[6].position, (Vector3{9, -12.5f, 0}));
    // The generator works in pixels and the mesh in canvas units, so the same vertex, the bottom
    // right of the i, is twice as far out here: (18, -25) against (9, -12.5).
    EXPECT_EQ(text->CachedTextGenerator().Verts()[6].position, (Vector3{18, -25, 0}));  // pixels

    EXPECT_FLOAT_EQ(text->PreferredWidth(), 15.0f);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rect), 15.0f);
    text->SetText("aaaaaaaaaaaaaaaaaaaa");  // 120 wide: two lines in 100
    EXPECT_FLOAT_EQ(text->PreferredHeight(), 25.0f);
    // Asking for the preferred height measures the new text without rebuilding the mesh, which
    // stays dirty until Mesh() is called and then holds 20 x 4 vertices.
    EXPECT_TRUE(text->VerticesDirty());
    EXPECT_EQ(text->Mesh().CurrentVertCount(), 80);
}

}  // namespace
}  // namespace engine::testing

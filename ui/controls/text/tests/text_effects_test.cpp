// Text effects: letter and line spacing on laid-out glyphs, the shader outline's grown quads and
// vertex channels, its shader check, and the grey mode of labels and outlines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/shader.h"
#include "platform/testing/lifecycle_tracer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "ui/controls/text/text_effects.h"
#include "util/ui_widget.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using engine::Vector4;

// Builds labels with text effects attached and reads the finished mesh back as a stream of
// triangles. Spacing and outline change the vertices the label has laid out, so the expected
// values start from the plain layout: at font 20 a glyph is 12 wide and 20 high, and lines are 25
// apart. The outline's material arrives in Start, so those tests run a frame first. The grey tests
// check that the shown colour and the remembered one stay separate, in the label and its outline.
class TextEffectsTest : public engine::testing::PlayerTest {
protected:
    // A label of font 20 in a width x 100 box hanging from its top-left corner at the origin.
    template <class Label = engine::Text>
    Label* MakeLabel(const std::string& text, float width = 400.0f, engine::Transform* parent = nullptr) {
        GameObject* go = GameObject::Create("Label");
        if (parent) go->GetTransform()->SetParent(parent, false);
        engine::RectTransform* rect = engine::RectTransform::GetOrAdd(go);
        rect->SetSizeDelta({width, 100});
        // The pivot puts the top edge at y 0, so glyphs have negative y; the first line's glyphs
        // start at -5.
        rect->SetPivot({0, 1});
        Label* label = go->AddComponent<Label>();
        label->SetFontSize(20);
        label->SetText(text);
        return label;
    }
    // Each glyph's smallest x and largest y in a triangle stream.
    static std::vector<std::pair<float, float>> Glyphs(const engine::VertexHelper& vh) {
        std::vector<engine::UIVertex> stream;
        vh.GetUIVertexStream(stream);
        std::vector<std::pair<float, float>> out;
        // Six vertices, two triangles, make one glyph. Taking the smallest x and largest y over
        // the six makes the result independent of the corner order.
        for (std::size_t g = 0; g + 6 <= stream.size(); g += 6) {
            float x = stream[g].position.x;
            float y = stream[g].position.y;
            for (std::size_t k = g; k < g + 6; ++k) {
                x = std::min(x, stream[k].position.x);
                y = std::max(y, stream[k].position.y);
            }
            out.emplace_back(x, y);
        }
        return out;
    }
};

TEST_F(TextEffectsTest, SpacingMovesLettersAlongALineAndLinesDown) {
    engine::Text* line = MakeLabel("abc");  // glyphs 12 wide
    TextSpacing* spacing = line->GetGameObject()->AddComponent<TextSpacing>();
    spacing->spacing_x = 5.0f;
    // spacing_x is a plain field, so setting it does not tell the label; the mesh has to be marked
    // dirty for the change to show.
    line->SetVerticesDirty();
    const auto moved = Glyphs(line->Mesh());
    ASSERT_EQ(moved.size(), 3u);
    EXPECT_FLOAT_EQ(moved[0].first, 0.0f);
    EXPECT_FLOAT_EQ(moved[1].first, 17.0f);
    EXPECT_FLOAT_EQ(moved[2].first, 34.0f);

    engine::Text* wrapped = MakeLabel("aaaa aaaa aaaa", 60.0f);  // one word a line
    TextSpacing* down = wrapped->GetGameObject()->AddComponent<TextSpacing>();
    down->spacing_y = 8.0f;
    wrapped->SetVerticesDirty();
    const auto rows = Glyphs(wrapped->Mesh());
    // The 14 glyphs include the two spaces, which stay at the end of their lines, so g / 5 is the
    // line and g % 5 the place in it. The third line's top is -5 - 50 - 16 = -71.
    ASSERT_EQ(rows.size(), 14u);
    for (std::size_t g = 0; g < rows.size(); ++g) {
        const std::size_t lineNo = g / 5;
        EXPECT_FLOAT_EQ(rows[g].second,
                        -5.0f - 25.0f * static_cast<float>(lineNo) - 8.0f * static_cast<float>(lineNo))
            << g;
        EXPECT_FLOAT_EQ(rows[g].first, 12.0f * static_cast<float>(g % 5)) << g;
    }

    // The first letter of a line and the first line get no spacing, so a lone glyph stays where it
    // was.
    engine::Text* single = MakeLabel("a");
    TextSpacing* both = single->GetGameObject()->AddComponent<TextSpacing>();
    both->spacing_x = 5.0f;
    both->spacing_y = 5.0f;
    single->SetVerticesDirty();
    EXPECT_FLOAT_EQ(Glyphs(single->Mesh())[0].first, 0.0f);
    EXPECT_FLOAT_EQ(Glyphs(single->Mesh())[0].second, -5.0f);
}

TEST_F(TextEffectsTest, OutlineGrowsEveryQuadAndFillsTheChannelTable) {
    GameObject* root = GameObject::Create("Canvas");
    engine::RectTransform::GetOrAdd(root);
    // The outline needs a canvas above the label here, since the extra vertex channels are
    // switched on there.
    engine::Canvas* canvas = root->AddComponent<engine::Canvas>();
    engine::Text* label = MakeLabel("a", 400.0f, root->GetTransform());
    OutlineEx* outline = label->GetGameObject()->AddComponent<OutlineEx>();
    outline->OutlineWidth = 2;
    outline->OutlineColor = Color{0.25f, 0.5f, 0.75f, 1.0f};
    player.RunFrame();  // Start: the outline material
    ASSERT_TRUE(label->HasOwnMaterial());
    EXPECT_EQ(label->GetMaterial()->GetShader()->Name(), OutlineEx::kShaderName);

    std::vector<engine::UIVertex> stream;
    label->Mesh().GetUIVertexStream(stream);
    ASSERT_EQ(stream.size(), 6u);
    // 31 sets the five lowest bits, one each for uv1, uv2, uv3, normal and tangent, the channels
    // checked below.
    EXPECT_EQ(static_cast<int>(canvas->AdditionalShaderChannels()), 31);
    // 'a' (cell 1 of row 6) from (0, -5) to (12, -25): grown to (-2, -3) .. (14, -27), its UVs
    // extended by 2 of 12 units across and 2 of 20 down.
    const float du = 0.0625f / 12.0f * 2.0f;
    const float dv = 0.0625f / 20.0f * 2.0f;
    const struct {
        Vector3 position;
        float u, v;
    } corners[3] = {{{-2, -3, 0}, 0.0625f - du, 0.625f + dv},
                    {{14, -3, 0}, 0.125f + du, 0.625f + dv},
                    {{14, -27, 0}, 0.125f + du, 0.5625f - dv}};
    // The first triangle runs upper left, upper right, lower right. uv1 and uv2 hold the smallest
    // and largest UV of the glyph before growing, the same at each corner. The outline colour is
    // split, red and green in uv3, blue and alpha in the tangent's z and w, and the width is the
    // normal's z.
    for (int i = 0; i < 3; ++i) {
        const engine::UIVertex& v = stream[static_cast<std::size_t>(i)];
        EXPECT_EQ(v.position, corners[i].position) << i;
        EXPECT_FLOAT_EQ(v.uv0.x, corners[i].u) << i;
        EXPECT_FLOAT_EQ(v.uv0.y, corners[i].v) << i;
        EXPECT_EQ(v.uv1, (Vector4{0.0625f, 0.5625f, 0, 0})) << i;
        EXPECT_EQ(v.uv2, (Vector4{0.125f, 0.625f, 0, 0})) << i;
        EXPECT_EQ(v.uv3, (Vector4{0.25f, 0.5f, 0, 0})) << i;
        EXPECT_EQ(v.normal, (Vector3{0, 0, 2})) << i;
        EXPECT_EQ(v.tangent, (Vector4{0, 0, 0.75f, 1.0f})) << i;
        EXPECT_EQ(v.color, (engine::Color32{255, 255, 255, 255})) << i;
    }
    EXPECT_EQ(stream[4].position, (Vector3{-2, -27, 0}));  // second triangle: the lower left
}

TEST_F(TextEffectsTest, MissingOutlineShaderIsReportedAndTheMeshStillGrows) {
    // The missing mark is global to the shader name, so it is taken back below before the checks,
    // as is the log listener, which refers to a local vector.
    engine::Shader::SetMissing(OutlineEx::kShaderName, true);
    std::vector<std::string> errors;
    const auto id = engine::LogSink::AddListener(engine::Unowned([&errors](const engine::LogMessage& m) {
        if (m.level == engine::LogLevel::Error) errors.emplace_back(m.text);
    }));
    engine::Text* label = MakeLabel("a");
    OutlineEx* outline = label->GetGameObject()->AddComponent<OutlineEx>();
    outline->OutlineWidth = 1;
    player.RunFrame();
    engine::LogSink::RemoveListener(id);
    engine::Shader::SetMissing(OutlineEx::kShaderName, false);
    EXPECT_EQ(
        errors,
        (std::vector<std::string>{"未找到描边Shader未添加到Setting->Graphics中 --->>> Custom/UI/OutlineEx"}));
    EXPECT_FALSE(label->HasOwnMaterial());
    EXPECT_FLOAT_EQ(Glyphs(label->Mesh())[0].first, -1.0f);
}

TEST_F(TextEffectsTest, GreyOfColours) {
    // The weights are 0.299, 0.587 and 0.114. White comes out as 0.9 and black as 0.2, yet pure
    // blue stays at 0.114, so this is not a plain clamp between 0.2 and 0.9. Alpha passes through.
    const struct {
        Color in;
        float grey;
    } cases[] = {
        {{1, 1, 1, 0.5f}, 0.9f}, {{0, 0, 0, 1}, 0.2f}, {{1, 0, 0, 1}, 0.299f}, {{0, 0, 1, 1}, 0.114f}};
    for (const auto& c : cases) {
        const Color g = TextEx::Grey(c.in);
        EXPECT_FLOAT_EQ(g.r, c.grey);
        EXPECT_FLOAT_EQ(g.g, c.grey);
        EXPECT_FLOAT_EQ(g.b, c.grey);
        EXPECT_FLOAT_EQ(g.a, c.in.a);
    }
}

TEST_F(TextEffectsTest, GreyLabelRemembersTheColourSetMeanwhileAndGreysItsOutline) {
    TextEx* label = MakeLabel<TextEx>("a");
    OutlineEx* outline = label->GetGameObject()->AddComponent<OutlineEx>();
    outline->OutlineColor = Color{0, 0, 1, 1};
    label->SetColor(Color{1, 0, 0, 1});
    label->SetIsGrey(true);
    EXPECT_FLOAT_EQ(label->color().r, 0.299f);
    EXPECT_TRUE(outline->IsGrey());
    EXPECT_FLOAT_EQ(outline->OutlineColor.b, 0.114f);

    label->SetColor(Color{0, 1, 0, 1});  // shown grey, kept for later
    EXPECT_FLOAT_EQ(label->color().g, 0.587f);
    // A repeated call must not take the grey now shown as the colour to restore, or green would be
    // lost in the next step.
    label->SetIsGrey(true);  // no change
    label->SetIsGrey(false);
    EXPECT_TRUE(label->color().Equals(Color{0, 1, 0, 1}));
    EXPECT_TRUE(outline->OutlineColor.Equals(Color{0, 0, 1, 1}));
    EXPECT_FALSE(outline->IsGrey());
    label->SetColor(Color{0, 0, 1, 1});
    EXPECT_TRUE(label->color().Equals(Color{0, 0, 1, 1}));
}

// Callers that hold the label as a plain graphic (a widget, a colour tween) keep its grey mode.
TEST_F(TextEffectsTest, GreyLabelColouredThroughAWidgetShowsItsGreyAndKeepsTheColour) {
    TextEx* label = MakeLabel<TextEx>("a");
    UIWidget* widget = label->GetGameObject()->AddComponent<UIWidget>();
    const int key = widget->Bind(label);
    label->SetIsGrey(true);
    // The widget sets the colour knowing the label as a graphic, so TextEx must still get the call
    // to show 0.299 and keep the red for later.
    widget->SetColor(key, 1, 0, 0, 1);
    EXPECT_FLOAT_EQ(label->color().r, 0.299f);
    label->SetIsGrey(false);
    EXPECT_TRUE(label->color().Equals(Color{1, 0, 0, 1}));
}

}  // namespace

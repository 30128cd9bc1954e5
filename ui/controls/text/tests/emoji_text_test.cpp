// The chat label: the tag pattern against python3's re, tag parsing into rich-text markup, the
// emoji and link mesh (coded UVs, link boxes, underlines) and clicks on links.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/testing/lifecycle_tracer.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"
#include "ui/controls/text/emoji_asset.h"
#include "ui/controls/text/emoji_text.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::Vector4;

// Takes chat labels from typed text to markup, links, mesh and pointer clicks, and compares the
// tag matcher with python3's re over the same bytes. The emoji table is shared by the labels: the
// first one activated with an asset fills it, and later ones read it even without an asset, so it
// is emptied before and after each test. EmojiText's own SetText appends a line feed; tests that
// want markup without it call the engine::Text version. Mesh() is called before link boxes are
// read or clicks sent.
class EmojiTextTest : public engine::testing::PlayerTest {
protected:
    void SetUp() override { EmojiText::ResetEmojiData(); }
    void TearDown() override { EmojiText::ResetEmojiData(); }

    // A 400 x 100 label hanging from its top-left corner at the origin, font 30.
    EmojiText* MakeLabel(std::shared_ptr<EmojiAsset> asset, float width = 400.0f, int fontSize = 30) {
        GameObject* go = GameObject::Create("Chat");
        // The object stays inactive until its asset and font size are set, so the label wakes with
        // both in place and can fill the shared table.
        go->SetActive(false);
        engine::RectTransform* rect = engine::RectTransform::GetOrAdd(go);
        rect->SetSizeDelta({width, 100});
        rect->SetPivot({0, 1});
        EmojiText* label = go->AddComponent<EmojiText>();
        label->emojiAsset = std::move(asset);
        label->SetFontSize(fontSize);
        go->SetActive(true);
        return label;
    }
    static std::shared_ptr<EmojiAsset> Sheet() {
        // "smile" is listed twice so that the tests can tell which entry wins; the UV checks
        // expect the first, index 2 with 3 frames.
        return EmojiAsset::FromJson(R"({"spriteSheet": "emoji.png", "emojiSize": 32, "column": 8,
            "spriteInfoList": [{"name": "smile", "index": 2, "frameCount": 3},
                               {"name": "cry", "index": 5, "frameCount": 1},
                               {"name": "smile", "index": 9, "frameCount": 9}]})");
    }
};

TEST_F(EmojiTextTest, AssetFillsTheSharedTableOnceFirstNameWins) {
    ASSERT_NE(Sheet(), nullptr);
    EXPECT_EQ(EmojiText::EmojiData(), nullptr);
    MakeLabel(nullptr);
    EXPECT_EQ(EmojiText::EmojiData(), nullptr);  // a label without an asset makes no table
    MakeLabel(Sheet());
    ASSERT_NE(EmojiText::EmojiData(), nullptr);
    EXPECT_EQ(EmojiText::EmojiData()->size(), 2u);
    EXPECT_EQ(EmojiText::EmojiData()->at("smile").index, 2);
    auto other = std::make_shared<EmojiAsset>();
    other->spriteInfoList.emplace_back("wave", 1, 1);
    MakeLabel(other);  // later assets are ignored
    EXPECT_EQ(EmojiText::EmojiData()->count("wave"), 0u);

    // Bad input gives null, not a partly filled asset: a list at the top level, a string as the
    // column number, an entry with no name, an index too large for 32 bits.
    for (const char* bad : {"", "[1]", R"({"column": "8"})", R"({"spriteInfoList": [{"index": 1}]})",
                            R"({"spriteInfoList": [{"name": "a", "index": 99999999999}]})"})
        EXPECT_EQ(EmojiAsset::FromJson(bad), nullptr) << bad;
}

TEST_F(EmojiTextTest, TagsBecomeQuadsAndColourSpans) {
    // This label just fills the shared table; the one under test has no asset, so its tags can be
    // resolved through the table alone.
    MakeLabel(Sheet());
    EmojiText* label = MakeLabel(nullptr);
    // In a quad, size is the height and width is the ratio of width to height: [smile|40|60] gives
    // 60 / 40 = 1.50. Without numbers the font size 30 is used, one number makes a square, and
    // height 0 gives 0.00 instead of a division by zero. The third column ends with the last
    // recognised tag, so the "z" after [cry] is missing from it.
    const struct {
        const char* text;
        const char* output;
        const char* shown;
    } cases[] = {
        {"[smile]", "<quad size=30 width=1.00 />", "[smile]"},
        {"[smile|40]", "<quad size=40 width=1.00 />", "[smile]"},
        {"[smile|40|60]", "<quad size=40 width=1.50 />", "[smile]"},
        {"a[0x01#abc=Press]b", "a<color=#FFFFFFFF>Press</color>b", "a[Press]"},
        {"[0x01#ff0000#abc=Press]", "<color=#ff0000>Press</color>", "[Press]"},
        // Upper-case digits are no colour: "#FF0000#abc" is the address.
        {"[0x01#FF0000#abc=Press]", "<color=#FFFFFFFF>Press</color>", "[Press]"},
        {"[0x01=Press]", "[0x01=Press]", ""},  // no address: an unknown emoji, as typed
        {"x[wave]y[cry]z", "x[wave]y<quad size=30 width=1.00 />z", "x[wave]y[cry]"},
        {"[smile|0]", "<quad size=0 width=0.00 />", "[smile]"},
    };
    for (const auto& c : cases) {
        label->engine::Text::SetText(c.text);
        EXPECT_EQ(label->OutputText(), c.output) << c.text;
        EXPECT_EQ(label->OutShowMsg(), c.shown) << c.text;
    }

    label->engine::Text::SetText("a[0x01#abc=Press]b");
    ASSERT_EQ(label->Hrefs().size(), 1u);
    // Link indexes count mesh vertices, four for each markup character, tags included. "a" and the
    // 17 characters of the colour tag come first, so Press starts at 72; its last vertex,
    // inclusive, is 4 * 23 - 1 = 91.
    EXPECT_EQ(label->Hrefs()[0].startIndex, 4 * 18);  // after "a<color=#FFFFFFFF>"
    EXPECT_EQ(label->Hrefs()[0].endIndex, 4 * 23 - 1);
    EXPECT_EQ(label->Hrefs()[0].url, "abc");
    EXPECT_TRUE(label->Hrefs()[0].show);
    EXPECT_EQ(label->LinkKey(), "Press");
    EXPECT_EQ(label->BaskLink(), "[0x01#abc=Press]");

    label->engine::Text::SetText("[0x01#ff0000#abc=Press]");
    EXPECT_TRUE(label->Hrefs()[0].color.Equals(engine::Color{1, 0, 0, 1}));
    label->engine::Text::SetText("[0x01#FF0000#abc=Press]");
    EXPECT_EQ(label->Hrefs()[0].url, "FF0000#abc");
    // A link with no colour of its own takes the label's; 0.5 * 255 = 127.5 rounds up to 128,
    // written 80.
    label->SetColor(engine::Color{1.0f, 0.5f, 0.0f, 1.0f});
    label->engine::Text::SetText("[0x01#u=P]");
    EXPECT_EQ(label->OutputText(), "<color=#FF8000FF>P</color>");

    // An emoji with an address is a link too, but with show false. Its range is vertices 0 to 3,
    // the one quad that draws the emoji.
    label->engine::Text::SetText("[smile|40|60#room1]");
    ASSERT_EQ(label->Emojis().size(), 1u);
    EXPECT_EQ(label->Emojis().at(0).height, 40);
    EXPECT_EQ(label->Emojis().at(0).width, 60);
    ASSERT_EQ(label->Hrefs().size(), 1u);
    EXPECT_FALSE(label->Hrefs()[0].show);
    EXPECT_EQ(label->Hrefs()[0].endIndex, 3);
    EXPECT_EQ(label->Hrefs()[0].url, "room1");

    label->engine::Text::SetText("no tags here");  // keeps the last link key
    EXPECT_EQ(label->OutShowMsg(), "");
    EXPECT_EQ(label->LinkKey(), "smile");
    EXPECT_EQ(label->OutputText(), "no tags here");
}

TEST_F(EmojiTextTest, WithoutATableTagsStayAsTyped) {
    // Relies on the reset in SetUp: a table left by an earlier test would turn [smile] into a
    // quad.
    EmojiText* label = MakeLabel(nullptr);
    label->SetText("[smile]");
    EXPECT_EQ(label->OutputText(), "[smile]\n");
    EXPECT_EQ(label->text(), "[smile]\n");
}

TEST_F(EmojiTextTest, EmojiQuadsCarryTheirSheetCodeAndSitLower) {
    EmojiText* label = MakeLabel(Sheet());
    label->SetText("[smile]x");
    const engine::VertexHelper& mesh = label->Mesh();
    const std::size_t units = std::strlen("<quad size=30 width=1.00 />x");
    ASSERT_EQ(mesh.CurrentVertCount(), static_cast<int>(4 * units));  // the line feed's quad dropped
    const auto& v = mesh.Vertices();
    // 30 x 30 on the baseline (30 below the top), lowered by 3.
    EXPECT_EQ(v[0].position, (Vector3{0, -3, 0}));
    EXPECT_EQ(v[2].position, (Vector3{30, -33, 0}));
    // The UVs carry data, not texture positions: for index 2 and 3 frames, x is 2 * 10 plus 0 or 1
    // and y is 3 * 10 plus 0 or 1, the added part telling the corner.
    EXPECT_EQ(v[0].uv0, (Vector4{20, 31, 0, 0}));
    EXPECT_EQ(v[1].uv0, (Vector4{21, 31, 0, 0}));
    EXPECT_EQ(v[2].uv0, (Vector4{21, 30, 0, 0}));
    EXPECT_EQ(v[3].uv0, (Vector4{20, 30, 0, 0}));
    EXPECT_EQ(v[4].position, (Vector3{30, -30, 0}));                  // markup: not lowered
    EXPECT_EQ(v[4 * (units - 1)].position, (Vector3{30, -7.5f, 0}));  // "x"
}

TEST_F(EmojiTextTest, WrappedLinkGetsTwoBoxesTwoUnderlinesAndClicksFireItsAddress) {
    // At font 10 these letters are 6 wide. "xx" and "aaaa" take 36 and the space 3 more, so "bbbb"
    // would end at 63, past the width of 50, and wraps.
    EmojiText* label = MakeLabel(Sheet(), 50.0f, 10);
    label->SetText("xx[0x01#abc=aaaa bbbb]");
    std::vector<std::string> fired;
    label->OnHrefClick().AddListener(
        engine::Unowned([&fired](std::string url) { fired.push_back(std::move(url)); }));

    const engine::VertexHelper& mesh = label->Mesh();
    ASSERT_EQ(label->Hrefs().size(), 1u);
    const auto& boxes = label->Hrefs()[0].boxes;
    ASSERT_EQ(boxes.size(), 2u);
    // "aaaa " after "xx" on the first line (the space's quad included), "bbbb" on the second.
    EXPECT_EQ(boxes[0], (engine::Rect{12, -12.5f, 27, 10}));
    EXPECT_EQ(boxes[1], (engine::Rect{0, -25, 24, 10}));

    const std::size_t glyphs = std::strlen("xx<color=#FFFFFFFF>aaaa bbbb</color>");
    // The 8 extra vertices are two underlines of four, one for each link box, appended after the
    // glyphs; u is the first of them.
    ASSERT_EQ(mesh.CurrentVertCount(), static_cast<int>(4 * glyphs + 8));
    const auto& v = mesh.Vertices();
    const std::size_t u = 4 * glyphs;
    // "_" is 1.25 high at font 10; its UV the middle of its cell.
    EXPECT_EQ(v[u].position, (Vector3{12, -12.5f, 0}));
    EXPECT_EQ(v[u + 1].position, (Vector3{39, -12.5f, 0}));
    EXPECT_EQ(v[u + 2].position, (Vector3{39, -11.25f, 0}));
    EXPECT_EQ(v[u + 3].position, (Vector3{12, -11.25f, 0}));
    EXPECT_EQ(v[u + 4].position, (Vector3{0, -25, 0}));
    // "_" is character 95, column 15 of row 5 in a sheet of 16 x 16 cells, so its middle is 15.5 /
    // 16 = 0.96875 across and 1 - 5.5 / 16 = 0.65625 up.
    EXPECT_EQ(v[u].uv0, (Vector4{0.96875f, 0.65625f, 0, 0}));
    EXPECT_EQ(v[u].color, (engine::Color32{255, 255, 255, 255}));

    engine::PointerEventData click;
    click.position = {5, -20};
    label->OnPointerClick(click);
    click.position = {200, -20};
    label->OnPointerClick(click);
    click.position = {5, -5};  // "xx": no link
    label->OnPointerClick(click);
    EXPECT_EQ(fired, (std::vector<std::string>{"abc"}));
}

TEST_F(EmojiTextTest, PreferredSizesAndLinkTags) {
    EmojiText* label = MakeLabel(Sheet());
    label->SetText_W_H("[smile]ab", true, true);
    EXPECT_FLOAT_EQ(label->PreferredWidth(), 66.0f);       // quad 30, a and b 18 each
    EXPECT_FLOAT_EQ(label->PreferredHeight(), 75.0f);      // the line feed opens a second line
    // A line is 37.5 high; at width 40 the quad, "ab" and the line opened by the feed make three,
    // 112.5.
    EXPECT_FLOAT_EQ(label->GetRealHeight(40.0f), 112.5f);  // "ab" wraps off the quad
    const engine::Vector2 size = label->GetGameObject()->GetComponent<engine::RectTransform>()->SizeDelta();
    EXPECT_EQ(size, (engine::Vector2{66, 75}));

    EXPECT_EQ(EmojiText::GetSuperLinkImage("u", "img"), "[0x02#u=img]");
    EXPECT_EQ(EmojiText::GetSuperLinkImage_Full(40, 30, "#ff0000", "u", "img"), "[0x02|40|30#ff0000#u=img]");
    // A first size of 0 is left out, so 30 moves to the front, where a lone number is read as the
    // height of a square emoji.
    EXPECT_EQ(EmojiText::GetSuperLinkImage_Full(0, 30, "", "u", "img"), "[0x02|30#u=img]");
}

// Chat text from other players may hold very long runs inside a tag that never closes; parsing
// them must neither overflow the stack nor take quadratic time.
TEST_F(EmojiTextTest, LongRunsInsideUnclosedTagsParse) {
    EmojiText* label = MakeLabel(Sheet());
    std::string many;
    for (int i = 0; i < 50000; ++i)
        many += "[a#";
    // The runs keep the matcher busy in different places: in the address, in the text after "=",
    // in the digits of a size, and at 50,000 openings that could each start a tag.
    const std::string texts[] = {"[a#" + std::string(200000, 'x'), "[a#u=" + std::string(200000, 'x'),
                                 "[a|" + std::string(200000, '1'), many};
    for (const std::string& text : texts) {
        label->SetText("[smile]" + text);
        EXPECT_EQ(label->OutputText(), "<quad size=30 width=1.00 />" + text + "\n") << text.substr(0, 8);
    }
}

TEST_F(EmojiTextTest, ScriptsSetTextAndHearLinkClicks) {
    EmojiText* label = MakeLabel(Sheet(), 400.0f, 10);
    lua::LuaEnv env;
    EmojiText::BindScript(env.Binder());
    env.SetGlobal("label", label);
    // The script uses OnHrefClick and OutShowMsg as fields, without a call, and its listener
    // leaves the address in a global that is read back after the click.
    env.DoString(R"lua(
        clicked = nil
        label.OnHrefClick:Add(function(url) clicked = url end)
        label:SetText("go [0x01#room7=here]")
        shown = label.OutShowMsg
        tag = CS.EmojiText.GetSuperLinkImage("u", "img")
    )lua",
                 "chat");
    EXPECT_EQ(env.Global("shown").As<std::string>(), "go [here]");
    EXPECT_EQ(env.Global("tag").As<std::string>(), "[0x02#u=img]");
    (void)label->Mesh();
    engine::PointerEventData click;
    click.position = {20, -5};  // "here" after "go " (9 wide)
    label->OnPointerClick(click);
    EXPECT_EQ(env.Global("clicked").As<std::string>(), "room7");
}

// The pattern's matches over a table of chat texts, as python3's re sees the same bytes.
std::string RegexSpans(const std::string& text) {
    // Writes the whole match and six groups in the same form as the python script below. The
    // search resumes where the last match ended, so an empty match would loop forever.
    std::ostringstream out;
    for (auto m = EmojiText::FindTag(text, 0); m;
         m = EmojiText::FindTag(text, m->position[0] + m->length[0])) {
        for (std::size_t g = 0; g < 7; ++g) {
            if (m->matched[g])
                out << m->position[g] << ':' << m->position[g] + m->length[g];
            else
                out << "-";
            out << (g == 6 ? '\n' : ' ');
        }
    }
    return out.str();
}

TEST(EmojiRegexTest, MatchesAsPythonsReDoes) {
    const std::vector<std::string> texts = {
        "[smile]",
        "hi [smile|40|60] there",
        "[0x01#abc=Press]",
        "[0x01#ff0000#abc=Press]",
        "[0x01#FF0000#abc=Press]",
        "[a|1|2|3]",
        "[a#12345]",
        "[x#a#b#c=d=e]",
        "[[a]]",
        "[中文]",
        "[a=链接]",
        "[a|99999999999]",
        "[]",
        "[a#]",
        "[a=]",
        "text [b] and [c#u=v] end",
        "[a|1#abcdef]",
        "[a#abcdefg]",
        "[a#abcdef#u=v]",
        "[a#abcdef=v]",
        "[a#abcde]",
        "[a|1|2#abcdef#u]",
        "[a|]",
        "[a|1|]",
        "[a#u[b]",
        "[a#u=v[b]",
        "[a#u=[b]]",
        "[a#[b#[c#]",
        "[a=b=c]",
        "x]y[z",
        "[a#u\nv=w\n]",
        "[a" + std::string(3000, 'x') + "#" + std::string(3000, 'y') + "=" + std::string(3000, 'z') + "]",
    };
    // Hex lets brackets, line feeds and bytes above 127 pass through the shell as one unquoted
    // argument. A comma ends each text, and the script drops the empty piece after the last comma.
    std::string hex;
    for (const std::string& t : texts) {
        // The unsigned type matters: a negative char would widen to eight hex digits, and buf
        // holds two and the terminator.
        for (unsigned char c : t) {
            char buf[3];
            std::snprintf(buf, sizeof buf, "%02x", c);
            hex += buf;
        }
        hex += ',';
    }
    // The pattern sits in a raw bytes literal in single quotes, so it must not contain that quote;
    // matching bytes makes the offsets comparable with FindTag's. A "#" line closes each text, so
    // one without matches still yields an entry.
    const std::string script =
        "import re,sys\n"
        "p=re.compile(rb'" +
        std::string(EmojiText::kRegexTag) +
        "')\n"
        "for h in sys.argv[1].split(',')[:-1]:\n"
        " s=bytes.fromhex(h); o=''\n"
        " for m in p.finditer(s):\n"
        "  o+=' '.join('%d:%d'%m.span(g) if m.start(g)>=0 else '-' for g in range(7))+'\\n'\n"
        " sys.stdout.write(o+'#\\n')\n";
    const std::string command = "python3 -c \"$(cat <<'PYEOF'\n" + script + "PYEOF\n)\" " + hex;
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    // A missing python3 or a script error ends with a non-zero status and stops the test here.
    ASSERT_EQ(::pclose(pipe), 0);
    std::vector<std::string> expected;
    std::string current;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line == "#") {
            expected.push_back(current);
            current.clear();
        } else {
            current += line + "\n";
        }
    }
    // This has to be an ASSERT, because the loop below indexes expected by the positions of texts.
    ASSERT_EQ(expected.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(RegexSpans(texts[i]), expected[i]) << texts[i];
}

}  // namespace

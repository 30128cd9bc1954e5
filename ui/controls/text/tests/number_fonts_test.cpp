// Number fonts: the atlas number's digits, decimals and units with its reused images, and the
// 3D number's cells and positions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/ui_atlas_mgr.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/material_property_block.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/texture.h"
#include "platform/testing/lifecycle_tracer.h"
#include "platform/ui/rect_transform.h"
#include "ui/controls/text/number_fonts.h"

namespace {

using engine::GameObject;

// Sets values on picture numbers and checks what they draw: the sprite names and positions of an
// atlas number's images, and the font cells and offsets of a 3D number. The atlas numbers share
// one static digit list, so ValList() tells what was drawn last by whichever label drew, and the
// order of SetText calls matters. Images outlive the value they were made for, so the checks look
// at the active ones. Objects are set up while inactive and do their first work on activation.
std::shared_ptr<engine::SpriteAtlas> FightAtlas() {
    auto texture = std::make_shared<engine::Texture2D>(64, 64);
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (const std::string& name : DynamicAtlasText::DynamicKeyDics().at("fight_fontnum")) {
        // The point is 4 wide and the other pictures 8, so a size check can tell that an image
        // took its sprite's native size.
        auto sprite = engine::Sprite::Create(
            texture, engine::Rect{0, 0, name.ends_with("dian") ? 4.0f : 8.0f, 16}, {0.5f, 0.5f});
        sprite->SetName(name);
        sprites.push_back(sprite);
    }
    return std::make_shared<engine::SpriteAtlas>("fight_atlas", sprites);
}

class NumberFontsTest : public engine::testing::PlayerTest {
protected:
    void TearDown() override { UIAtlasMgr::Clear(); }

    DynamicAtlasText* MakeNumber() {
        GameObject* go = GameObject::Create("Power");
        // Inactive until the key, images and atlas are set, because activation draws the stored 0
        // with them.
        go->SetActive(false);
        engine::RectTransform::GetOrAdd(go);
        GameObject* digit = GameObject::Create("Digit");
        digit->GetTransform()->SetParent(go->GetTransform(), false);
        engine::RectTransform::GetOrAdd(digit);
        GameObject* unit = GameObject::Create("Unit");
        unit->GetTransform()->SetParent(go->GetTransform(), false);
        engine::RectTransform::GetOrAdd(unit);
        DynamicAtlasText* number = go->AddComponent<DynamicAtlasText>();
        number->original = digit->AddComponent<engine::Image>();
        number->Company = unit->AddComponent<engine::Image>();
        number->key = "fight_fontnum";
        number->AtlasName = "fight_atlas";
        number->Init(FightAtlas());
        go->SetActive(true);
        return number;
    }
    // The sprite names of the active digit images, in order, and the unit's when shown.
    static std::string Shown(const DynamicAtlasText& number) {
        std::string out;
        for (const auto& image : number.images) {
            if (!image || !image->GetGameObject()->ActiveSelf()) continue;
            out += (out.empty() ? "" : " ") + (image->Sprite() ? image->Sprite()->Name() : std::string("-"));
        }
        if (number.Company->GetGameObject()->ActiveSelf()) out += " | " + number.Company->Sprite()->Name();
        return out;
    }
};

TEST_F(NumberFontsTest, AtlasNumberShortensWithUnitsAndTwoDecimals) {
    DynamicAtlasText* number = MakeNumber();
    EXPECT_EQ(Shown(*number), "fight_fontnum_0");  // creation draws the stored 0
    // With unit type 1, values from 10,000 use the ten-thousands picture (suffix 2) and from
    // 100,000,000 the other (suffix 1). Digits are cut, not rounded, and 11 stands for the point.
    // 123456789 is 1.23, 120000000 drops its last zero to give 1.2, 105000000 keeps the inner zero
    // of 1.05, and 100900000 has decimals 00, so the point goes too. Type 0 shows the digits in
    // full.
    const struct {
        std::int64_t value;
        std::uint8_t unitType;
        std::vector<int> digits;
        int suffix;
    } cases[] = {
        {9999, 1, {9, 9, 9, 9}, 0},
        {10000, 1, {1}, 2},
        {99999999, 1, {9, 9, 9, 9}, 2},
        {100000000, 1, {1}, 1},
        {123456789, 1, {1, 11, 2, 3}, 1},
        {120000000, 1, {1, 11, 2}, 1},
        {105000000, 1, {1, 11, 0, 5}, 1},
        {100900000, 1, {1}, 1},
        {123456789, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 0},
        {-5, 1, {}, 0},
    };
    for (const auto& c : cases) {
        number->SetText(c.value, c.unitType, false);
        EXPECT_EQ(DynamicAtlasText::ValList(), c.digits) << c.value;
        if (c.value >= 0) {
            EXPECT_EQ(number->issuffix, c.suffix) << c.value;
        }
    }
    EXPECT_EQ(Shown(*number), "");         // negative: no digit, no unit shown
    // Nine is the longest row so far, 123456789 unshortened; shorter values hide the surplus
    // images instead of removing them.
    EXPECT_EQ(number->images.size(), 9u);  // images are kept for later

    number->SetText(123456789, 1, false);
    EXPECT_EQ(Shown(*number),
              "fight_fontnum_1 fight_fontnum_dian fight_fontnum_2 fight_fontnum_3 | fight_fontnum_yi");
    // Plain slots 10 apart from -20 would be -20, -10, 0 and 10. The point moves to -14 and the
    // decimals to -6 and 4; the unit, due at 20, lands at 16.
    const float xs[4] = {-20, -14, -6, 4};  // the point 4 left, the decimals 6
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(
            engine::RectTransform::GetOrAdd(number->images[static_cast<std::size_t>(i)]->GetGameObject())
                ->AnchoredPosition()
                .x,
            xs[i])
            << i;
    EXPECT_FLOAT_EQ(engine::RectTransform::GetOrAdd(number->Company->GetGameObject())->AnchoredPosition().x,
                    16.0f);
    EXPECT_EQ(number->decimalIdx, 1);
    EXPECT_EQ(engine::RectTransform::GetOrAdd(number->images[1]->GetGameObject())->SizeDelta(),
              (engine::Vector2{4, 16}));  // the point took its native size

    number->SetText(10000, 1, false);
    EXPECT_EQ(Shown(*number), "fight_fontnum_1 | fight_fontnum_wan");
}

TEST_F(NumberFontsTest, FreshZeroIsNotRedrawnUnlessForced) {
    // Both labels draw their 0 on activation, before any SetText. After that the shared list shows
    // whether fresh drew again: 7, 7 means it did not.
    DynamicAtlasText* fresh = MakeNumber();
    DynamicAtlasText* number = MakeNumber();
    number->SetText(77, 1, false);
    number->SetText(77, 1, false);  // same value: nothing
    EXPECT_EQ(Shown(*number), "fight_fontnum_7 fight_fontnum_7");
    fresh->SetText(0, 1, false);  // its stored 0, not forced: the shared digits stay
    EXPECT_EQ(DynamicAtlasText::ValList(), (std::vector<int>{7, 7}));
    fresh->SetText(0, 1, true);
    EXPECT_EQ(DynamicAtlasText::ValList(), (std::vector<int>{0}));
    GameObject* go = GameObject::Create("Bad");
    DynamicAtlasText* unknown = go->AddComponent<DynamicAtlasText>();
    unknown->SetText(5, 1, true);  // no set of that key: ignored
    EXPECT_EQ(unknown->_text, 0);
}

TEST_F(NumberFontsTest, FontCellsWriteTheirTilingOffsetIntoThePropertyBlock) {
    GameObject* go = GameObject::Create("Cell");
    go->SetActive(false);
    engine::MeshRenderer* renderer = go->AddComponent<engine::MeshRenderer>();
    Font3DUV_ST* cell = go->AddComponent<Font3DUV_ST>();
    cell->Tiling = {5, 5};
    cell->Index = 23;
    go->SetActive(true);
    // Cells count from 1 along the rows: 23 is 22 from zero, column 2 of row 4 in a 5 x 5 texture,
    // so the offsets are 2 / 5 = 0.4 and 4 / 5 = 0.8.
    EXPECT_EQ(cell->TilingOffset, (engine::Vector4{5, 5, 0.4f, 0.8f}));
    engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    EXPECT_EQ(block.GetVector("_MainTex_ST"), (engine::Vector4{5, 5, 0.4f, 0.8f}));
    cell->SetBlackIndex(1);
    EXPECT_EQ(cell->TilingOffset, (engine::Vector4{5, 5, 0, 0}));
}

TEST_F(NumberFontsTest, ThreeDNumberShiftsAroundEveryOne) {
    GameObject* go = GameObject::Create("Damage");
    go->SetActive(false);
    GameObject* quad = GameObject::Create("Quad");
    quad->GetTransform()->SetParent(go->GetTransform(), false);
    Font3DUV_ST* original = quad->AddComponent<Font3DUV_ST>();
    original->Tiling = {5, 5};
    Dynamic3DFontText* text = go->AddComponent<Dynamic3DFontText>();
    text->original = original;
    go->SetActive(true);
    text->SetText("11");
    ASSERT_EQ(text->images.size(), 2u);
    // Two characters at the interval 0.6 would sit at -0.3 and 0.3. The first "1" is 0.09 further
    // left and the second 0.27, so the gap between them shrinks to 0.42.
    EXPECT_NEAR(text->images[0]->GetTransform()->LocalPosition().x, -0.39f, 1e-5f);
    EXPECT_NEAR(text->images[1]->GetTransform()->LocalPosition().x, 0.03f, 1e-5f);
    EXPECT_EQ(text->images[0]->Index, 23);

    text->SetText("x9?");  // '?' is not in the font: left out
    EXPECT_EQ(text->images[0]->Index, 21);
    EXPECT_EQ(text->images[1]->Index, 11);
    // The row is centred on the two characters kept; counting "?" as a third would start it at
    // -0.6.
    EXPECT_NEAR(text->images[0]->GetTransform()->LocalPosition().x, -0.3f, 1e-5f);
    text->SetText("7");
    EXPECT_FALSE(text->images[1]->GetGameObject()->ActiveSelf());
}

}  // namespace

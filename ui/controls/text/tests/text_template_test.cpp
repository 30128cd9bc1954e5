// The text controls set from a window template: the emoji sheet read from its JSON asset, the
// spacing and outline, both number fonts and their cells; the copy's references are its own.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/io/text_asset.h"
#include "platform/resource/resources.h"
#include "platform/testing/load_template.h"
#include "platform/testing/scratch_dir.h"
#include "ui/controls/text/emoji_text.h"
#include "ui/controls/text/number_fonts.h"
#include "ui/controls/text/text_controls_startup.h"
#include "ui/controls/text/text_effects.h"

namespace {

TEST(TextTemplateTest, TemplatesSetEveryTextFieldAndCopiesReferToTheirOwnObjects) {
    TextControls::Startup();
    engine::test::ScratchDir dir;
    engine::Player player;
    dir.Write("Resources/Emoji/Chat.json", R"({"spriteSheet": "emoji.png", "emojiSize": 32, "column": 8,
        "spriteInfoList": [{"name": "smile", "index": 2, "frameCount": 3}]})");
    dir.Write("Resources/Emoji/Broken.json", "[1, 2");
    engine::ContentRoot::SetPath(dir.Path());
    engine::Resources::UnloadBuiltIn();
    // Inactive, so no component's creation step runs on the template or the copy.
    dir.Write("Assets/Texts.prefab", R"({"name": "Texts", "active": false, "components": [
        {"type": "RectTransform"},
        {"type": "EmojiText", "emojiAsset": "Emoji/Chat"},
        {"type": "TextSpacing", "spacing_x": 2.5, "spacing_y": -1},
        {"type": "OutlineEx", "OutlineWidth": 3, "OutlineColor": [0, 0, 1, 0.5]},
        {"type": "DynamicAtlasText", "original": "Digit", "Company": "Unit", "key": "fight",
         "AtlasName": "WorldBattleNum", "fontWidth": 14, "unitType": 0},
        {"type": "Dynamic3DFontText", "original": "Cell", "interval": 0.8}],
      "children": [{"name": "Digit", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                   {"name": "Unit", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                   {"name": "Cell", "components": [{"type": "Font3DUV_ST", "Tiling": [8, 4], "Index": 23}]}]})");
    std::string failure;
    engine::GameObject* copy =
        engine::test::InstantiateTemplate(player, dir.Path(), "Assets/Texts.prefab", failure);
    ASSERT_NE(copy, nullptr) << failure;
    engine::Transform* root = copy->GetTransform();

    const auto* emoji = copy->GetComponent<EmojiText>();
    ASSERT_NE(emoji->emojiAsset, nullptr);
    EXPECT_EQ(emoji->emojiAsset->column, 8);
    ASSERT_EQ(emoji->emojiAsset->spriteInfoList.size(), 1u);
    EXPECT_EQ(emoji->emojiAsset->spriteInfoList[0].name, "smile");
    const auto* spacing = copy->GetComponent<TextSpacing>();
    EXPECT_EQ(spacing->spacing_x, 2.5f);
    EXPECT_EQ(spacing->spacing_y, -1.0f);
    const auto* outline = copy->GetComponent<OutlineEx>();
    EXPECT_EQ(outline->OutlineWidth, 3);
    EXPECT_TRUE(outline->OutlineColor.Equals(engine::Color{0, 0, 1, 0.5f}));

    const auto* atlasText = copy->GetComponent<DynamicAtlasText>();
    EXPECT_EQ(atlasText->original.Get(), root->Find("Digit")->GetGameObject()->GetComponent<engine::Image>());
    EXPECT_EQ(atlasText->Company.Get(), root->Find("Unit")->GetGameObject()->GetComponent<engine::Image>());
    EXPECT_EQ(atlasText->key, "fight");
    EXPECT_EQ(atlasText->AtlasName, "WorldBattleNum");
    EXPECT_EQ(atlasText->fontWidth, 14);
    EXPECT_EQ(atlasText->unitType, 0);
    const auto* font3d = copy->GetComponent<Dynamic3DFontText>();
    auto* cell = root->Find("Cell")->GetGameObject()->GetComponent<Font3DUV_ST>();
    EXPECT_EQ(font3d->original.Get(), cell);
    EXPECT_EQ(font3d->interval, 0.8f);
    EXPECT_EQ(cell->Tiling, (engine::Vector2Int{8, 4}));
    EXPECT_EQ(cell->Index, 23);

    dir.Write("Assets/Broken.prefab",
              R"({"name": "Broken", "components": [{"type": "EmojiText", "emojiAsset": "Emoji/Broken"}]})");
    EXPECT_EQ(engine::test::InstantiateTemplate(player, dir.Path(), "Assets/Broken.prefab", failure),
              nullptr);
    EXPECT_NE(failure.find("emojiAsset"), std::string::npos) << failure;
    engine::ContentRoot::Reset();
    engine::Resources::UnloadBuiltIn();
}

}  // namespace

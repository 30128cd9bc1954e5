// The text controls set from a window template: the emoji sheet read from its JSON asset, the
// spacing and outline, both number fonts and their cells; the copy's references are its own.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

#include "assets/ui_atlas_mgr.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/io/text_asset.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/texture.h"
#include "platform/resource/resource_component.h"
#include "platform/resource/resources.h"
#include "platform/testing/load_template.h"
#include "platform/testing/scratch_dir.h"
#include "platform/testing/test_paths.h"
#include "ui/controls/text/emoji_text.h"
#include "ui/controls/text/number_fonts.h"
#include "ui/controls/text/text_controls_startup.h"
#include "ui/controls/text/text_effects.h"

namespace {

// Covers one template that loads and one that must not. The first sets fields of five component
// types on the root and of Font3DUV_ST on a child; the second names an asset that cannot be
// decoded.
TEST(TextTemplateTest, TemplatesSetEveryTextFieldAndCopiesReferToTheirOwnObjects) {
    // Has to come before the first InstantiateTemplate, because it registers the type and field
    // names that the JSON below uses. Both tests that build a template call it; repeated calls do
    // nothing.
    TextControls::Startup();
    engine::test::ScratchDir dir;
    engine::Player player;
    // The template names this asset as "Emoji/Chat", so the path is written relative to Resources
    // and without the extension.
    dir.Write("Resources/Emoji/Chat.json", R"({"spriteSheet": "emoji.png", "emojiSize": 32, "column": 8,
        "spriteInfoList": [{"name": "smile", "index": 2, "frameCount": 3}]})");
    // The file exists but its array is never closed, so the later failure comes from decoding the
    // text and not from a file that cannot be found.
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
    // A fatal check, since everything below dereferences the copy; the loader's own message is
    // printed with it.
    ASSERT_NE(copy, nullptr) << failure;
    engine::Transform* root = copy->GetTransform();

    const auto* emoji = copy->GetComponent<EmojiText>();
    ASSERT_NE(emoji->emojiAsset, nullptr);
    EXPECT_EQ(emoji->emojiAsset->column, 8);
    // Fatal for the same reason: element 0 is read next, and an empty list would be read out of
    // bounds.
    ASSERT_EQ(emoji->emojiAsset->spriteInfoList.size(), 1u);
    EXPECT_EQ(emoji->emojiAsset->spriteInfoList[0].name, "smile");
    const auto* spacing = copy->GetComponent<TextSpacing>();
    // 2.5 and -1 have exact float values, so plain equality is enough here. The 0.8 further down
    // has none, and is compared with the literal 0.8f, the float nearest to it.
    EXPECT_EQ(spacing->spacing_x, 2.5f);
    EXPECT_EQ(spacing->spacing_y, -1.0f);
    const auto* outline = copy->GetComponent<OutlineEx>();
    EXPECT_EQ(outline->OutlineWidth, 3);
    EXPECT_TRUE(outline->OutlineColor.Equals(engine::Color{0, 0, 1, 0.5f}));

    const auto* atlasText = copy->GetComponent<DynamicAtlasText>();
    // The search starts at the copy's own root, so equal pointers show that the name "Digit" was
    // resolved to the copy's child. A reference still pointing at the template's child would be
    // another address and fail.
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
    // One field that cannot be decoded fails the whole template: no object is returned, instead of
    // one with a null emojiAsset.
    EXPECT_EQ(engine::test::InstantiateTemplate(player, dir.Path(), "Assets/Broken.prefab", failure),
              nullptr);
    // The message has to name the field, so that whoever wrote the template can find the bad
    // entry.
    EXPECT_NE(failure.find("emojiAsset"), std::string::npos) << failure;
    // The content root is static state that outlives this test's objects, so it is put back before
    // the scratch directory goes out of scope.
    engine::ContentRoot::Reset();
    engine::Resources::UnloadBuiltIn();
}

// The map-battle head's numbers: a template names the digit atlas, and the copy draws from it.
TEST(TextTemplateTest, ATemplateNumberDrawsItsDigitsFromTheAtlasItNames) {
    TextControls::Startup();
    engine::test::ScratchDir dir;
    engine::Player player;
    // Only sprite names and counts are checked below, so any small valid picture will do.
    const auto picture = engine::Texture2D(4, 2).EncodeToPNG();
    dir.Write("Assets/Num/digits.png", std::string(picture.begin(), picture.end()));
    std::string sprites;
    // Ten digits, "10", "dian", "wan" and "yi" make fourteen sprites, the count expected of the
    // atlas below. Each name is the template's key, an underscore and one of these endings.
    for (const char* name : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "dian", "wan", "yi"})
        sprites += std::string(sprites.empty() ? "" : ", ") + R"({"name": "fight_fontnum_)" + name + R"("})";
    dir.Write("Assets/Num.spriteatlas",
              R"({"texture": "Assets/Num/digits.png", "sprites": [)" + sprites + "]}");
    // Both children start inactive. The later check that the unit's object is active can therefore
    // pass only if it was switched on after loading.
    dir.Write("Assets/Power.prefab", R"({"name": "Power", "active": false, "components": ["RectTransform",
        {"type": "DynamicAtlasText", "key": "fight_fontnum", "original": "digit", "Company": "unit",
         "atlas": "Assets/Num.spriteatlas", "AtlasName": "Assets/Num.spriteatlas"}],
      "children": [{"name": "digit", "active": false, "components": ["RectTransform", "Image"]},
                   {"name": "unit", "active": false, "components": ["RectTransform", "Image"]}]})");
    std::string failure;
    engine::GameObject* copy =
        engine::test::InstantiateTemplate(player, dir.Path(), "Assets/Power.prefab", failure);
    ASSERT_NE(copy, nullptr) << failure;
    auto* number = copy->GetComponent<DynamicAtlasText>();
    ASSERT_NE(number->atlas, nullptr);
    EXPECT_EQ(number->atlas->SpriteCount(), 14);
    // The template was loaded inactive, which held back the components' creation step; activating
    // the copy lets it run before a number is set.
    copy->SetActive(true);
    // 123456 holds 12 whole units of ten thousand (wan), so with unit type 1 the pictures expected
    // are 1, 2 and the wan sign; the remaining 3456 is not shown.
    number->SetText(123456, 1, false);
    // Collects the sprite names in list order, which must be reading order. Empty entries,
    // inactive objects and images without a sprite are skipped, so spare images do not count as
    // digits.
    std::string shown;
    for (const auto& image : number->images)
        if (image && image->GetGameObject()->ActiveSelf() && image->Sprite())
            shown += (shown.empty() ? "" : " ") + image->Sprite()->Name();
    EXPECT_EQ(shown, "fight_fontnum_1 fight_fontnum_2");
    ASSERT_TRUE(number->Company->GetGameObject()->ActiveSelf());
    EXPECT_EQ(number->Company->Sprite()->Name(), "fight_fontnum_wan");
    UIAtlasMgr::Clear();
}

// The demo's map-battle head names this atlas for its hp and fight numbers: it holds every
// picture both number sets draw.
TEST(TextTemplateTest, TheDemoNumberAtlasHoldsEveryPictureOfBothNumberSets) {
    // Needs no TextControls::Startup: no template is built, only an atlas loaded and compared with
    // a static table of names.
    engine::Player player;
    engine::ResourceComponent resources(std::string(engine::test::SourceDir()) + "/demo",
                                        engine::AssetFolder::ReadOn::Caller);
    std::shared_ptr<engine::SpriteAtlas> atlas;
    std::string failure;
    engine::LoadAssetCallbacks callbacks;
    callbacks.success = [&atlas](const std::string&, engine::Object* asset, float, const std::any&) {
        // The callback receives a bare pointer. The cast leaves atlas null if the asset is of
        // another type, and shared_from_this keeps the atlas alive after the callback returns.
        if (auto* a = dynamic_cast<engine::SpriteAtlas*>(asset)) atlas = a->shared_from_this();
    };
    callbacks.failure = [&failure](const std::string&, engine::LoadResourceStatus, const std::string& message,
                                   const std::any&) { failure = message; };
    resources.LoadAsset("Assets/Art/SpriteAtlas/WorldBattleNum.spriteatlas", engine::AssetKind::SpriteAtlas,
                        callbacks);
    // The answer may come during LoadAsset or in a later frame, so up to three frames are run,
    // ending as soon as either callback has answered. With no answer at all, the assertion below
    // fails with an empty message.
    for (int i = 0; i < 3 && !atlas && failure.empty(); ++i)
        player.RunFrame();
    ASSERT_NE(atlas, nullptr) << failure;
    // The inner check is not fatal, so a single run reports every missing picture with the key it
    // belongs to.
    for (const auto& [key, names] : DynamicAtlasText::DynamicKeyDics())
        for (const std::string& name : names)
            EXPECT_NE(atlas->GetSprite(name), nullptr) << key << ": " << name;
}

}  // namespace

/*
 * Checks the image component that shows a sprite by atlas path and sprite name, and the component
 * that registers an atlas when it wakes. Names set while an atlas loads are only remembered, and
 * the last pair is shown once the load is answered; with the atlas present, the sprite changes
 * within the call. Atlases are kept in a static manager, so the fixture clears it before and after
 * a test.
 */
#include "assets/image_cache.h"

#include <gtest/gtest.h>

#include <string>

#include "assets/battling_sample_atlas_key.h"
#include "assets/tests/asset_fixture.h"
#include "assets/ui_atlas_cache.h"
#include "assets/ui_atlas_mgr.h"
#include "platform/core/game_object.h"

namespace {

constexpr const char* kAtlas = "Assets/Art/SpriteAtlas/Pair.spriteatlas";  // sprites "a" and "b"

class ImageCacheTest : public asset_test::AssetFixture {
protected:
    ImageCacheTest() {
        UIAtlasMgr::Clear();
        dir.Write("Assets/Art/Atlas/Pair/sheet.png", asset_test::PngBytes(4, 2));
        // The sheet is 4 by 2 pixels and is cut into two 2 by 2 sprites, "a" from x 0 and "b" from
        // x 2.
        dir.Write(kAtlas, R"({"texture": "Assets/Art/Atlas/Pair/sheet.png", "sprites": [)"
                          R"({"name": "a", "rect": [0, 0, 2, 2]}, {"name": "b", "rect": [2, 0, 2, 2]}]})");
        Reopen();
        image = engine::GameObject::Create("Image")->AddComponent<ImageCache>();
    }
    ~ImageCacheTest() override {
        // Lets a load that is still pending be answered before the manager is cleared.
        player.RunFrame();
        UIAtlasMgr::Clear();
    }
    int Requests() { return Resource().GetCounts().requests; }

    ImageCache* image = nullptr;
};

TEST_F(ImageCacheTest, TheLaterSpriteWinsWhileTheAtlasLoads) {
    image->SetAtlasSprite(kAtlas, "a", false);
    image->SetAtlasSprite(kAtlas, "b", false);
    EXPECT_EQ(image->Sprite(), nullptr);
    player.RunFrame();
    EXPECT_EQ(Requests(), 1);
    ASSERT_NE(image->Sprite(), nullptr);
    EXPECT_EQ(image->Sprite().get(), UIAtlasMgr::GetSprite(kAtlas, "b"));

    // The same names again change nothing; another sprite of a present atlas shows at once.
    image->SetSprite(nullptr);
    image->SetAtlasSprite(kAtlas, "b", false);
    EXPECT_EQ(image->Sprite(), nullptr);
    image->SetAtlasSprite(kAtlas, "a", false);
    EXPECT_EQ(image->Sprite().get(), UIAtlasMgr::GetSprite(kAtlas, "a"));
}

TEST_F(ImageCacheTest, AnAtlasOrSpriteThatCannotBeHadKeepsTheShownSprite) {
    image->SetAtlasSprite(kAtlas, "a", false);
    player.RunFrame();
    const auto shown = image->Sprite();
    ASSERT_NE(shown, nullptr);
    image->SetAtlasSprite(kAtlas, "missing", false);
    EXPECT_EQ(image->Sprite(), shown);
    image->SetAtlasSprite("Assets/Art/SpriteAtlas/None.spriteatlas", "a", false);
    player.RunFrame();
    EXPECT_EQ(image->Sprite(), shown);
}

TEST_F(ImageCacheTest, AnAtlasCacheRegistersItsAtlasWhenItWakes) {
    auto texture = std::make_shared<engine::Texture2D>(2, 2);
    auto atlas = std::make_shared<engine::SpriteAtlas>(
        "given", std::vector{engine::Sprite::Create(texture, {0, 0, 2, 2}, {0.5f, 0.5f})});
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    // An inactive holder keeps the new component from waking in AddComponent, before its atlas and
    // name are filled in. SetActive(true) below then wakes it with both set.
    holder->SetActive(false);
    auto* cache = holder->AddComponent<UIAtlasCache>();
    cache->atlasName = BattlingSampleAtlasKey::AtlasName;
    cache->atlas = atlas;
    EXPECT_EQ(UIAtlasMgr::GetAtlas(BattlingSampleAtlasKey::AtlasName), nullptr);
    holder->SetActive(true);
    ASSERT_NE(UIAtlasMgr::GetAtlas(BattlingSampleAtlasKey::AtlasName), nullptr);
    EXPECT_EQ(UIAtlasMgr::GetAtlas(BattlingSampleAtlasKey::AtlasName)->atlas, atlas);
    EXPECT_EQ(BattlingSampleAtlasKey::EnergyKeys.back(), "img_jwz_nuqi3");
    UIAtlasMgr::Clear();
}

}  // namespace

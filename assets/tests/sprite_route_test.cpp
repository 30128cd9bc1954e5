/*
 * Checks how a sprite path is turned into a sprite: first through the atlas named after its
 * folder, then as a sprite over the whole PNG, and with null when neither has it. The fixture
 * writes a small asset tree with one atlas of two sprites and one loose picture, and the tests run
 * frames by hand to tell answers inside a call from later ones. Request counts show when a
 * recorded atlas or the sprite dictionary made a new load unnecessary. The atlas registry and that
 * dictionary are static, so they are cleared around their use.
 */
#include <gtest/gtest.h>

#include <string>

#include "assets/res_cache_policy_mgr.h"
#include "assets/resource_manager.h"
#include "assets/resource_manager_extend.h"
#include "assets/tests/asset_fixture.h"
#include "assets/ui_atlas_mgr.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite.h"

namespace {

// The folders below Atlas, Hero/Head, give the atlas name Hero_Head that the fixture writes.
constexpr const char* kH01 = "Assets/Art/Atlas/Hero/Head/h01.png";
constexpr const char* kSolo = "Assets/Art/Atlas/Solo/p.png";  // its folder has no atlas

// The registry is cleared at both ends because it outlives the fixture object.
class SpriteRouteTest : public asset_test::AssetFixture {
protected:
    SpriteRouteTest() {
        UIAtlasMgr::Clear();
        dir.Write("Assets/Art/Atlas/Hero/Head/sheet.png", asset_test::PngBytes(4, 2));
        // Splits the 4 x 2 sheet into two 2 x 2 halves: h01 starts at x = 0 and h02 at x = 2, so
        // the x of a rectangle tells them apart.
        dir.Write("Assets/Art/SpriteAtlas/Hero_Head.spriteatlas",
                  R"({"texture": "Assets/Art/Atlas/Hero/Head/sheet.png", "sprites": [)"
                  R"({"name": "h01", "rect": [0, 0, 2, 2]}, {"name": "h02", "rect": [2, 0, 2, 2]}]})");
        dir.Write(kSolo, asset_test::PngBytes(4, 2));
        // Comes after the writes, so the reopened assets include the new files.
        Reopen();
    }
    ~SpriteRouteTest() override {
        player.RunFrame();  // no load left in flight for the next test
        UIAtlasMgr::Clear();
    }

    // A running total; tests compare it before and after a step rather than with a fixed number.
    int Requests() { return Resource().GetCounts().requests; }
    // The sprite of a load that answers inside the call; `completed` tells whether it did.
    engine::Sprite* LoadNow(const std::string& path, bool& completed) {
        // Clears the result of an earlier call. The completed flag is needed as well, since a null
        // sprite could mean either a null answer or no answer yet.
        got = nullptr;
        completed = false;
        ResourceManager::Load<engine::Sprite>(path, engine::Unowned([&](engine::Sprite* s) {
                                                  completed = true;
                                                  got = s;
                                              }),
                                              eResCachePolicy::ReferenceCache);
        return got;
    }

    engine::Sprite* got = nullptr;  // outlives a load that answers later
};

// Folders below Atlas are joined with an underscore, and the sprite name ends at the first dot of
// the file name, so a.b.png gives "a" and not "a.b".
TEST_F(SpriteRouteTest, FolderAtlasAndSpriteNameOfAPath) {
    struct Case {
        const char* path;
        const char* atlas;
        const char* sprite;
    };
    for (const Case c : {
             Case{kH01, "Assets/Art/SpriteAtlas/Hero_Head.spriteatlas", "h01"},
             Case{"Assets/Atlas/Common/btn.png", "Assets/Art/SpriteAtlas/Common.spriteatlas", "btn"},
             Case{"Assets/Art/Atlas/Hero/a.b.png", "Assets/Art/SpriteAtlas/Hero.spriteatlas", "a"},
             Case{"loose.png", "", "loose"},
         }) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ResourceManager::SpriteAtlasPath(c.path), c.atlas);
        EXPECT_EQ(ResourceManager::SpriteNameOf(c.path), c.sprite);
    }
}

// The first sprite has to wait a frame for the atlas. Once that is recorded, its neighbour h02 is
// answered inside the call without raising the request count.
TEST_F(SpriteRouteTest, ASecondSpriteOfARecordedAtlasCompletesInsideTheCall) {
    engine::Sprite* h01 = nullptr;
    ResourceManager::Load<engine::Sprite>(kH01, engine::Unowned([&](engine::Sprite* s) { h01 = s; }),
                                          eResCachePolicy::ReferenceCache);
    EXPECT_EQ(h01, nullptr) << "the atlas loads a later frame";
    player.RunFrame();
    ASSERT_NE(h01, nullptr);
    EXPECT_EQ(h01->GetRect().width, 2.0f);
    const int requests = Requests();
    bool completed = false;
    engine::Sprite* h02 = LoadNow("Assets/Art/Atlas/Hero/Head/h02.png", completed);
    ASSERT_TRUE(completed);
    ASSERT_NE(h02, nullptr);
    EXPECT_EQ(h02->GetRect().x, 2.0f);
    EXPECT_EQ(Requests(), requests) << "answered from the recorded atlas";
    // The registry returns the same sprite object that the load gave.
    EXPECT_EQ(UIAtlasMgr::GetSprite("Assets/Art/SpriteAtlas/Hero_Head.spriteatlas", "h02"), h02);
}

// The picture is 4 x 2, so the sprite covers 4 x 2 with its pivot in the middle.
TEST_F(SpriteRouteTest, WithoutAFolderAtlasThePngIsASpriteOverTheWholeTexture) {
    engine::Sprite* sprite = nullptr;
    // The callback receives a plain object, so the cast also checks that a sprite arrived and not
    // the texture.
    ResourceManager::LoadSprite(
        kSolo, engine::Unowned([&](engine::Object* o) { sprite = dynamic_cast<engine::Sprite*>(o); }),
        eResCachePolicy::SceneCache);
    player.RunFrame();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetRect().width, 4.0f);
    EXPECT_EQ(sprite->GetRect().height, 2.0f);
    EXPECT_EQ(sprite->Pivot().x, 0.5f);
    EXPECT_EQ(sprite->Pivot().y, 0.5f);
    // LoadSprite records under PermanentCache whatever policy it was given.
    ResCachePolicy* entry = nullptr;
    ASSERT_TRUE(ResCachePolicyMgr::GetCachePolicy(kSolo, entry));
    EXPECT_TRUE(entry->ContainsPolicy(eResCachePolicy::PermanentCache));
    EXPECT_FALSE(entry->ContainsPolicy(eResCachePolicy::SceneCache));
}

// The atlas of this folder exists but has no zz, and no zz.png was written. The wait must still
// complete, with null as its result, so that nobody waits forever.
TEST_F(SpriteRouteTest, ASpriteNeitherTheAtlasNorItsFileGivesCompletesWithNull) {
    auto waiting = ResourceManager::AsyncLoad<engine::Sprite>("Assets/Art/Atlas/Hero/Head/zz.png",
                                                              eResCachePolicy::ReferenceCache);
    player.RunFrame();
    player.RunFrame();
    EXPECT_TRUE(waiting->IsCompleted());
    EXPECT_EQ(waiting->GetResult(), nullptr);
}

}  // namespace

namespace {

// Two images on one object ask for the same path. The first fills the dictionary over some frames;
// the second is set from it before the call returns.
TEST_F(SpriteRouteTest, SetspriteLoadsOnceThenSetsFromDicWithoutALoad) {
    // The dictionary is static, so entries of earlier tests would hide the first load.
    ResourceManagerExtend::dic().clear();
    auto& go = *engine::GameObject::Create("Icon");
    auto* first = go.AddComponent<engine::Image>();
    auto* second = go.AddComponent<engine::Image>();
    ResourceManagerExtend::Setsprite(first, kSolo);
    EXPECT_EQ(first->Sprite(), nullptr) << "returns at once";
    for (int i = 0; i < 3; ++i)
        player.RunFrame();
    ASSERT_NE(first->Sprite(), nullptr);
    const int requests = Requests();
    ResourceManagerExtend::Setsprite(second, kSolo);
    EXPECT_EQ(second->Sprite(), first->Sprite()) << "set inside the call";
    EXPECT_EQ(Requests(), requests);

    // A path nothing gives: the wait ends, null is kept, the image is cleared.
    ResourceManagerExtend::Setsprite(second, "Assets/Art/Atlas/Solo/none.png");
    for (int i = 0; i < 3; ++i)
        player.RunFrame();
    // This image showed a sprite before, so null here means it was cleared and not merely left
    // alone.
    EXPECT_EQ(second->Sprite(), nullptr);
    // The failed path stays as a key in the dictionary.
    ASSERT_EQ(ResourceManagerExtend::dic().count("Assets/Art/Atlas/Solo/none.png"), 1u);
    ResourceManagerExtend::dic().clear();
}

}  // namespace

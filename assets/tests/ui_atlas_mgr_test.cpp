/*
 * Exercises the atlas registry from request to answer: queued callbacks, one shared load, atlases
 * handed in from outside, failed loads, throwing callbacks and clearing. Requests made before
 * player.RunFrame() are still waiting, and the frame delivers the load and runs their callbacks.
 * The fixture's request count tells a shared or cached answer from a new load.
 */
#include "assets/ui_atlas_mgr.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "assets/tests/asset_fixture.h"

namespace {

constexpr const char* kHeroAtlas = "Assets/Art/SpriteAtlas/Hero.spriteatlas";  // sprite "a"

// The registry is static, so it is emptied before and after each test.
class UIAtlasMgrTest : public asset_test::AssetFixture {
protected:
    UIAtlasMgrTest() { UIAtlasMgr::Clear(); }
    ~UIAtlasMgrTest() override { UIAtlasMgr::Clear(); }

    int Requests() { return Resource().GetCounts().requests; }
    // An atlas of its own, not loaded through the registry.
    std::shared_ptr<engine::SpriteAtlas> OtherAtlas() {
        auto texture = std::make_shared<engine::Texture2D>(2, 2);
        return std::make_shared<engine::SpriteAtlas>(
            "other", std::vector{engine::Sprite::Create(texture, {0, 0, 2, 2}, {0.5f, 0.5f})});
    }
};

// Both requests queue on one loader. The name "missing" is not in the atlas, so its callback still
// runs in its turn but receives null.
TEST_F(UIAtlasMgrTest, TwoRequestsBeforeTheLoadShareOneLoadAndAnswerInCallOrder) {
    std::vector<std::string> order;
    engine::Sprite* first = nullptr;
    engine::Sprite* second = nullptr;
    UIAtlasMgr::GetAtlasSprite(kHeroAtlas, "a", [&](engine::Sprite* s) {
        order.push_back("first");
        first = s;
    });
    UIAtlasMgr::GetAtlasSprite(kHeroAtlas, "missing", [&](engine::Sprite* s) {
        order.push_back("second");
        second = s;
    });
    EXPECT_TRUE(order.empty());
    // A plain lookup neither waits nor starts a load; it gives null until the atlas is there.
    EXPECT_EQ(UIAtlasMgr::GetSprite(kHeroAtlas, "a"), nullptr) << "still loading";
    player.RunFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(Requests(), 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(second, nullptr);
    // Cached: the same object, answered inside the call, no new load.
    EXPECT_EQ(UIAtlasMgr::GetSprite(kHeroAtlas, "a"), first);
    engine::Sprite* again = nullptr;
    UIAtlasMgr::GetAtlasSprite(kHeroAtlas, "a", [&](engine::Sprite* s) { again = s; });
    EXPECT_EQ(again, first);
    EXPECT_EQ(Requests(), 1);
    EXPECT_EQ(UIAtlasMgr::GetSprite("Assets/Art/SpriteAtlas/Never.spriteatlas", "a"), nullptr);
}

// GetAtlas leaves an entry that is loading and has no atlas, and SetAtlas fills it and runs the
// waiting callback with no frame in between. Under the second name an atlas is already stored, so
// the later one is ignored.
TEST_F(UIAtlasMgrTest, SetAtlasAnswersWaitersAtOnceAndNeverReplacesAnAtlas) {
    const auto given = OtherAtlas();
    engine::SpriteAtlas* heard = nullptr;
    UIAtlasMgr::GetAtlas(kHeroAtlas, [&](engine::SpriteAtlas* a) { heard = a; });
    UIAtlasMgr::SetAtlas(kHeroAtlas, given.get());
    EXPECT_EQ(heard, given.get());

    const auto later = OtherAtlas();
    UIAtlasMgr::SetAtlas("Assets/Art/SpriteAtlas/Given.spriteatlas", given.get());
    UIAtlasMgr::SetAtlas("Assets/Art/SpriteAtlas/Given.spriteatlas", later.get());
    engine::SpriteAtlas* kept = nullptr;
    UIAtlasMgr::GetAtlas("Assets/Art/SpriteAtlas/Given.spriteatlas",
                         [&](engine::SpriteAtlas* a) { kept = a; });
    EXPECT_EQ(kept, given.get());
    player.RunFrame();  // lets the load started above answer before the component goes
}

// The two request kinds differ after a failure: GetAtlas removes the entry, while GetAtlasSprite
// keeps it without an atlas. Either way the next request starts a new load.
TEST_F(UIAtlasMgrTest, AFailedLoadAnswersNullAndTheNextRequestLoadsAgain) {
    const std::string missing = "Assets/Art/SpriteAtlas/None.spriteatlas";
    struct Case {
        const char* name;
        bool viaSprite;
        bool staysRegistered;
    };
    for (const Case c : {Case{"GetAtlas", false, false}, Case{"GetAtlasSprite", true, true}}) {
        SCOPED_TRACE(c.name);
        UIAtlasMgr::Clear();
        const int before = Requests();
        // A null answer adds 1 and a real one 100, so 2 can only mean two nulls; one null and one
        // atlas would give 101.
        int heard = 0;
        for (int i = 0; i < 2; ++i) {
            if (c.viaSprite)
                UIAtlasMgr::GetAtlasSprite(missing, "a", [&](engine::Sprite* s) { heard += s ? 100 : 1; });
            else
                UIAtlasMgr::GetAtlas(missing, [&](engine::SpriteAtlas* a) { heard += a ? 100 : 1; });
            // Runs inside the loop, so the first load has failed before the second request is made
            // and the two cannot share it.
            player.RunFrame();
        }
        EXPECT_EQ(heard, 2) << "every waiter hears null";
        EXPECT_EQ(Requests() - before, 2) << "the second request loads again";
        // This overload only looks the name up and starts nothing.
        EXPECT_EQ(UIAtlasMgr::GetAtlas(missing) != nullptr, c.staysRegistered);
    }
}

// The first callback throws, yet the second still gets its sprite, and the queue is empty
// afterwards because it was taken out before the callbacks ran.
TEST_F(UIAtlasMgrTest, AThrowingWaiterIsLoggedAndTheOthersStillRun) {
    bool secondRan = false;
    UIAtlasMgr::GetAtlasSprite(kHeroAtlas, "a", [](engine::Sprite*) { throw std::runtime_error("boom"); });
    UIAtlasMgr::GetAtlasSprite(kHeroAtlas, "a", [&](engine::Sprite* s) { secondRan = s != nullptr; });
    player.RunFrame();
    EXPECT_TRUE(secondRan);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_TRUE(UIAtlasMgr::GetAtlas(kHeroAtlas)->loadCallbacks.empty());
}

// Clearing drops the loader while its load is still running. The late answer finds no loader,
// calls nobody and does not bring the entry back.
TEST_F(UIAtlasMgrTest, ClearDropsEveryAtlasAndALoadInFlightReachesNobody) {
    bool heard = false;
    UIAtlasMgr::GetAtlasSprite(kHeroAtlas, "a", [&](engine::Sprite*) { heard = true; });
    UIAtlasMgr::Clear();
    player.RunFrame();
    EXPECT_FALSE(heard);
    EXPECT_EQ(UIAtlasMgr::GetAtlas(kHeroAtlas), nullptr);
}

}  // namespace

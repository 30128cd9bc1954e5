/*
 * Drives ResCacheManager through a whole handle life: request, load, notification, use, give back,
 * reuse and expiry. Requests return a handle at once and the callbacks write to the fixture's log
 * during a later frame, so tests run frames first and then compare the log. Handles for one path
 * share an organizer and one loaded asset, while each prefab handle has its own instance. The
 * asset outlives its last handle until a ReferenceCache sweep finds its expiry over, which is why
 * the expiry tests call the sweep themselves.
 */
#include "assets/res_cache_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/res_cache_listen.h"
#include "assets/tests/res_cache_fixture.h"
#include "assets/ui_atlas_mgr.h"
#include "platform/core/transform.h"
#include "platform/render/sprite.h"

namespace {

using P = eResCachePolicy;
using Heard = std::vector<std::string>;

class ResCacheManagerTest : public asset_test::ResCacheFixture {
protected:
    // The handle comes back before its asset is there, so Instanc() is read only after a frame has
    // told the tag.
    PrefabResCache* Load(const std::string& tag, float expire = 60.0f) {
        return ResCacheManager::LoadPrefab(prefab, Tell(tag), nullptr, P::ReferenceCache, expire);
    }
};

TEST_F(ResCacheManagerTest, TwoRequestsInOneFrameShareOneLoadAndAreToldTogetherInOrder) {
    PrefabResCache* a = Load("a");
    PrefabResCache* b = Load("b");
    EXPECT_TRUE(heard->empty()) << "never told inside the request";
    // The helper stops after the first frame that logs anything, so finding both tags there shows
    // they came in one frame.
    EXPECT_EQ(RunUntilHeard(1), 1);
    EXPECT_EQ(*heard, (Heard{"a", "b"})) << "both in the same update, in the order taken";
    EXPECT_EQ(Requests(), 1);
    ASSERT_NE(a->Instanc(), nullptr);
    ASSERT_NE(b->Instanc(), nullptr);
    EXPECT_NE(a->Instanc(), b->Instanc());
    EXPECT_TRUE(a->Instanc()->ActiveSelf());
    EXPECT_NE(a->Instanc()->GetComponent<ResCacheListen>(), nullptr);
    EXPECT_TRUE(ResCacheManager::IsLoadCache(prefab));

    // Loaded: the next request is told on the next update, still not inside the call.
    PrefabResCache* c = Load("c");
    EXPECT_EQ(heard->size(), 2u);
    player.RunFrame();
    EXPECT_EQ(heard->back(), "c");
    EXPECT_EQ(Requests(), 1);
    // Recycle clears the pointer it is passed, which here is the loop's copy; a, b and c keep
    // their old values and must not be used from here on.
    for (auto* h : {a, b, c})
        ResCacheManager::Recycle(h, true);
}

TEST_F(ResCacheManagerTest, AHandleGivenBackBeforeItsAssetArrivesHearsNothing) {
    PrefabResCache* early = Load("early");
    ResCacheManager::Recycle(early, false);
    EXPECT_EQ(early, nullptr) << "the caller's reference is cleared";
    player.RunFrame();
    player.RunFrame();
    EXPECT_TRUE(heard->empty());
    EXPECT_TRUE(ResCacheManager::IsLoadCache(prefab)) << "the asset still loads, then waits out its expiry";
}

TEST_F(ResCacheManagerTest, AParkedInstanceIsReusedUnderTheHiddenRoot) {
    PrefabResCache* first = Load("first");
    RunUntilHeard(1);
    engine::GameObject* instance = first->Instanc();
    ResCacheManager::Recycle(first, false);
    engine::Transform* root = instance->GetTransform()->Parent();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetGameObject()->Name(), "ResCacheRecycleRoot");
    EXPECT_FALSE(root->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(instance->ActiveSelf());

    PrefabResCache* again = Load("again");
    // The count is the size of the whole log: "first" is already in it, so 2 waits for "again".
    RunUntilHeard(2);
    EXPECT_EQ(again->Instanc(), instance);
    EXPECT_TRUE(instance->ActiveSelf());
    ResCacheManager::Recycle(again, true);
}

TEST_F(ResCacheManagerTest, APreloadMakesItsInstanceAtTheFirstRead) {
    PrefabResCache* handle =
        ResCacheManager::PreLoadPrefab(prefab, Tell("pre"), nullptr, P::ReferenceCache, 60.0f);
    RunUntilHeard(1);
    EXPECT_EQ(*heard, Heard{"pre"});
    // Reads the field itself, because Instanc() would make the instance and hide the difference.
    EXPECT_FALSE(handle->_Instanc) << "nothing made when told";
    engine::GameObject* made = handle->Instanc();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(handle->Instanc(), made);

    // SetParent makes it too, hung under the parent with a reset pose.
    PrefabResCache* placed =
        ResCacheManager::PreLoadPrefab(prefab, Tell("placed"), nullptr, P::ReferenceCache, 60.0f);
    RunUntilHeard(2);
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    placed->SetParent(parent->GetTransform());
    ASSERT_NE(placed->_Instanc.Get(), nullptr);
    EXPECT_EQ(placed->Parent(), parent->GetTransform());
    EXPECT_EQ(placed->_Instanc->GetTransform()->LocalScale(), engine::Vector3::One());
    ResCacheManager::Recycle(handle, true);
    ResCacheManager::Recycle(placed, true);
}

TEST_F(ResCacheManagerTest, AnInstanceDestroyedFromOutsideIsMadeAgain) {
    PrefabResCache* handle = Load("h");
    RunUntilHeard(1);
    engine::GameObject* first = handle->Instanc();
    engine::Object::Destroy(first);
    player.RunFrame();  // freed at the end of the frame; its listener tells the handle
    engine::GameObject* second = handle->Instanc();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->IsMarkedForDestroy());
    // The new instance must carry a listener tied to the same handle, or a second destruction from
    // outside would go unnoticed.
    EXPECT_EQ(second->GetComponent<ResCacheListen>()->listenCallback, handle);
    ResCacheManager::Recycle(handle, true);
}

TEST_F(ResCacheManagerTest, TheAssetStaysTheLongestExpiryAskedForAfterTheLastHandle) {
    PrefabResCache* longer = Load("120", 120.0f);
    PrefabResCache* shorter = Load("60", 60.0f);
    RunUntilHeard(1);
    const double released = engine::Time::RealtimeSinceStartup();
    // The 120 s handle goes first, so the last one given back asked for only 60 s; an expiry taken
    // from the last handle would end too early.
    ResCacheManager::Recycle(longer, false);
    ResCacheManager::Recycle(shorter, false);
    std::optional<double> goneAt;
    while (!goneAt && engine::Time::RealtimeSinceStartup() < released + 200.0) {
        player.RunFrame();
        // The automatic sweep comes only at intervals, so a sweep after every frame is needed to
        // catch the moment of expiry.
        ResCachePolicyMgr::UnloadCachePolicy(P::ReferenceCache, false, std::nullopt);
        if (!ResCacheManager::IsLoadCache(prefab)) goneAt = engine::Time::RealtimeSinceStartup();
    }
    ASSERT_TRUE(goneAt);
    // The asset goes in the sweep at exactly 120 s: reaching the expiry is enough, it need not be
    // passed.
    EXPECT_DOUBLE_EQ(*goneAt - released, 120.0);
    EXPECT_EQ(ResCacheManager::Organizers.count(prefab), 0u);

    // Gone: a new request loads again.
    const int before = Requests();
    PrefabResCache* fresh = Load("fresh");
    RunUntilHeard(3);
    EXPECT_EQ(Requests() - before, 1);
    EXPECT_EQ(heard->back(), "fresh");
    ResCacheManager::Recycle(fresh, true);
}

// 100 days of uptime: a float clock would count in whole seconds there and let the asset go early.
TEST_F(ResCacheManagerTest, TheExpiryHoldsToTheFractionAfterDaysOfUptime) {
    PrefabResCache* handle = Load("late", 120.0f);
    RunUntilHeard(1);
    // At 8640000.4 s neighbouring floats lie 1 s apart: the start would read 8640000 and 119.9 s
    // later 8640120, a difference of 120, so the asset would go 0.1 s early. As doubles the times
    // keep their fractions.
    const double released = 100 * 86400.0 + 0.4;
    player.Clocks().realtime = released;
    ResCacheManager::Recycle(handle, false);
    for (const double after : {119.9, 120.1}) {
        player.Clocks().realtime = released + after;
        ResCachePolicyMgr::UnloadCachePolicy(P::ReferenceCache, false, std::nullopt);
        EXPECT_EQ(ResCacheManager::IsLoadCache(prefab), after < 120.0) << after << " s after the last handle";
    }
}

TEST_F(ResCacheManagerTest, AFailedLoadTellsItsHandlesAndTheNextRequestLoadsAgain) {
    // Takes the file name from the fixture's path, so "T7.prefab" gives
    // "Assets/Art/Prefab/UI/MissingT7.prefab", a path with no file behind it.
    const std::string missing = "Assets/Art/Prefab/UI/Missing" + prefab.substr(prefab.rfind('/') + 1);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const int before = Requests();
        AssetResCache* a = ResCacheManager::LoadAsset(missing, engine::AssetKind::GameObject, Tell("a"),
                                                      nullptr, P::ReferenceCache, 60.0f);
        AssetResCache* b = ResCacheManager::LoadAsset(missing, engine::AssetKind::GameObject, Tell("b"),
                                                      nullptr, P::ReferenceCache, 60.0f);
        // Emptied after the requests and before the frame that tells them, so the log holds this
        // round's tags alone.
        heard->clear();
        RunUntilHeard(2);
        EXPECT_EQ(*heard, (Heard{"a:unusable", "b:unusable"}));
        EXPECT_EQ(Requests() - before, 1) << "each round loads once";
        EXPECT_FALSE(ResCacheManager::IsLoadCache(missing));
        ResCacheManager::Recycle(a, false);
        ResCacheManager::Recycle(b, false);
    }
    EXPECT_TRUE(log.Contains("资源加载失败  status ：NotExist"));
}

TEST_F(ResCacheManagerTest, AnAssetFreedBehindTheHandlesIsLoadedAgainForTheNextRequest) {
    PrefabResCache* first = Load("first");
    RunUntilHeard(1);
    engine::GameObject* kept = first->Instanc();
    Resource().UnloadAllResources();
    player.RunFrame();
    ASSERT_FALSE(ResCacheManager::IsLoadCache(prefab)) << "the template is gone";
    const int before = Requests();
    PrefabResCache* second = Load("second");
    RunUntilHeard(2);
    EXPECT_EQ(heard->back(), "second");
    EXPECT_EQ(Requests() - before, 1);
    ASSERT_NE(second->Instanc(), nullptr);
    EXPECT_EQ(first->Instanc(), kept) << "an instance already made stays with its handle";
    ResCacheManager::Recycle(first, false);
    ResCacheManager::Recycle(second, false);
    // The newly loaded template is now in its 60 s wait, so it is still there with no handle left.
    EXPECT_TRUE(ResCacheManager::IsLoadCache(prefab));
}

TEST_F(ResCacheManagerTest, ARequestWithoutCallbackGivesItsHandleBackWhenTold) {
    bool recycled = false;
    ResCacheManager::LoadPrefab(
        prefab, nullptr, [&recycled](IResCache*, bool) { recycled = true; }, P::ReferenceCache, 60.0f);
    player.RunFrame();
    player.RunFrame();
    ASSERT_EQ(ResCacheManager::Organizers.count(prefab), 1u);
    // The organizer stays for the asset's expiry, but the handle was given back on its own, since
    // nobody holds a pointer to it.
    EXPECT_TRUE(ResCacheManager::Organizers[prefab]->Caches.empty());
    EXPECT_FALSE(recycled) << "its recycle callback is dropped first";
}

TEST_F(ResCacheManagerTest, ACallbackMayGiveBackAndAskAgainAndAThrowingOneStopsNobody) {
    IResCache* second = nullptr;
    auto log_ = heard;
    std::string path = prefab;
    ResCacheManager::LoadPrefab(
        prefab,
        [log_, path, &second](IResCache* self) {
            // Clears the lambda's own parameter and gives the handle back while its callback is
            // running. The log and path are captured by value, and `second` by reference, since
            // the new handle must reach the test.
            ResCacheManager::Recycle(self, false);
            // Loaded already: told in this same update.
            second = ResCacheManager::LoadPrefab(
                path, [log_](IResCache*) { log_->push_back("second"); }, nullptr, P::ReferenceCache, 60.0f);
            throw std::runtime_error("callback failed");
        },
        nullptr, P::ReferenceCache, 60.0f);
    Load("third");
    EXPECT_EQ(RunUntilHeard(2), 1);
    // The first callback logs nothing. Its new request queues behind "third", which was already
    // waiting, so "third" comes before "second" although all of it happens in one frame.
    EXPECT_EQ(*heard, (Heard{"third", "second"}));
    EXPECT_TRUE(log.Contains("callback failed"));
    ResCacheManager::Recycle(second, true);
}

TEST_F(ResCacheManagerTest, ASpriteComesOutOfItsFolderAtlasOrItsOwnFile) {
    // The atlas manager's state is static; clearing it before and after keeps atlases of one test
    // out of the next.
    UIAtlasMgr::Clear();
    dir.Write("Assets/Art/Atlas/Solo/p.png", asset_test::PngBytes(4, 2));
    Reopen();
    struct Case {
        const char* path;
        bool fromAtlas;
    };
    for (const Case c :
         {Case{"Assets/Art/Atlas/Hero/a.png", true}, Case{"Assets/Art/Atlas/Solo/p.png", false}}) {
        SCOPED_TRACE(c.path);
        heard->clear();
        AssetResCache* handle =
            ResCacheManager::LoadAsset<engine::Sprite>(c.path, Tell("s"), nullptr, P::ReferenceCache, 60.0f);
        RunUntilHeard(1);
        ASSERT_EQ(*heard, Heard{"s"});
        auto* sprite = dynamic_cast<engine::Sprite*>(handle->CacheAsset());
        ASSERT_NE(sprite, nullptr);
        if (c.fromAtlas) {
            // Compares pointers: the handle must give the very sprite the atlas manager hands out,
            // not a second copy.
            EXPECT_EQ(sprite, UIAtlasMgr::GetSprite("Assets/Art/SpriteAtlas/Hero.spriteatlas", "a"));
        } else {
            EXPECT_EQ(sprite->GetRect().width, 4.0f);
            EXPECT_EQ(sprite->Pivot(), (engine::Vector2{0.5f, 0.5f}));
        }
        ResCacheManager::Recycle(handle, false);
    }
    UIAtlasMgr::Clear();
}

}  // namespace

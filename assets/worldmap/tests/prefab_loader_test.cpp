/*
 * Checks how PrefabLoader and AssetLoader share one load per path among several callers. The first
 * request starts the load and later ones queue behind it; once loaded, a request is answered
 * inside the call. RefTimes rises with each hand-out and falls with each destroying Recive, and at
 * 0 the path's cache goes. PrefabLoader hands out separate instances and can park returned ones
 * for reuse, while AssetLoader hands out the one shared asset or sprite.
 */
#include "assets/worldmap/prefab_loader.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/res_cache_policy.h"
#include "assets/res_cache_policy_mgr.h"
#include "assets/worldmap/tests/world_map_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/io/text_asset.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace WorldMapSystem::AssetLoad {
namespace {

constexpr const char* kTree = "Assets/Art/Prefab/Map/Tree.prefab";

class PrefabLoaderTest : public world_map_test::WorldMapFixture {
protected:
    PrefabLoader loader;
    // Ref turns false when its object is destroyed, so the tests can ask whether an instance still
    // lives.
    std::vector<engine::Ref<engine::GameObject>> got;

    void Ask(const std::string& path = kTree) {
        loader.LoadPrefab<engine::GameObject>(
            path, [this](engine::GameObject* go) { got.emplace_back(go); }, eResCachePolicy::SceneCache);
    }
    // Counts load requests at the resource component, which tells a shared or parked answer from a
    // new load.
    int Reads() const { return resource->GetCounts().requests; }
    // Gives -1 when the path has no cache, which keeps that apart from a count of 0.
    int RefTimes(const std::string& path = kTree) const {
        const auto* cache = loader.FindResCache(path);
        return cache ? cache->RefTimes() : -1;
    }
};

TEST_F(PrefabLoaderTest, TwoRequestsBeforeTheLoadShareOneLoadInCallOrder) {
    Ask();
    Ask();
    EXPECT_TRUE(got.empty());
    Frames(2);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(Reads(), 1);
    ASSERT_TRUE(got[0] && got[1]);
    EXPECT_NE(got[0].Get(), got[1].Get());
    EXPECT_FALSE(got[0]->ActiveSelf());  // placing and showing is the caller's work
    EXPECT_EQ(RefTimes(), 2);
    Ask();  // loaded: answered inside the call
    EXPECT_EQ(got.size(), 3u);
    EXPECT_EQ(Reads(), 1);
}

TEST_F(PrefabLoaderTest, AGivenBackInstanceIsTheNextHandedOut) {
    Ask();
    Frames(2);
    engine::GameObject* first = got[0].Get();
    first->SetActive(true);
    // The false flag parks the instance and leaves the count at 1; the next hand-out makes it 2,
    // and the destroying return further down takes it back to 1.
    loader.Recive(kTree, first, false, {});
    EXPECT_EQ(first->GetTransform()->Parent()->GetGameObject()->Name(), "LoadRecycleRoot");
    EXPECT_FALSE(first->ActiveInHierarchy());  // hidden under the inactive root
    Ask();
    EXPECT_EQ(got[1].Get(), first);
    EXPECT_TRUE(first->ActiveSelf());  // as it came back
    EXPECT_EQ(RefTimes(), 2);

    loader.Recive("", first, true, {});  // an empty path does nothing
    EXPECT_EQ(RefTimes(), 2);
    loader.Recive(kTree, first, true, {});
    EXPECT_FALSE(got[0]);  // destroyed at once
    EXPECT_EQ(RefTimes(), 1);
    EXPECT_EQ(resource->GetCounts().unloads, 0);  // the template stays
}

TEST_F(PrefabLoaderTest, TheLastDestroyingReleaseUnloadsOnceAndDropsTheCache) {
    Ask();
    Ask();
    Frames(2);
    // Two hand-outs, two destroying returns: 2, 1, 0. The cache is gone at once, while the unload
    // is checked after a frame has run.
    loader.Recive(kTree, got[0].Get(), true, {});
    loader.Recive(kTree, got[1].Get(), true, {});
    EXPECT_EQ(loader.FindResCache(kTree), nullptr);
    Frames(1);
    EXPECT_EQ(resource->GetCounts().unloads, 1);
    Ask();
    Frames(2);
    EXPECT_EQ(Reads(), 2);
    EXPECT_TRUE(got[2]);
}

TEST_F(PrefabLoaderTest, UnLoadAllDestroysParkedInstancesAndTheNextRequestLoadsAgain) {
    Ask();
    Frames(2);
    engine::GameObject* parked = got[0].Get();
    loader.Recive(kTree, parked, false, {});
    loader.UnLoadAll();
    EXPECT_EQ(loader.FindResCache(kTree), nullptr);
    // A frame runs before the check so that a deferred destruction is done by then.
    Frames(1);
    EXPECT_FALSE(got[0]);
    Ask();
    Frames(2);
    EXPECT_EQ(Reads(), 2);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(got[1]);
}

TEST_F(PrefabLoaderTest, AFailedLoadAnswersEveryCallerWithNull) {
    const std::string missing = "Assets/Art/Prefab/Map/None.prefab";
    Ask(missing);
    Ask(missing);
    Frames(2);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_FALSE(got[0] || got[1]);
    // The load's failure once, then one GetInstance failure per caller.
    EXPECT_EQ(log.CountContaining("GetInstance()资源加载失败---》" + missing), 2u);
    // This text is also part of the GetInstance lines, so those 2 count again beside the load's
    // own 1.
    EXPECT_EQ(log.CountContaining("资源加载失败---》" + missing), 3u);
    EXPECT_EQ(loader.LoadPrefab(missing, eResCachePolicy::SceneCache), nullptr);
    EXPECT_EQ(Reads(), 1);  // not retried while the cache lives
}

TEST_F(PrefabLoaderTest, ARequestBeforeTheLoadFinishedGetsNullAndParentIsIgnored) {
    // This form cannot wait: it starts the load and returns null, and a call after two frames
    // returns an instance.
    EXPECT_EQ(loader.LoadPrefab<engine::GameObject>(kTree, eResCachePolicy::SceneCache), nullptr);
    EXPECT_TRUE(log.Contains("GetInstance()资源加载失败---》" + std::string(kTree)));
    Frames(2);
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    auto* made = dynamic_cast<engine::GameObject*>(
        loader.LoadPrefab(kTree, parent->GetTransform(), eResCachePolicy::SceneCache));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetTransform()->Parent(), nullptr);
}

TEST_F(PrefabLoaderTest, ClearingBeforeTheLoadEndsTheQueuedCallers) {
    Ask();
    loader.UnLoadAll();
    // UnLoadAll answers a queued caller with null inside the call, so nobody is left waiting for
    // an answer that will not come.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FALSE(got[0]);
    Frames(2);  // the load's answer reaches no cache
    EXPECT_EQ(got.size(), 1u);
}

using AssetLoaderTest = world_map_test::WorldMapFixture;

TEST_F(AssetLoaderTest, LoadAssetWithACallbackKeepsTheAssetPermanently) {
    // The policy manager is reached through static functions, so a path used elsewhere could bring
    // policies from another test and spoil the checks below.
    const std::string path = "Assets/Text/shared.txt";  // recorded by no other test
    dir.Write(path, "shared");
    AssetLoader loader;
    std::vector<engine::TextAsset*> got;
    const std::function<void(engine::TextAsset*)> record = [&got](engine::TextAsset* t) { got.push_back(t); };
    loader.LoadAsset<engine::TextAsset>(path, record, eResCachePolicy::SceneCache);
    Frames(2);
    loader.LoadAsset<engine::TextAsset>(path, record, eResCachePolicy::SceneCache);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NE(got[0], nullptr);
    EXPECT_EQ(got[0], got[1]);  // the asset itself, shared
    ResCachePolicy* entry = nullptr;
    ASSERT_TRUE(ResCachePolicyMgr::GetCachePolicy(path, entry));
    // The requests asked for SceneCache; the callback form records PermanentCache in its place.
    EXPECT_TRUE(entry->ContainsPolicy(eResCachePolicy::PermanentCache));
    EXPECT_FALSE(entry->ContainsPolicy(eResCachePolicy::SceneCache));
    EXPECT_EQ(loader.FindResCache(path)->RefTimes(), 2);
    // The count of 2 needs two returns, though both callers hold the same pointer.
    loader.Recive(path, got[0], true, {});
    EXPECT_NE(loader.FindResCache(path), nullptr);
    loader.Recive(path, got[0], true, {});
    EXPECT_EQ(loader.FindResCache(path), nullptr);
}

TEST_F(AssetLoaderTest, ASpriteOfATextureCoversItWholeAndLivesAsLongAsItsCache) {
    const std::string path = "Assets/Art/Map/flag_sprite.png";  // recorded by no other test
    dir.Write(path, asset_test::PngBytes(6, 4));
    dir.Write("Assets/Art/Map/flag_other.png", asset_test::PngBytes(2, 2));
    AssetLoader loader;
    std::vector<engine::Sprite*> got;
    const std::function<void(engine::Sprite*)> record = [&got](engine::Sprite* s) { got.push_back(s); };
    loader.LoadAsset<engine::Sprite>(path, record, eResCachePolicy::SceneCache);
    Frames(2);
    loader.LoadAsset<engine::Sprite>(path, record, eResCachePolicy::SceneCache);
    ASSERT_EQ(got.size(), 2u);
    ASSERT_NE(got[0], nullptr);
    EXPECT_EQ(got[0], got[1]) << "one sprite per path";
    const engine::Rect rect = got[0]->GetRect();
    EXPECT_EQ((std::vector<float>{rect.x, rect.y, rect.width, rect.height}),
              (std::vector<float>{0, 0, 6, 4}));
    EXPECT_EQ(got[0]->Pivot().x, 0.5f);
    EXPECT_EQ(got[0]->Pivot().y, 0.5f);
    engine::Texture2D* texture = nullptr;
    loader.LoadAsset<engine::Texture2D>(
        path, [&texture](engine::Texture2D* t) { texture = t; }, eResCachePolicy::SceneCache);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(got[0]->Texture().get(), texture) << "over the loaded texture, not a copy";
    // Two sprite requests and one texture request were answered from a single read of the file.
    EXPECT_EQ(resource->GetCounts().reads, 1);

    // Released with the cache: three hand-outs, three destroying give-backs.
    const std::weak_ptr<engine::Sprite> sprite = got[0]->shared_from_this();
    // A weak_ptr watches without keeping the sprite alive. The count goes 3, 2, 1, and got[0]
    // stays valid until the return that takes it to 0.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(sprite.expired()) << "give-back " << i;
        loader.Recive(path, got[0], true, {});
    }
    EXPECT_EQ(loader.FindResCache(path), nullptr);
    EXPECT_TRUE(sprite.expired());

    // UnLoadAll forgets them too; a failed load and an asset that is no texture give null.
    got.clear();
    loader.LoadAsset<engine::Sprite>("Assets/Art/Map/flag_other.png", record, eResCachePolicy::SceneCache);
    loader.LoadAsset<engine::Sprite>("Assets/Art/Map/none.png", record, eResCachePolicy::SceneCache);
    loader.LoadAsset<engine::Sprite>("Assets/Text/a.txt", record, eResCachePolicy::SceneCache);
    Frames(2);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_NE(got[0], nullptr);
    EXPECT_EQ(got[1], nullptr);
    EXPECT_EQ(got[2], nullptr);
    // The first path's sprite went with its cache and the two failures stored none, which leaves
    // the one over flag_other.png.
    EXPECT_EQ(loader.Sprites().Count(), 1u);
    loader.UnLoadAll();
    EXPECT_EQ(loader.Sprites().Count(), 0u);
}

}  // namespace
}  // namespace WorldMapSystem::AssetLoad

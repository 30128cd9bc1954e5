#include "assets/worldmap/prefab_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/res_cache_policy.h"
#include "assets/res_cache_policy_mgr.h"
#include "assets/worldmap/tests/world_map_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/io/text_asset.h"

namespace WorldMapSystem::AssetLoad {
namespace {

constexpr const char* kTree = "Assets/Art/Prefab/Map/Tree.prefab";

class PrefabLoaderTest : public world_map_test::WorldMapFixture {
protected:
    PrefabLoader loader;
    std::vector<engine::Ref<engine::GameObject>> got;

    void Ask(const std::string& path = kTree) {
        loader.LoadPrefab<engine::GameObject>(
            path, [this](engine::GameObject* go) { got.emplace_back(go); }, eResCachePolicy::SceneCache);
    }
    int Reads() const { return resource->GetCounts().requests; }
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
    EXPECT_EQ(log.CountContaining("资源加载失败---》" + missing), 3u);
    EXPECT_EQ(loader.LoadPrefab(missing, eResCachePolicy::SceneCache), nullptr);
    EXPECT_EQ(Reads(), 1);  // not retried while the cache lives
}

TEST_F(PrefabLoaderTest, ARequestBeforeTheLoadFinishedGetsNullAndParentIsIgnored) {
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
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FALSE(got[0]);
    Frames(2);  // the load's answer reaches no cache
    EXPECT_EQ(got.size(), 1u);
}

using AssetLoaderTest = world_map_test::WorldMapFixture;

TEST_F(AssetLoaderTest, LoadAssetWithACallbackKeepsTheAssetPermanently) {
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
    EXPECT_TRUE(entry->ContainsPolicy(eResCachePolicy::PermanentCache));
    EXPECT_FALSE(entry->ContainsPolicy(eResCachePolicy::SceneCache));
    EXPECT_EQ(loader.FindResCache(path)->RefTimes(), 2);
    loader.Recive(path, got[0], true, {});
    EXPECT_NE(loader.FindResCache(path), nullptr);
    loader.Recive(path, got[0], true, {});
    EXPECT_EQ(loader.FindResCache(path), nullptr);
}

}  // namespace
}  // namespace WorldMapSystem::AssetLoad

/*
 * Checks the pool's housekeeping: timed and manual full clears, the periodic template check, the
 * scene toggle, and the delays that run on game or real time. Fake script and battle links are
 * installed through global setters, so a test can count collections or make one step throw. Time
 * moves only with RunFrame, one second a frame in the ordinary fixture and none in the stopped
 * one, and tests zero the pool's counters first when they need an exact threshold.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/pool_manager.h"
#include "assets/pool_manager_links.h"
#include "assets/res_cache_policy_mgr.h"
#include "assets/tests/pool_fixture.h"
#include "platform/core/transform.h"

namespace {

using asset_test::PoolFixture;

struct FakeRuntime final : IPoolScriptRuntime {
    bool HasRuntime() const override { return true; }
    void Tick() override { ++ticks; }
    // Reports the collect function only while the switch is on, so a test can show that the pool
    // asks before it calls.
    bool HasFunction(std::string_view name) const override {
        return withCollect && name == "CallCollectGarbage";
    }
    void CallFunction(std::string_view name) override { calls.emplace_back(name); }
    bool withCollect = true;
    int ticks = 0;
    std::vector<std::string> calls;
};

// Fails one step of a full clear, so a test can see whether the steps after it still run.
struct ThrowingBattle final : IPoolBattleLinks {
    void ClearBuffFactory() override { throw std::runtime_error("buff factory broke"); }
    bool HasGameCtrl() const override { return true; }
};

class PoolManagerUpkeep : public PoolFixture {
protected:
    // The links are global, and the destructor resets them even when an ASSERT has ended the test
    // early.
    ~PoolManagerUpkeep() override {
        PoolManagerLinks::SetScriptRuntime(nullptr);
        PoolManagerLinks::SetBattle(nullptr);
    }
};

TEST_F(PoolManagerUpkeep, TheTimedFullClearComesOncePreGCTimePasses300Seconds) {
    engine::GameObject* go = PopNow("X");
    pool->Push("X", go);
    const engine::Ref<engine::GameObject> ref(go);
    pool->preGCTime = 0.0f;
    // Three hundred one-second frames bring the counter to exactly 300, and the clear needs more
    // than 300, so it comes with the next frame.
    for (int i = 0; i < 300; ++i)
        player.RunFrame();
    EXPECT_TRUE(ref) << "300 s is not past 300 s";
    EXPECT_FLOAT_EQ(pool->preGCTime, 300.0f);
    player.RunFrame();
    player.RunFrame();
    EXPECT_FALSE(ref);
    // The clear restarts the counter, so at most the last frame's second has been added since.
    EXPECT_LT(pool->preGCTime, 2.0f);
}

// Every fifth clear, counted from the first, collects twice. Over eleven clears that makes 3 x 2 +
// 8 x 1 = 14 collections, and each tick is matched by one call of the collect function.
TEST_F(PoolManagerUpkeep, TheDoubleCollectionComesAtTheFirstSixthAndEleventhClear) {
    auto runtime = std::make_shared<FakeRuntime>();
    PoolManagerLinks::SetScriptRuntime(runtime);
    std::vector<int> ticks;
    for (int i = 0; i < 11; ++i) {
        const int before = runtime->ticks;
        pool->ClearPool();
        ticks.push_back(runtime->ticks - before);
    }
    EXPECT_EQ(ticks, (std::vector<int>{2, 1, 1, 1, 1, 2, 1, 1, 1, 1, 2}));
    EXPECT_EQ(runtime->calls.size(), 14u);
    EXPECT_EQ(runtime->calls.front(), "CallCollectGarbage");

    runtime->withCollect = false;
    runtime->calls.clear();
    pool->ClearPool();
    EXPECT_TRUE(runtime->calls.empty());
}

TEST_F(PoolManagerUpkeep, AThrowingStepIsLoggedAndTheClearGoesOn) {
    PoolManagerLinks::SetBattle(std::make_shared<ThrowingBattle>());
    auto runtime = std::make_shared<FakeRuntime>();
    PoolManagerLinks::SetScriptRuntime(runtime);
    engine::GameObject* go = PopNow("X");
    pool->Push("X", go);
    pool->ClearPool();
    EXPECT_EQ(log.CountContaining("buff factory broke"), 1u);
    EXPECT_FALSE(pool->mIsAutoClearAll);
    // Two ticks, because this is the pool's first clear and therefore one with the double
    // collection.
    EXPECT_EQ(runtime->ticks, 2) << "the steps after the broken one ran";
    EXPECT_EQ(pool->PooledCount(), 0u);
}

TEST_F(PoolManagerUpkeep, AnAllPooledTemplateSurvivesTheCheckAndGoesAfterAFullClear) {
    // Templates no other test loads: the policy cache outlives each test.
    const std::string xPath = "Assets/Art/Model/Checked.prefab", yPath = "Assets/Art/Model/Held.prefab";
    dir.Write(xPath, R"({"name": "Checked"})");
    dir.Write(yPath, R"({"name": "Held"})");
    Reopen();
    engine::GameObject* x = PopNow(xPath, "", eResCachePolicy::SceneCache);
    engine::GameObject* y = PopNow(yPath, "", eResCachePolicy::PermanentCache);
    pool->Push(xPath, x);
    pool->Push(yPath, y);
    // Starts the check's clock at a known point, so the sixty one-second frames below cover its
    // interval.
    pool->runTime = 0.0f;
    for (int i = 0; i < 60; ++i)
        player.RunFrame();
    EXPECT_TRUE(pool->Dic_MergerObj.contains(xPath));
    EXPECT_TRUE(pool->Dic_MergerObj.contains(yPath));

    // The clear destroys the pooled instances. Until then they keep their templates in use, which
    // is why both records survive the first check.
    pool->ClearPool();
    for (int i = 0; i < 60; ++i)
        player.RunFrame();
    EXPECT_FALSE(pool->Dic_MergerObj.contains(xPath));
    EXPECT_FALSE(pool->Dic_MergerObj.contains(yPath));
    ResCachePolicy* entry = nullptr;
    // Both records leave the pool, but the cache policy decides what follows: the scene-cached
    // asset is marked for unloading and the permanent one is not.
    ASSERT_TRUE(ResCachePolicyMgr::GetCachePolicy(xPath, entry));
    EXPECT_TRUE(entry->IsActiveUnload);
    ASSERT_TRUE(ResCachePolicyMgr::GetCachePolicy(yPath, entry));
    EXPECT_FALSE(entry->IsActiveUnload) << "held for good";
}

// The argument says whether the scene really changes. With false, objects under the specify root
// stay; with true, they are destroyed too.
TEST_F(PoolManagerUpkeep, ToggleSceneSparesTheSpecifyRootUnlessTheSceneChanges) {
    engine::GameObject* kept = engine::GameObject::Create("kept");
    kept->GetTransform()->SetParent(pool->specifyRoot()->GetTransform());
    const engine::Ref<engine::GameObject> ref(kept);
    pool->ClearPoolByToggleScene(false);
    player.RunFrame();
    EXPECT_TRUE(ref);
    pool->ClearPoolByToggleScene(true);
    player.RunFrame();
    EXPECT_FALSE(ref);
}

TEST_F(PoolManagerUpkeep, TheQuixRootIsEmptiedAndTheSharedMapObjectIsMadeOnce) {
    engine::GameObject* view = engine::GameObject::Create("view");
    view->GetTransform()->SetParent(pool->quixTemporaryRoot()->GetTransform());
    const engine::Ref<engine::GameObject> ref(view);
    pool->ClearQuixDeleteCache();
    player.RunFrame();
    EXPECT_FALSE(ref);

    pool->ShowOrHiddenMap_ZS(true);
    EXPECT_FALSE(pool->mMap_ZS) << "no template yet";
    engine::GameObject* map = engine::GameObject::Create("Map_ZS");
    engine::GameObject::Create("Node")->GetTransform()->SetParent(map->GetTransform());
    pool->templeteMap_ZS = map;
    // The first call with a template makes the object even though it asks for hiding, and leaves
    // it inactive. Later calls only switch that same instance.
    pool->ShowOrHiddenMap_ZS(false);
    ASSERT_TRUE(pool->mMap_ZS);
    EXPECT_FALSE(pool->mMap_ZS->ActiveSelf());
    engine::GameObject* made = pool->mMap_ZS.Get();
    pool->ShowOrHiddenMap_ZS(true);
    EXPECT_EQ(pool->mMap_ZS.Get(), made);
    EXPECT_TRUE(made->ActiveSelf());
    EXPECT_NE(pool->FindChildByMap_ZS("Node"), nullptr);
    EXPECT_EQ(pool->FindChildByMap_ZS("None"), nullptr);
}

class PoolManagerStoppedTime : public PoolFixture {
protected:
    // A frame length of zero freezes game time while frames still run.
    PoolManagerStoppedTime() : PoolFixture(0.0f) {}
};

TEST_F(PoolManagerStoppedTime, NothingRunsOnGameTimeButRealTimePushes) {
    engine::GameObject* scaled = PopNow("X");
    engine::GameObject* real = PopNow("X");
    ASSERT_NE(scaled, nullptr);
    pool->PushDelay("X", scaled, 0.5f);
    // The last argument makes this delay count real time, so it ends although game time stands
    // still. The other push stays in the delay list.
    pool->PushDelay("X", real, 0.5f, true);
    // At one second a frame, 400 frames would pass the 300-second clear, yet both game-time
    // counters must still read zero.
    for (int i = 0; i < 400; ++i)
        player.RunFrame();
    EXPECT_EQ(pool->PooledCount(PoolManager::KeyHash("X")), 1u) << "only the real-time push";
    EXPECT_EQ(pool->delays.size(), 1u);
    EXPECT_EQ(pool->preGCTime, 0.0f);
    EXPECT_EQ(pool->runTime, 0.0f);
}

}  // namespace

/*
 * Drives AssetLoad through the fixture's scene, event and resource components and checks when its
 * callbacks run and with what. A scene request queues its callback; running frames lets the
 * components load or unload and announce it, and AssetLoad then answers the callbacks waiting
 * under that scene's name. Record turns the answers into strings in calls, so one comparison
 * checks both order and content. The asset tests at the end follow the same order of request,
 * frames and check.
 */
#include "assets/worldmap/asset_load.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/res_cache_policy_mgr.h"
#include "assets/worldmap/tests/world_map_fixture.h"
#include "platform/io/text_asset.h"

namespace WorldMapSystem::AssetLoad {
namespace {

using world_map_test::TestScene;

class AssetLoadTest : public world_map_test::WorldMapFixture {
protected:
    // As a member of the derived fixture it is built after GameEntry's components are set and
    // destroyed before they are cleared.
    AssetLoad load;
    std::vector<std::string> calls;

    // Builds a callback that notes its tag with the scene's name, as in "a:Castle", or "a:null"
    // for an empty pointer. Without keep the scene object dies when the callback returns.
    std::function<void(std::unique_ptr<TestScene>)> Record(
        std::string tag, std::vector<std::unique_ptr<TestScene>>* keep = nullptr) {
        return [this, tag, keep](std::unique_ptr<TestScene> scene) {
            calls.push_back(tag + (scene ? ":" + scene->CurScene().Name() : ":null"));
            if (keep) keep->push_back(std::move(scene));
        };
    }
};

TEST_F(AssetLoadTest, QueuedCallbacksRunOnceInOrderEachWithItsOwnScene) {
    std::vector<std::unique_ptr<TestScene>> scenes;
    load.LoadScene<TestScene>("Castle", Record("a", &scenes));
    load.LoadScene<TestScene>("Castle", Record("b", &scenes));
    EXPECT_TRUE(calls.empty());
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:Castle", "b:Castle"}));
    ASSERT_EQ(scenes.size(), 2u);
    // Each request gets its own TestScene object, yet both hold the same loaded scene, as the
    // equality below shows.
    EXPECT_NE(scenes[0].get(), scenes[1].get());
    EXPECT_TRUE(scenes[0]->CurScene().IsValid());
    EXPECT_EQ(scenes[0]->CurScene(), scenes[1]->CurScene());
    EXPECT_GE(log.CountContaining(engine::LogLevel::Error, "OnLoadSceneSuccess"), 1u);

    // The next load of that scene runs none of them again.
    GameEntry::Scene()->UnloadScene("Assets/Scenes/Castle.vexa");
    Frames(2);
    GameEntry::Scene()->LoadScene("Assets/Scenes/Castle.vexa");
    Frames(2);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(AssetLoadTest, AnUnrequestedSceneLogsAndRunsNothing) {
    load.LoadScene<TestScene>("Castle", Record("a"));
    load.UnLoadScene<TestScene>("Castle", {});  // before the load: its callbacks are dropped
    Frames(2);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "OnLoadSceneSuccess"), 1u);
    EXPECT_TRUE(GameEntry::Scene()->SceneIsLoaded("Assets/Scenes/Castle.vexa"));
}

TEST_F(AssetLoadTest, AnInvalidSceneLogsAndDropsItsCallback) {
    load.LoadScene<TestScene>("Castle", Record("a"));
    engine::LoadSceneSuccessEventArgs early;  // told before the scene exists
    early.SceneAssetName = "Assets/Scenes/Castle.vexa";
    // FireNow delivers inside the call, so the log is checked before a frame has run. The real
    // load that follows finds no callback left, since the invalid scene used it up.
    events->FireNow(nullptr, early);
    EXPECT_TRUE(log.Contains("Loaded scene 'Castle' is invalid."));
    Frames(2);
    EXPECT_TRUE(calls.empty());
}

TEST_F(AssetLoadTest, UnLoadSceneCallbackRunsOnceOnTheNextUnloadWithNoScene) {
    load.LoadScene<TestScene>("Castle", Record("load"));
    Frames(2);
    // The callback waits for the unload that the scene component starts below; an unload has no
    // scene to pass, hence "unload:null".
    load.UnLoadScene<TestScene>("Castle", Record("unload"));
    GameEntry::Scene()->UnloadScene("Assets/Scenes/Castle.vexa");
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"load:Castle", "unload:null"}));
    EXPECT_TRUE(log.Contains("OnUnLoadSceneSuccess"));
    // A second load and unload adds nothing: calls stays at 2 because each callback was dropped
    // after its one run.
    GameEntry::Scene()->LoadScene("Assets/Scenes/Castle.vexa");
    Frames(2);
    GameEntry::Scene()->UnloadScene("Assets/Scenes/Castle.vexa");
    Frames(2);
    EXPECT_EQ(calls.size(), 2u);
}

// A callback that queues another for its scene, or throws, does not stop the pass.
TEST_F(AssetLoadTest, ACallbackQueuingOrThrowingStillEndsThePass) {
    load.LoadScene<TestScene>("Castle", [this](std::unique_ptr<TestScene>) {
        calls.push_back("first");
        // Queued while the scene's callbacks are being run, so it lands behind "second" and is
        // answered within the same two frames; the throw after it is logged and stops neither.
        load.LoadScene<TestScene>("Castle", Record("queued inside"));
        throw std::runtime_error("callback failed");
    });
    load.LoadScene<TestScene>("Castle", Record("second"));
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second:Castle", "queued inside:Castle"}));
    EXPECT_TRUE(log.Contains("callback failed"));
}

TEST_F(AssetLoadTest, AFailedSceneLoadEndsItsWaitersWithNoScene) {
    load.LoadScene<TestScene>("Nowhere", Record("a"));
    Frames(2);
    EXPECT_EQ(calls, std::vector<std::string>{"a:null"});
}

TEST_F(AssetLoadTest, AssetLoadsRecordTheirPolicyAndFailuresCallBackWithNull) {
    std::vector<engine::Object*> got;
    load.Load<engine::TextAsset>(
        "Assets/Text/a.txt", [&got](engine::TextAsset* t) { got.push_back(t); }, eResCachePolicy::SceneCache);
    // The path holds a text asset, so asking for a GameObject answers null.
    load.Load<engine::GameObject>(
        "Assets/Text/a.txt", [&got](engine::GameObject* g) { got.push_back(g); },
        eResCachePolicy::SceneCache);
    load.Load<engine::TextAsset>(
        "Assets/Text/none.txt", [&got](engine::TextAsset* t) { got.push_back(t); },
        eResCachePolicy::SceneCache);
    // The form without a callback returns null here because no frame has run to finish the load.
    EXPECT_EQ(load.Load<engine::TextAsset>("Assets/Text/a.txt", eResCachePolicy::SceneCache), nullptr);
    EXPECT_TRUE(got.empty());
    Frames(2);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_NE(got[0], nullptr);
    EXPECT_EQ(got[1], nullptr);
    EXPECT_EQ(got[2], nullptr);
    engine::Object* cached = nullptr;
    EXPECT_TRUE(ResCachePolicyMgr::TryCacheAsset("Assets/Text/a.txt", cached));
    EXPECT_TRUE(log.Contains("资源加载失败  status ：NotExist   errorMessage : "));
    EXPECT_TRUE(log.Contains("   assetName:Assets/Text/none.txt"));
}

// Two holders of one asset: giving one back leaves the asset loaded for the other.
TEST_F(AssetLoadTest, UnLoadReleasesTheAssetOnce) {
    // Ref turns false once its object is destroyed, which shows the moment of the real unload.
    std::vector<engine::Ref<engine::Object>> got;
    for (int i = 0; i < 2; ++i)
        load.Load<engine::TextAsset>(
            "Assets/Text/a.txt", [&got](engine::TextAsset* t) { got.emplace_back(t); },
            eResCachePolicy::NoCache);
    Frames(2);
    ASSERT_EQ(got.size(), 2u);
    // Two loads give two holds: the first UnLoad goes from 2 to 1 and unloads nothing, the second
    // reaches 0 and raises unloads to 1.
    load.UnLoad(got[0].Get());
    Frames(1);
    EXPECT_TRUE(got[1]);
    EXPECT_EQ(resource->GetCounts().unloads, 0);
    load.UnLoad(got[1].Get());
    Frames(1);
    EXPECT_FALSE(got[1]);
    EXPECT_EQ(resource->GetCounts().unloads, 1);
}

}  // namespace
}  // namespace WorldMapSystem::AssetLoad

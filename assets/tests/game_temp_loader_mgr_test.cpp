/*
 * Checks the loader that merges concurrent loads of one path into one request, and then the
 * delayed unloading of unused assets. Callers pass a success and a failure callback; the request
 * is answered while a frame runs, and the callbacks of those who joined are called in the order
 * they asked. Calls turns outcomes into text in one list, so a single comparison shows who was
 * answered, how and in which order. The loader pool is static, so its waiting count is compared
 * with one taken earlier in the test.
 */
#include "assets/game_temp_loader_mgr.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "assets/asset_instance.h"
#include "assets/class_obj_pool.h"
#include "assets/tests/asset_fixture.h"
#include "platform/base/main_thread.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/resource/resources.h"

namespace {

using asset_test::AssetFixture;
using engine::LoadResourceStatus;

class GameTempLoaderMgrTest : public AssetFixture {};

// Success and failure callbacks that write what they saw, in call order, into one list.
struct Calls {
    // The callbacks hold the address of this object, so it has to outlive the frame that answers
    // the load.
    std::vector<std::string> seen;
    std::vector<engine::Object*> assets;

    engine::LoadAssetSuccessCallback Success(std::string tag) {
        return [this, tag](const std::string&, engine::Object* asset, float, const std::any&) {
            // The suffix appears if a.txt is still listed as loading when the callback runs. Tests
            // expect the bare tag, such as "first", which proves that the path is taken off the
            // list before the callers are told. A callback that loads the same path again depends
            // on this order.
            seen.push_back(tag +
                           (GameTempLoaderMgr::IsLoading("Assets/Text/a.txt") ? " (still listed)" : ""));
            assets.push_back(asset);
        };
    }
    engine::LoadAssetFailureCallback Failure(std::string tag) {
        return [this, tag](const std::string&, LoadResourceStatus status, const std::string& message,
                           const std::any&) {
            // Joins tag, status name and message, for example "a AssetError 资源为Null".
            seen.push_back(tag + " " + std::string(engine::LoadResourceStatusName(status)) + " " + message);
        };
    }
};

TEST_F(GameTempLoaderMgrTest, ConcurrentLoadsOfOnePathMakeOneRequest) {
    Calls calls;
    for (const char* tag : {"first", "second", "third"})
        GameTempLoaderMgr::Load("Assets/Text/a.txt", calls.Success(tag), calls.Failure(tag));
    EXPECT_TRUE(GameTempLoaderMgr::IsLoading("Assets/Text/a.txt"));
    EXPECT_EQ(Resource().GetCounts().requests, 1);
    player.RunFrame();
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"first", "second", "third"}));
    ASSERT_EQ(calls.assets.size(), 3u);
    EXPECT_NE(calls.assets[0], nullptr);
    // All joined callers get the very same object, not one copy each.
    EXPECT_EQ(calls.assets[0], calls.assets[2]);
    EXPECT_EQ(GameTempLoaderMgr::LoadingCount(), 0u);
}

TEST_F(GameTempLoaderMgrTest, TypedRequestJoinsTheUntypedLoad) {
    Calls calls;
    GameTempLoaderMgr::Load("Assets/Art/Atlas/Hero/icons.png", calls.Success("untyped"),
                            calls.Failure("untyped"));
    GameTempLoaderMgr::Load("Assets/Art/Atlas/Hero/icons.png", engine::AssetKind::Sprite,
                            calls.Success("typed"), calls.Failure("typed"));
    player.RunFrame();
    EXPECT_EQ(Resource().GetCounts().requests, 1);
    ASSERT_EQ(calls.assets.size(), 2u);
    // The second caller asked for a Sprite but joined a load already under way, so it receives the
    // Texture2D which that load produced. The kind named by a joining request does not change the
    // result.
    EXPECT_NE(dynamic_cast<engine::Texture2D*>(calls.assets[1]), nullptr) << "the untyped load's asset";
}

TEST_F(GameTempLoaderMgrTest, ALoadFromInsideACallbackStartsANewOne) {
    Calls calls;
    bool again = false;
    GameTempLoaderMgr::Load(
        "Assets/Text/a.txt",
        [&](const std::string&, engine::Object*, float, const std::any&) {
            again = true;
            // The outer load is already off the list here, so this cannot join it and makes a
            // second request. That request is not answered in the same frame, which is why the
            // path is still loading after the first RunFrame and a second one is needed.
            GameTempLoaderMgr::Load("Assets/Text/a.txt", calls.Success("again"), calls.Failure("again"));
        },
        nullptr);
    player.RunFrame();
    EXPECT_TRUE(again);
    EXPECT_EQ(Resource().GetCounts().requests, 2);
    EXPECT_TRUE(GameTempLoaderMgr::IsLoading("Assets/Text/a.txt"));
    player.RunFrame();
    EXPECT_EQ(calls.seen, std::vector<std::string>{"again"});
}

TEST_F(GameTempLoaderMgrTest, FailuresReachEveryCaller) {
    Calls calls;
    GameTempLoaderMgr::Load("Assets/none.txt", calls.Success("a"), calls.Failure("a"));
    GameTempLoaderMgr::Load("Assets/none.txt", nullptr, calls.Failure("b"));
    // Either callback may be null. This caller has no failure callback and is passed over in
    // silence, so three callers leave two entries.
    GameTempLoaderMgr::Load("Assets/none.txt", calls.Success("c"), nullptr);
    player.RunFrame();
    ASSERT_EQ(calls.seen.size(), 2u);
    // rfind from position 0 tests for a prefix: the tag and status are fixed, while the rest of
    // the message is left open.
    EXPECT_EQ(calls.seen[0].rfind("a NotExist ", 0), 0u) << calls.seen[0];
    EXPECT_EQ(calls.seen[1].rfind("b NotExist ", 0), 0u) << calls.seen[1];
}

// A store that reports success with no asset.
class NullStore : public engine::ResourceComponent {
public:
    using ResourceComponent::ResourceComponent;
    void LoadAsset(std::string_view name, const engine::LoadAssetCallbacks& callbacks,
                   std::any userData) override {
        // The answer is posted instead of given inside the call, so it arrives in a later step,
        // after the loader has returned from its request. The name is copied into a string because
        // the view may not outlive this call.
        engine::MainThread::Post(engine::Unowned([callbacks, name = std::string(name), userData] {
            callbacks.success(name, nullptr, 0.0f, userData);
        }));
    }
};

TEST_F(GameTempLoaderMgrTest, ANullAssetIsAnAssetError) {
    UseResource(std::make_shared<NullStore>(dir.Path(), engine::AssetFolder::ReadOn::Caller));
    Calls calls;
    GameTempLoaderMgr::Load("Assets/Text/a.txt", calls.Success("a"), calls.Failure("a"));
    player.RunFrame();
    // Success with a null asset must reach the caller as a failure, so the success callback is not
    // run at all.
    EXPECT_EQ(calls.seen, std::vector<std::string>{"a AssetError 资源为Null"});
}

TEST_F(GameTempLoaderMgrTest, AThrowingCallbackStopsNoOtherAndStrandsNoLoader) {
    Calls calls;
    // A loader is taken and given straight back, so at least one is waiting before the count is
    // read. The load below can take that one, and an equal count afterwards means that it was
    // returned.
    Pool::ClassObjPool<GameTempLoader>::Get()->Release();  // the pool exists
    const std::size_t waiting = Pool::ClassObjPool<GameTempLoader>::Instance()->WaitingCount();
    GameTempLoaderMgr::Load(
        "Assets/Text/a.txt",
        [](const std::string&, engine::Object*, float, const std::any&) {
            // This callback is first in line, so the exception has to be caught and logged around
            // it alone for "after" to be served.
            throw std::runtime_error("caller broke");
        },
        nullptr);
    GameTempLoaderMgr::Load("Assets/Text/a.txt", calls.Success("after"), calls.Failure("after"));
    player.RunFrame();
    EXPECT_EQ(calls.seen, std::vector<std::string>{"after"});
    EXPECT_TRUE(log.Contains("caller broke"));
    EXPECT_FALSE(GameTempLoaderMgr::IsLoading("Assets/Text/a.txt"));
    EXPECT_EQ(Pool::ClassObjPool<GameTempLoader>::Instance()->WaitingCount(), waiting)
        << "the loader came back";
    // The path loads again as usual.
    GameTempLoaderMgr::Load("Assets/Text/a.txt", calls.Success("next"), calls.Failure("next"));
    player.RunFrame();
    EXPECT_EQ(calls.seen.back(), "next");
}

TEST_F(GameTempLoaderMgrTest, ALoadWhoseComponentWentAwayIsNotJoined) {
    Calls calls;
    GameTempLoaderMgr::Load("Assets/Text/a.txt", calls.Success("lost"), calls.Failure("lost"));
    Reopen();  // the first component goes before its load could answer
    // The entry of the lost load can no longer be answered, so joining it would leave this caller
    // waiting for good. The request count of 1 belongs to the new component, and "lost" hears
    // neither success nor failure.
    GameTempLoaderMgr::Load("Assets/Text/a.txt", calls.Success("fresh"), calls.Failure("fresh"));
    EXPECT_EQ(Resource().GetCounts().requests, 1) << "a load of its own on the new component";
    player.RunFrame();
    EXPECT_EQ(calls.seen, std::vector<std::string>{"fresh"});
    EXPECT_FALSE(GameTempLoaderMgr::IsLoading("Assets/Text/a.txt"));
}

// Adds nothing to its base; the coroutine just needs a behaviour to run on.
class Host : public engine::MonoBehaviour {};

class AssetInstanceTest : public AssetFixture {};

TEST_F(AssetInstanceTest, DelayedUnloadLogsThenUnloadsThenCollects) {
    Host* host = engine::GameObject::Create("host")->AddComponent<Host>();
    // Both counters belong to the engine and not to this test, so later checks compare with these
    // readings.
    const int unloads = engine::Resources::UnloadUnusedAssetsCount();
    const int collections = engine::GC::CollectionCount();
    host->StartCoroutine(AssetInstance::UnloadUnusedAssetDelay(2.0f));
    // With a delay of 2 seconds the steps come apart: nothing is logged at 1, both log lines are
    // present at 2, the unload shows by 4 and the collection by 6. Checking each counter once
    // before it moves proves the order as well as the result.
    RunUntil(1.0);
    EXPECT_FALSE(log.Contains("AssetInstance UnloadUnusedAsset Start"));
    RunUntil(2.0);
    EXPECT_TRUE(log.Contains("AssetInstance UnloadUnusedAsset Start=0"));
    EXPECT_TRUE(log.Contains("AssetInstance UnloadUnusedAsset Over=0"));
    EXPECT_EQ(engine::Resources::UnloadUnusedAssetsCount(), unloads);
    RunUntil(4.0);
    EXPECT_EQ(engine::Resources::UnloadUnusedAssetsCount(), unloads + 1);
    EXPECT_EQ(engine::GC::CollectionCount(), collections);
    RunUntil(6.0);
    EXPECT_EQ(engine::GC::CollectionCount(), collections + 1);
    EXPECT_TRUE(AssetInstance::list_count().empty());
}

}  // namespace

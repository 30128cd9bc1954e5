/*
 * Checks a pool that hands out prefab instances through handles: Create gives a handle for a path,
 * the handle completes when its load is answered, and Dispose gives the instance back. Tests wait
 * for completion by running frames, or through a coroutine that awaits the handle as game code
 * would. Destruction is watched through engine Refs, which read as false once their object is
 * gone, and a frame is run before they are looked at.
 */
#include "assets/game_object_pool.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "assets/resource_manager.h"
#include "assets/tests/asset_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"

namespace {

constexpr const char* kEffect = "Assets/Art/Effect/Prefab/Hit.prefab";

class GameObjectPoolTest : public asset_test::AssetFixture {
protected:
    GameObjectPoolTest() { dir.Write(kEffect, R"({"name": "Hit"})"); }

    // Runs up to three frames and stops as soon as the handle completes; one served from an idle
    // instance is complete at once and costs no frame. The handle is returned even if it is still
    // waiting after the third frame.
    GameObjectPool::Handle Ready(const std::string& path = kEffect) {
        auto h = pool.Create(path);
        for (int i = 0; i < 3 && !h->IsCompleted(); ++i)
            player.RunFrame();
        return h;
    }

    GameObjectPool pool;
};

// The pattern of every user: create, await, use, give back.
class Effect : public engine::MonoBehaviour {
public:
    // The path is taken by value so that the coroutine keeps its own copy across the await. The
    // pool is only referenced and has to live until the coroutine ends.
    engine::Coroutine Play(GameObjectPool& pool, std::string path) {
        auto handle = pool.Create(path);
        auto wait = handle->GetAwaiter();
        engine::GameObject* instance = co_await wait;
        // Stored before Dispose, so a test can still look at the instance after it went back; a
        // null instance leaves this false.
        seen = instance;
        done = true;
        handle->Dispose();
    }
    engine::Ref<engine::GameObject> seen;
    bool done = false;
};

TEST_F(GameObjectPoolTest, ADisposedHandleComesBackWithItsInactiveInstance) {
    auto* effect = engine::GameObject::Create("effect")->AddComponent<Effect>();
    effect->StartCoroutine(effect->Play(pool, kEffect));
    player.RunFrames(3);
    ASSERT_TRUE(effect->done);
    ASSERT_TRUE(effect->seen);
    EXPECT_FALSE(effect->seen->ActiveSelf());
    EXPECT_EQ(pool.IdleCount(kEffect), 1u);
    auto again = pool.Create(kEffect);
    EXPECT_TRUE(again->IsCompleted());
    EXPECT_EQ(again->GetResult(), effect->seen.Get());
    EXPECT_EQ(pool.IdleCount(kEffect), 0u);
}

TEST_F(GameObjectPoolTest, TwoCreatesBeforeTheLoadAreTwoLoadsAndTwoInstances) {
    const int before = ResourceManager::GetStats().requests;
    auto a = pool.Create(kEffect);
    auto b = pool.Create(kEffect);
    // No idle instance exists and a load in flight is not shared, so the counter grows by 2. It is
    // compared with an earlier reading because the statistics are static.
    EXPECT_EQ(ResourceManager::GetStats().requests - before, 2);
    player.RunFrames(3);
    ASSERT_TRUE(a->IsCompleted() && b->IsCompleted());
    ASSERT_TRUE(a->GetResult() && b->GetResult());
    EXPECT_NE(a->GetResult(), b->GetResult());
}

TEST_F(GameObjectPoolTest, AFailedLoadCompletesWithNoInstance) {
    auto* effect = engine::GameObject::Create("effect")->AddComponent<Effect>();
    effect->StartCoroutine(effect->Play(pool, "Assets/Art/Effect/Prefab/None.prefab"));
    player.RunFrames(3);
    // A failed load must still resume the awaiting coroutine; otherwise done would stay false.
    EXPECT_TRUE(effect->done);
    EXPECT_FALSE(effect->seen);
}

TEST_F(GameObjectPoolTest, AfterDisposeReturnedInstancesAreDestroyed) {
    auto idle = Ready();
    idle->Dispose();
    auto out = Ready();
    // The handle itself is reused along with its instance, so both names now mean the same one,
    // and it is out when the pool is disposed.
    ASSERT_EQ(out, idle);
    pool.Dispose();
    auto made = Ready();  // still makes handles
    ASSERT_TRUE(made->GetResult());
    engine::Ref<engine::GameObject> instance = made->GetResult();
    made->Dispose();
    player.RunFrame();
    EXPECT_FALSE(instance);
    EXPECT_EQ(pool.IdleCount(kEffect), 0u);
}

TEST_F(GameObjectPoolTest, ReleaseDestroysIdleInstancesAndALateReturnDestroysItsOwn) {
    EXPECT_THROW(
        try { pool.Release(""); } catch (const std::invalid_argument& e) {
            // The message is checked here and the exception thrown on, so that the outer macro can
            // check its type.
            EXPECT_STREQ(e.what(), "key is key or empty !");
            throw;
        },
        std::invalid_argument);
    EXPECT_FALSE(pool.Release("Assets/Art/Effect/Prefab/Never.prefab"));
    auto idle = Ready();
    // The first handle has not been given back yet, so this makes a second instance; one is then
    // idle and one is out when the path is released.
    auto out = Ready();
    engine::Ref<engine::GameObject> idleInstance = idle->GetResult();
    engine::Ref<engine::GameObject> outInstance = out->GetResult();
    idle->Dispose();
    EXPECT_TRUE(pool.Release(kEffect));
    out->Dispose();  // its path was released: nowhere to wait
    player.RunFrame();
    EXPECT_FALSE(idleInstance);
    EXPECT_FALSE(outInstance);
}

TEST_F(GameObjectPoolTest, AHandleOutlivingItsPoolDestroysItsInstance) {
    GameObjectPool::Handle kept;
    {
        GameObjectPool local;
        kept = local.Create(kEffect);
        player.RunFrames(3);
    }
    engine::Ref<engine::GameObject> instance = kept->GetResult();
    ASSERT_TRUE(instance);
    // The pool is already destroyed here, so the handle has to get rid of its instance without it.
    kept->Dispose();
    player.RunFrame();
    EXPECT_FALSE(instance);
}

TEST_F(GameObjectPoolTest, CompletedTwiceLogsAndTakesTheSecond) {
    auto handle = Ready();
    int ran = 0;
    handle->OnCompleted([&ran] { ++ran; });
    auto* other = engine::GameObject::Create("other");
    handle->Completed(other);
    // The count is read only after the second Completed, so one run in total is required,
    // whichever of the two calls above caused it.
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(handle->GetResult(), other);
    EXPECT_TRUE(log.Contains("重复设置"));
}

}  // namespace

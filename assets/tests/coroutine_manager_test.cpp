/*
 * Drives the spawn queue, either by calling StartCoroutineF directly or by running frames, and
 * checks how many requests still wait and in what order they were answered. OneRun is a small
 * model of a single drain, which the long test compares with the queue frame by frame. The fixture
 * loads the template beforehand, so that loading does not delay the pops being counted.
 */
#include "assets/coroutine_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "assets/tests/pool_fixture.h"

namespace {

using asset_test::PoolFixture;

// What one drain run leaves of n waiting requests with a batch of b.
std::size_t OneRun(std::size_t n, std::size_t b) {
    // Takes no more than is left, since n is unsigned and would wrap below zero.
    const auto take = [&] { n -= std::min(n, b); };
    while (n >= 31)
        take();
    if (n >= 21) take();
    if (n >= 11) take();
    take();
    return n;
}

class CoroutineManagerTest : public PoolFixture {
protected:
    CoroutineManagerTest() {
        queue = engine::GameObject::Create("spawn")->AddComponent<CoroutineManager>();
        player.RunFrame();  // the template "X" is loaded once for every later pop
        pool->Push("XHero", PopNow("X", "Hero"));
    }
    void Enqueue(int n, std::vector<engine::GameObject*>* got = nullptr) {
        for (int i = 0; i < n; ++i)
            queue->EnqueueSpawnWork({"X", "Hero", [got](engine::GameObject* go) {
                                         if (got) got->push_back(go);
                                     }});
    }
    CoroutineManager* queue = nullptr;
};

TEST_F(CoroutineManagerTest, FortyWaitingLeaveFifteenAfterTheFirstRun) {
    EXPECT_EQ(CoroutineManager::Instance(), queue);
    std::vector<engine::GameObject*> got;
    Enqueue(40, &got);
    queue->StartCoroutineF();
    // With a batch of 5, the loop brings 40 to 35 and then 30; one more batch each at 30, 25 and
    // 20 leaves 15.
    EXPECT_EQ(queue->WaitingCount(), 15u);
    EXPECT_EQ(got.size(), 25u);
    EXPECT_TRUE(std::all_of(got.begin(), got.end(), [](auto* go) { return go != nullptr; }));
}

TEST_F(CoroutineManagerTest, OneRunAFrameWhileFiveHundredDrain) {
    Enqueue(500);
    std::size_t waiting = 500;
    int frames = 0;
    // At 5 a batch, 500 falls to 15 in the first frame, then to 5, then to 0; the limit of 50 only
    // stops a queue that does not drain.
    while (waiting > 0 && frames < 50) {
        player.RunFrame();
        ++frames;
        ASSERT_EQ(queue->WaitingCount(), OneRun(waiting, 5)) << "frame " << frames;
        waiting = queue->WaitingCount();
    }
    EXPECT_EQ(waiting, 0u);
    player.RunFrame();
    EXPECT_EQ(queue->WaitingCount(), 0u);
}

TEST_F(CoroutineManagerTest, ThreeWaitingGoInOrderAndANullCallbackIsStillHandedOver) {
    std::vector<int> order;
    for (int i = 0; i < 3; ++i)
        queue->EnqueueSpawnWork({"X", "Hero", [&order, i](engine::GameObject*) { order.push_back(i); }});
    queue->EnqueueSpawnWork({"X", "Hero", nullptr});
    // Four requests fit in one batch of 5, so a single run empties the queue.
    queue->StartCoroutineF();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(queue->WaitingCount(), 0u);
}

}  // namespace

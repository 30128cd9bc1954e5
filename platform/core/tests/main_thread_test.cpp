// Work handed to the main thread: order, cross-thread posts, errors, and the player's drain.
#include "platform/base/main_thread.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/player.h"
#include "platform/core/time.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// The queue is reached through static functions and outlives a single test, so it is emptied
// before and after: work left behind by one test would otherwise add to the Pending and Drain
// counts of the next.
class MainThreadTest : public ::testing::Test {
protected:
    void SetUp() override { MainThread::Drain(); }
    void TearDown() override { MainThread::Drain(); }
};

TEST_F(MainThreadTest, CallbacksRunInPostOrderAndRepostsWaitForTheNextDrain) {
    std::vector<int> ran;
    MainThread::Post(engine::Unowned([&] { ran.push_back(1); }));
    MainThread::Post(engine::Unowned([&] {
        ran.push_back(2);
        // Posted from inside a drain, so 4 stays out of the batch being run: that drain still
        // answers 3, Pending then reads 1, and the second drain runs it.
        MainThread::Post(engine::Unowned([&] { ran.push_back(4); }));
    }));
    MainThread::Post(engine::Unowned([&] { ran.push_back(3); }));
    MainThread::Post({});  // ignored
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(MainThread::Pending(), 3u);

    EXPECT_EQ(MainThread::Drain(), 3u);
    EXPECT_THAT(ran, ElementsAre(1, 2, 3));
    EXPECT_EQ(MainThread::Pending(), 1u);
    EXPECT_EQ(MainThread::Drain(), 1u);
    EXPECT_THAT(ran, ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(MainThread::Drain(), 0u);
}

// A callback that drains again runs what was posted since, the outer batch then goes on; the
// storage handed back between drains keeps every later batch whole, in post order.
TEST_F(MainThreadTest, ADrainWithinACallbackRunsOnlyWhatWasPostedSince) {
    std::vector<int> ran;
    MainThread::Post(engine::Unowned([&] {
        ran.push_back(1);
        MainThread::Post(engine::Unowned([&] { ran.push_back(10); }));
        MainThread::Post(engine::Unowned([&] { ran.push_back(11); }));
        // The inner drain answers for its own two callbacks, 10 and 11. The outer one still
        // answers 2, for this callback and the one pushing 2, which waits its turn until the inner
        // drain is through.
        EXPECT_EQ(MainThread::Drain(), 2u);
        MainThread::Post(engine::Unowned([&] { ran.push_back(20); }));
    }));
    MainThread::Post(engine::Unowned([&] { ran.push_back(2); }));
    EXPECT_EQ(MainThread::Drain(), 2u);
    EXPECT_THAT(ran, ElementsAre(1, 10, 11, 2));
    for (int frame = 0; frame < 3; ++frame)
        for (int k = 0; k < 5; ++k)
            MainThread::Post(engine::Unowned([&ran, frame, k] { ran.push_back(100 * (frame + 1) + k); }));
    // The 20 left from the nested drain comes first, then 3 * 5 posts: 16 run, 4 + 16 = 20 entries
    // in all. 20 stands at index 4, 100 at 5, and frame 2 with k 4 gives 100 * 3 + 4 = 304 at 19.
    EXPECT_EQ(MainThread::Drain(), 16u);
    ASSERT_EQ(ran.size(), 20u);
    EXPECT_EQ(ran[4], 20);
    EXPECT_EQ(ran[5], 100);
    EXPECT_EQ(ran[19], 304);
    for (int round = 0; round < 3; ++round) {
        ran.clear();
        for (int k = 0; k < 4 + round; ++k)
            MainThread::Post(engine::Unowned([&ran, k] { ran.push_back(k); }));
        EXPECT_EQ(MainThread::Drain(), static_cast<std::size_t>(4 + round)) << round;
        ASSERT_EQ(ran.size(), static_cast<std::size_t>(4 + round)) << round;
        for (int k = 0; k < 4 + round; ++k)
            EXPECT_EQ(ran[static_cast<std::size_t>(k)], k) << round;
    }
    EXPECT_EQ(MainThread::Drain(), 0u);
}

TEST_F(MainThreadTest, AThrowingCallbackIsLoggedAndTheNextOneRuns) {
    LogCapture capture;
    std::vector<int> ran;
    MainThread::Post(engine::Unowned([&] { ran.push_back(1); }));
    MainThread::Post([] { throw std::runtime_error("posted work failed"); });
    // Not a std::exception, so there is no message to look for: it shows only in the total of two
    // Exception entries. Callbacks that throw still count as run, which makes the drain answer 4.
    MainThread::Post([] { throw 42; });
    MainThread::Post(engine::Unowned([&] { ran.push_back(2); }));
    EXPECT_EQ(MainThread::Drain(), 4u);
    EXPECT_THAT(ran, ElementsAre(1, 2));
    EXPECT_EQ(capture.CountContaining(LogLevel::Exception, "posted work failed"), 1u);
    EXPECT_EQ(capture.Count(LogLevel::Exception), 2u);
}

TEST_F(MainThreadTest, PostsFromOtherThreadsAllRunOnTheMainThreadInEachThreadsOrder) {
    constexpr int kThreads = 4;
    constexpr int kPosts = 2000;
    EXPECT_TRUE(MainThread::IsMainThread());
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> offMain{0};
    bool allOnMain = true;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            if (!MainThread::IsMainThread()) ++offMain;
            for (int i = 0; i < kPosts; ++i)
                MainThread::Post(engine::Unowned([&, t, i] {
                    // Plain variables will do here, as callbacks run only on the thread that
                    // drains, which also reads the results; offMain is atomic because the posting
                    // threads themselves raise it.
                    allOnMain = allOnMain && MainThread::IsMainThread();
                    seen[t].push_back(i);
                }));
        });
    }
    // Drained while the threads still post.
    std::size_t total = 0;
    // One drain may catch any part of the 4 * 2000 posts, so the loop adds up the answers until
    // all 8000 have run; joining first would leave nothing posted while a drain is under way.
    while (total < kThreads * kPosts)
        total += MainThread::Drain();
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(offMain, kThreads);
    EXPECT_TRUE(allOnMain);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kPosts)) << "thread " << t;
        for (int i = 0; i < kPosts; ++i)
            ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
}

TEST_F(MainThreadTest, DrainingOffTheMainThreadIsRefused) {
    bool ran = false;
    MainThread::Post(engine::Unowned([&] { ran = true; }));
    bool refused = false;
    std::thread([&] {
        // Caught inside the thread, since an exception that leaves a thread's function ends the
        // process. The refusal comes before anything runs, so the callback is still queued for the
        // drain on the main thread below.
        try {
            MainThread::Drain();
        } catch (const std::logic_error&) {
            refused = true;
        }
    }).join();
    EXPECT_TRUE(refused);
    EXPECT_FALSE(ran);
    MainThread::Drain();
    EXPECT_TRUE(ran);
}

// Notes, in its Update, whether the posted work of the frame had run.
class FrameProbe : public MonoBehaviour {
public:
    std::vector<int>* order = nullptr;
    void Update() override { order->push_back(-Time::FrameCount()); }
};

TEST_F(MainThreadTest, ThePlayerRunsPostedWorkEachFrameAfterTimeAdvanceAndBeforeUpdate) {
    Player::Settings settings;
    settings.fixedDeltaTime = 0.25;
    Player player(settings);
    std::vector<int> order;  // frame n: +n for the posted work, -n for Update
    auto* probe = GameObject::Create("probe")->AddComponent<FrameProbe>();
    probe->order = &order;
    player.RunFrame();  // Start and the first Update
    order.clear();

    std::vector<double> postedAt;
    std::thread([&] {
        // Posted between frames 1 and 2, so it runs once, in frame 2: +2 comes before that frame's
        // -2, and frame 3 adds just -3. The time it reads is already 2 * 0.25 = 0.5, not frame 1's
        // 0.25.
        MainThread::Post(engine::Unowned([&] {
            order.push_back(Time::FrameCount());
            postedAt.push_back(Time::TimeAsDouble());
        }));
    }).join();
    player.RunFrame();
    player.RunFrame();
    EXPECT_THAT(order, ElementsAre(2, -2, -3));
    EXPECT_THAT(postedAt, ElementsAre(0.5));  // the new frame's time
}

}  // namespace
}  // namespace engine

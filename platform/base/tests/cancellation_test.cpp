/*
 * Drives cancellation sources with a hand-set clock and explicit drains of the main-thread queue,
 * so deadlines and cross-thread cancels are tested without waiting. A cancel on the main thread
 * runs its actions within the call; after one from another thread, or once a deadline is due, they
 * run in the next drain.
 */
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/cancellation.h"
#include "platform/base/main_thread.h"

namespace {

class CancellationTest : public ::testing::Test {
protected:
    CancellationTest() {
        // Clears work that earlier tests left queued, before this fixture's clock is in place.
        engine::MainThread::Drain();
        engine::CancellationTokenSource::SetRealtimeClock([this] { return now; });
    }
    ~CancellationTest() override {
        engine::MainThread::Drain();
        // The clock lambda captures this fixture, so it must be replaced before `now` is
        // destroyed.
        engine::CancellationTokenSource::SetRealtimeClock(nullptr);
    }
    // In seconds, while CancelAfter takes milliseconds: 1500 falls due at 1.5.
    double now = 0.0;
};

TEST_F(CancellationTest, ActionsRunOnceInTheirOrder) {
    engine::CancellationTokenSource source;
    std::vector<int> ran;
    source.Register(engine::Unowned([&] { ran.push_back(1); }));
    const auto removed = source.Register(engine::Unowned([&] { ran.push_back(2); }));
    source.Register(engine::Unowned([&] { ran.push_back(3); }));
    // Taking out the middle action leaves 1 and 3, still in order.
    source.Token().Unregister(removed);
    source.Cancel();
    // The second cancel must not run the actions again.
    source.Cancel();
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    source.Register(engine::Unowned([&] { ran.push_back(4); }));
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4})) << "registered after the cancellation: at once";
    EXPECT_TRUE(source.Token().IsCancellationRequested());
    // A default-made token has no source that could cancel it.
    EXPECT_FALSE(engine::CancellationToken().CanBeCanceled());
}

TEST_F(CancellationTest, CancelAfterWaitsForTheRealTimeClock) {
    engine::CancellationTokenSource source;
    int ran = 0;
    source.Register(engine::Unowned([&] { ++ran; }));
    source.CancelAfter(1500);
    now = 1.499;
    engine::MainThread::Drain();
    EXPECT_EQ(ran, 0);
    now = 1.5;
    engine::MainThread::Drain();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(source.IsCancellationRequested());
}

TEST_F(CancellationTest, ACancelFromAnotherThreadRunsTheActionsOnTheMainThread) {
    engine::CancellationTokenSource source;
    bool onMain = false;
    int ran = 0;
    source.Register(engine::Unowned([&] {
        onMain = engine::MainThread::IsMainThread();
        ++ran;
    }));
    // Joined before the checks: the flag is already set, yet the action still waits for the drain.
    std::thread([&source] { source.Cancel(); }).join();
    EXPECT_TRUE(source.IsCancellationRequested());
    EXPECT_EQ(ran, 0);
    engine::MainThread::Drain();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(onMain);
}

TEST_F(CancellationTest, ADestroyedSourceStopsItsDeadline) {
    int ran = 0;
    {
        engine::CancellationTokenSource source;
        source.Register(engine::Unowned([&] { ++ran; }));
        source.CancelAfter(10);
    }
    now = 5.0;
    // The second drain runs whatever the first may have put back in the queue.
    engine::MainThread::Drain();
    engine::MainThread::Drain();
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(engine::MainThread::Pending(), 0u);
}

}  // namespace

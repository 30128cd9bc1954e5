// Worker threads and their continuations on the main thread.
#include "platform/base/thread_pool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/base/main_thread.h"
#include "platform/testing/drain_until.h"

namespace engine {
namespace {

// Drains the main thread's queue before and after each test, so that posts left over from one test
// are not counted in the next.
class ThreadPoolTest : public ::testing::Test {
protected:
    void SetUp() override { MainThread::Drain(); }
    void TearDown() override { MainThread::Drain(); }
};

// A single worker takes the jobs one after another and posts each continuation before it starts
// the next job, which is why the order can be checked exactly.
TEST_F(ThreadPoolTest, ContinuationsOfOneWorkerRunOnTheMainThreadInSubmissionOrder) {
    ThreadPool pool(1);
    constexpr int kTasks = 200;
    std::atomic<int> workOffMain{0};
    // Needs no lock: the continuations fill it on the main thread, which is also where the test
    // reads it. The counter above is atomic because the worker writes it.
    std::vector<int> continued;
    bool continuationsOnMain = true;
    for (int i = 0; i < kTasks; ++i) {
        pool.Run([&] { workOffMain += MainThread::IsMainThread() ? 0 : 1; }, engine::Unowned([&, i] {
                     continuationsOnMain = continuationsOnMain && MainThread::IsMainThread();
                     continued.push_back(i);
                 }));
    }
    // A continuation is posted only after its work returned, so 200 continuations also mean that
    // all 200 increments of workOffMain are done.
    ASSERT_TRUE(test::DrainUntil([&] { return continued.size() == kTasks; }));
    EXPECT_EQ(workOffMain, kTasks);
    EXPECT_TRUE(continuationsOnMain);
    for (int i = 0; i < kTasks; ++i)
        ASSERT_EQ(continued[i], i);
}

TEST_F(ThreadPoolTest, FailedWorkIsLoggedAndSkipsAPlainContinuationButReachesAnErrorContinuation) {
    ThreadPool pool(2);
    LogCapture capture;
    bool plainRan = false;
    std::exception_ptr reported;
    bool errorContinuationRan = false;
    bool successReportedNull = false;
    int done = 0;
    pool.Run([] { throw std::runtime_error("fire-and-forget failed"); });
    pool.Run([] { throw std::runtime_error("work failed"); }, engine::Unowned([&] { plainRan = true; }));
    pool.Run([] { throw std::invalid_argument("bad input"); }, engine::Unowned([&](std::exception_ptr error) {
                 reported = error;
                 errorContinuationRan = true;
                 ++done;
             }));
    pool.Run([] {}, engine::Unowned([&](std::exception_ptr error) {
                 successReportedNull = error == nullptr;
                 ++done;
             }));
    // Shutdown comes first: once the workers are joined, every continuation has been posted and a
    // single Drain runs them all. Draining earlier could miss some.
    pool.Shutdown();
    MainThread::Drain();
    EXPECT_FALSE(plainRan);
    EXPECT_TRUE(errorContinuationRan);
    ASSERT_TRUE(reported);
    EXPECT_THROW(std::rethrow_exception(reported), std::invalid_argument);
    EXPECT_TRUE(successReportedNull);
    // One for the failed work and one for the successful one; both continuations take an
    // exception_ptr, so both run.
    EXPECT_EQ(done, 2);
    EXPECT_EQ(capture.CountContaining(LogLevel::Exception, "fire-and-forget failed"), 1u);
    EXPECT_EQ(capture.CountContaining(LogLevel::Exception, "work failed"), 1u);
    EXPECT_EQ(capture.CountContaining("bad input"), 0u);  // handed to its continuation instead
}

TEST_F(ThreadPoolTest, ShutdownFinishesQueuedWorkJoinsAndRefusesMore) {
    ThreadPool pool(3);
    EXPECT_EQ(pool.ThreadCount(), 3u);
    std::atomic<int> ran{0};
    // Up to three workers insert into the set at once, and std::set has no locking of its own.
    std::mutex mutex;
    std::set<std::thread::id> workers;
    for (int i = 0; i < 500; ++i)
        pool.Run([&] {
            ++ran;
            std::lock_guard lock(mutex);
            workers.insert(std::this_thread::get_id());
        });
    pool.Shutdown();
    EXPECT_EQ(ran, 500);
    // An upper bound only: a quick worker may take many jobs and leave another with none.
    EXPECT_LE(workers.size(), 3u);
    EXPECT_EQ(workers.count(std::this_thread::get_id()), 0u);
    EXPECT_THROW(pool.Run([] {}), std::logic_error);
    pool.Shutdown();  // again: nothing to do
}

TEST_F(ThreadPoolTest, AWorkerCannotShutItsOwnPool) {
    ThreadPool pool(1);
    std::atomic<bool> refused{false};
    std::atomic<bool> isWorker{false};
    pool.Run([&] {
        isWorker = pool.IsWorkerThread();
        try {
            pool.Shutdown();
        } catch (const std::logic_error&) {
            refused = true;
        }
    });
    // The worker's own call throws before it sets the shutdown flag, so this one still closes the
    // pool and joins. Both atomics are final once it returns.
    pool.Shutdown();
    EXPECT_TRUE(isWorker);
    EXPECT_TRUE(refused);
    EXPECT_FALSE(pool.IsWorkerThread());
}

TEST_F(ThreadPoolTest, TheSharedPoolRunsWorkAndHandsBackResults) {
    ThreadPool& shared = ThreadPool::Shared();
    EXPECT_EQ(&shared, &ThreadPool::Shared());
    EXPECT_GE(shared.ThreadCount(), 2u);
    int result = 0;
    // Both lambdas hold a share, so the int outlives whichever of them is destroyed first.
    auto computed = std::make_shared<int>(0);
    shared.Run([computed] { *computed = 6 * 7; }, engine::Unowned([&, computed] { result = *computed; }));
    // Waits for the result instead of calling Shutdown, which would close the shared pool for the
    // rest of the process. Zero stands for "not yet run".
    ASSERT_TRUE(test::DrainUntil([&] { return result != 0; }));
    EXPECT_EQ(result, 42);
}

}  // namespace
}  // namespace engine

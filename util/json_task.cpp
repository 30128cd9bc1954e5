#include "util/json_task.h"

#include <atomic>
#include <map>
#include <mutex>

#include "platform/base/main_thread.h"
#include "platform/base/thread_pool.h"
#include "util/p.h"

namespace detail_json_task {
namespace {

std::atomic<std::uint64_t> g_next{0};

// Main thread only.
struct Waiting {
    std::uint64_t nextToDeliver = 0;
    std::map<std::uint64_t, std::function<void()>> finished;
};
Waiting& Queue() {
    static Waiting waiting;
    return waiting;
}

}  // namespace

std::uint64_t OrderedDelivery::Reserve() {
    return g_next.fetch_add(1);
}

void OrderedDelivery::Finished(std::uint64_t position, std::function<void()> deliver) {
    Waiting& q = Queue();
    q.finished.emplace(position, std::move(deliver));
    // A delivery may start (and so reserve) tasks of its own: they come after this one anyway.
    while (!q.finished.empty() && q.finished.begin()->first == q.nextToDeliver) {
        std::function<void()> next = std::move(q.finished.begin()->second);
        q.finished.erase(q.finished.begin());
        ++q.nextToDeliver;
        try {
            next();
        } catch (...) {
            P::LogException(std::current_exception());
        }
    }
}

void OrderedDelivery::Start(std::function<void()> work, std::function<void()> deliver,
                            std::function<void()> refused) {
    const std::uint64_t position = Reserve();
    auto handOver = [position, deliver = std::move(deliver)]() mutable {
        Finished(position, std::move(deliver));
    };
    try {
        engine::ThreadPool::Shared().Run(std::move(work),
                                         engine::Deferred<void()>(engine::Unowned(handOver)));
    } catch (...) {
        // Its place in the order must still be delivered, or every later task would wait forever.
        refused();
        engine::MainThread::Post(engine::Unowned(std::move(handOver)));
    }
}

void LogCallbackError(std::exception_ptr error) {
    P::LogException(error);
}

}  // namespace detail_json_task

#include "platform/base/main_thread.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "platform/base/debug_log.h"

namespace engine {
namespace {

// Dynamic initialisation runs on the process's first thread, before main().
const std::thread::id g_mainThreadId = std::this_thread::get_id();

// The waiting callbacks, and the storage of the last batch drained, handed back to the queue for
// the next frame's posts (a frame's drain then allocates nothing). `posted` says, without the
// lock, whether `callbacks` may hold any: set by each post, cleared by the drain that takes them.
struct Queue {
    std::mutex mutex;
    std::vector<Deferred<void()>> callbacks;
    std::vector<Deferred<void()>> spare;
    std::atomic<bool> posted{false};
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

}  // namespace

void MainThread::Post(Deferred<void()> callback) {
    if (!callback) return;
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    queue.callbacks.push_back(std::move(callback));
    queue.posted.store(true, std::memory_order_release);
}

bool MainThread::IsMainThread() {
    return std::this_thread::get_id() == g_mainThreadId;
}

std::size_t MainThread::Drain() {
    if (!IsMainThread()) throw std::logic_error("engine::MainThread::Drain: called off the main thread");
    Queue& queue = TheQueue();
    // Most frames find nothing posted: they take no lock. (A post racing this look is drained by
    // the next frame, as one made just after the lock would be.)
    if (!queue.posted.load(std::memory_order_acquire)) return 0;
    // The batch is this drain's own: a callback that drains again takes only what was posted since.
    std::vector<Deferred<void()>> batch;
    {
        std::lock_guard lock(queue.mutex);
        queue.posted.store(false, std::memory_order_relaxed);
        if (queue.callbacks.empty()) return 0;
        batch.swap(queue.callbacks);
        queue.callbacks.swap(queue.spare);
    }
    for (auto& callback : batch) {
        try {
            callback();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
    const std::size_t ran = batch.size();
    batch.clear();
    std::lock_guard lock(queue.mutex);
    if (queue.spare.capacity() < batch.capacity()) queue.spare.swap(batch);
    return ran;
}

std::size_t MainThread::Pending() {
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    return queue.callbacks.size();
}

}  // namespace engine

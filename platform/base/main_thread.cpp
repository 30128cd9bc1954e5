#include "platform/base/main_thread.h"

#include <deque>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

#include "platform/base/debug_log.h"

namespace engine {
namespace {

// Dynamic initialisation runs on the process's first thread, before main().
const std::thread::id g_mainThreadId = std::this_thread::get_id();

struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> callbacks;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

}  // namespace

void MainThread::Post(std::function<void()> callback) {
    if (!callback) return;
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    queue.callbacks.push_back(std::move(callback));
}

bool MainThread::IsMainThread() {
    return std::this_thread::get_id() == g_mainThreadId;
}

std::size_t MainThread::Drain() {
    if (!IsMainThread()) throw std::logic_error("engine::MainThread::Drain: called off the main thread");
    Queue& queue = TheQueue();
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(queue.mutex);
        batch.swap(queue.callbacks);
    }
    for (auto& callback : batch) {
        try {
            callback();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
    return batch.size();
}

std::size_t MainThread::Pending() {
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    return queue.callbacks.size();
}

}  // namespace engine

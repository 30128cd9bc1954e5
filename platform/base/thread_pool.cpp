/*
 * Runs jobs on a boost::asio thread pool and hands their continuations to the main thread. Each
 * Run overload wraps its work so that exceptions are caught inside the job, then gives it to
 * Submit, which refuses it after shutdown or queues it. While a job runs, a thread-local pointer
 * names its pool; Shutdown reads it to refuse a call that would make a worker join itself.
 */
#include "platform/base/thread_pool.h"

#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

#include "platform/base/debug_log.h"
#include "platform/base/main_thread.h"

namespace engine {
namespace {

// The pool whose work the current thread is running, if any.
thread_local const void* t_runningPool = nullptr;

}  // namespace

struct ThreadPool::Impl {
    explicit Impl(std::size_t threads) : count(threads), pool(threads) {}

    std::size_t count;
    boost::asio::thread_pool pool;
    std::mutex mutex;  // guards the shutdown flag against a concurrent Run
    bool shutDown = false;
    std::once_flag joined;  // a second Shutdown waits for the first one's join

    void Submit(std::function<void()> job) {
        // Held across both the check and the post: a job is either queued before Shutdown sets the
        // flag, and then finished by join(), or refused.
        std::lock_guard lock(mutex);
        if (shutDown) throw std::logic_error("engine::ThreadPool::Run: the pool has been shut down");
        boost::asio::post(pool, [this, job = std::move(job)] {
            // The destructor puts the earlier value back however the job ends, so the thread does
            // not count as a worker between jobs.
            struct Mark {
                const void* previous;
                explicit Mark(const void* pool) : previous(t_runningPool) { t_runningPool = pool; }
                ~Mark() { t_runningPool = previous; }
            } mark(this);
            job();
        });
    }
};

ThreadPool::ThreadPool(std::size_t threadCount) {
    // Made first so it outlives a pool that is itself a static (Shared()): workers still finishing
    // at exit post into it.
    MainThread::Pending();
    m_impl = std::make_unique<Impl>(std::max<std::size_t>(threadCount, 1));
}

ThreadPool::~ThreadPool() {
    // Destructors are noexcept by default, so an exception leaving this one would terminate the
    // program.
    try {
        Shutdown();
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

ThreadPool& ThreadPool::Shared() {
    static ThreadPool pool;
    return pool;
}

std::size_t ThreadPool::DefaultThreadCount() {
    // hardware_concurrency() may return 0 when the count is unknown; that becomes 2 as well.
    return std::max<std::size_t>(std::thread::hardware_concurrency(), 2);
}

void ThreadPool::Run(std::function<void()> work) {
    if (!work) throw std::invalid_argument("engine::ThreadPool::Run: empty work");
    m_impl->Submit([work = std::move(work)] {
        try {
            work();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    });
}

void ThreadPool::Run(std::function<void()> work, Deferred<void()> continuation) {
    if (!work) throw std::invalid_argument("engine::ThreadPool::Run: empty work");
    m_impl->Submit([work = std::move(work), continuation = std::move(continuation)]() mutable {
        try {
            work();
        } catch (...) {
            Debug::LogException(std::current_exception());
            return;
        }
        MainThread::Post(std::move(continuation));
    });
}

void ThreadPool::Run(std::function<void()> work, Deferred<void(std::exception_ptr)> continuation) {
    if (!work) throw std::invalid_argument("engine::ThreadPool::Run: empty work");
    m_impl->Submit([work = std::move(work), continuation = std::move(continuation)]() mutable {
        // Stays null when the work returns normally. The posted lambda holds its own copy, which
        // keeps the exception object alive until the main thread has run the continuation.
        std::exception_ptr error;
        try {
            work();
        } catch (...) {
            error = std::current_exception();
        }
        if (continuation)
            MainThread::Post(
                Unowned([continuation = std::move(continuation), error] { continuation(error); }));
    });
}

void ThreadPool::Shutdown() {
    if (IsWorkerThread())
        throw std::logic_error("engine::ThreadPool::Shutdown: called from one of the pool's own workers");
    {
        // Released before join(): a job still running may call Run, which needs this mutex, and
        // join() would then wait for that job forever.
        std::lock_guard lock(m_impl->mutex);
        m_impl->shutDown = true;
    }
    // Without stop(), join() waits until the queued work has run out.
    std::call_once(m_impl->joined, [this] { m_impl->pool.join(); });
}

std::size_t ThreadPool::ThreadCount() const {
    return m_impl->count;
}

bool ThreadPool::IsWorkerThread() const {
    return t_runningPool == m_impl.get();
}

}  // namespace engine

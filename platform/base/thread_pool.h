#pragma once
// Worker threads for work that must not stall the frame (parsing, decoding, file work). Results
// come back to game code only through MainThread::Post: a continuation given to Run is posted
// there once the work has finished, and is handed with its owner (engine::Owned) like any posted
// callback. The work itself runs after Run returned: it keeps what it reads (values, shared_ptrs).
//
// Shared() is the engine's pool; code that wants its own threads owns a ThreadPool. Shutdown (and
// the destructor) lets queued work finish, then joins the threads.

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>

#include "platform/base/deferred.h"

namespace engine {

class ThreadPool {
public:
    // At least one thread.
    explicit ThreadPool(std::size_t threadCount = DefaultThreadCount());
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // The engine's pool (DefaultThreadCount() threads), made on first use, joined at exit.
    static ThreadPool& Shared();
    // The hardware's thread count, at least 2.
    static std::size_t DefaultThreadCount();

    // Runs work on a worker; an exception it throws is logged. Throws std::logic_error after
    // Shutdown.
    void Run(std::function<void()> work);
    // As Run; once the work has returned, continuation is posted to the main thread. When the work
    // throws, the error is logged and the continuation is not posted.
    void Run(std::function<void()> work, Deferred<void()> continuation);
    // As Run; the continuation is always posted, with the work's exception (null on success).
    void Run(std::function<void()> work, Deferred<void(std::exception_ptr)> continuation);

    // Finishes the queued work and joins the threads; later Runs throw. Idempotent. Throws
    // std::logic_error when called from one of this pool's own workers (it would wait for itself).
    void Shutdown();

    std::size_t ThreadCount() const;
    // True on a thread of this pool while it runs work.
    bool IsWorkerThread() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine

/*
 * Keeps one io_context running on one background thread; both live in a function-local static, so
 * the first caller of either accessor starts them.
 */
#include "net/socket/net_io.h"

#include <boost/asio/executor_work_guard.hpp>

#include <exception>
#include <thread>

#include "platform/base/debug_log.h"

namespace {

struct Worker {
    boost::asio::io_context context{1};
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> guard{context.get_executor()};
    // Declared last because the thread uses context as soon as it starts; the guard keeps run from
    // returning while nothing is queued.
    std::thread thread{[this] {
        for (;;) {
            try {
                context.run();
                return;
            } catch (...) {
                // A completion that throws must not take the worker down with it.
                engine::Debug::LogException(std::current_exception());
            }
        }
    }};
    ~Worker() {
        guard.reset();
        context.stop();
        thread.join();
    }
};

Worker& TheWorker() {
    static Worker worker;
    return worker;
}

}  // namespace

boost::asio::io_context& NetIo::Context() {
    return TheWorker().context;
}

bool NetIo::OnWorker() {
    return std::this_thread::get_id() == TheWorker().thread.get_id();
}

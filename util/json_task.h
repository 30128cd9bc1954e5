#pragma once
// The task a JsonMapperExtend operation returns: the work runs on the engine's thread pool and its
// result (or error) is handed to the main thread, tasks in the order they were started. Await it
// from the main thread with OnCompleted, or in a routine:
//
//     JsonTask<Value> task = JsonMapperExtend::AsyToObject(text);
//     co_await engine::WaitUntil([task] { return task.IsCompleted(); });
//     const Value& tree = task.Result();   // rethrows the task's error

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace detail_json_task {

// Hands finished tasks over in start order: a task that finishes early waits for those started
// before it. Main-thread side except Reserve.
class OrderedDelivery {
public:
    // The next position in the order (any thread).
    static std::uint64_t Reserve();
    // Main thread: `deliver` runs once every earlier position has been delivered.
    static void Finished(std::uint64_t position, std::function<void()> deliver);
    // Runs `work` on the engine's pool; `deliver` runs on the main thread in order (also when the
    // pool refuses the work: then `refused` runs first, on the calling thread).
    static void Start(std::function<void()> work, std::function<void()> deliver,
                      std::function<void()> refused);
};

}  // namespace detail_json_task

template <class T>
class JsonTask {
public:
    // An empty handle names no task.
    JsonTask() = default;

    explicit operator bool() const { return m_state != nullptr; }
    // Main thread: the result has been handed over.
    bool IsCompleted() const { return m_state && m_state->completed; }
    bool IsFaulted() const { return IsCompleted() && m_state->error != nullptr; }
    // The task's error once completed; null on success.
    std::exception_ptr Exception() const { return m_state ? m_state->error : nullptr; }
    // The result once completed; the task's error rethrown; std::logic_error before completion.
    const T& Result() const {
        if (!IsCompleted()) throw std::logic_error("the JSON task has not completed");
        if (m_state->error) std::rethrow_exception(m_state->error);
        return *m_state->value;
    }
    // Main thread: runs onDone with this task when it completes (at once when it has). A callback
    // that throws is logged; the others still run.
    void OnCompleted(std::function<void(const JsonTask&)> onDone) const {
        if (!m_state || !onDone) return;
        if (m_state->completed) {
            Notify(onDone, *this);
            return;
        }
        m_state->waiters.push_back(std::move(onDone));
    }

    // Starts `work` (which returns a T) on the pool.
    template <class Work>
    static JsonTask Run(Work work) {
        JsonTask task;
        task.m_state = std::make_shared<State>();
        auto state = task.m_state;
        detail_json_task::OrderedDelivery::Start(
            [state, work = std::move(work)]() mutable {
                try {
                    state->value.emplace(work());
                } catch (...) {
                    state->error = std::current_exception();
                }
            },
            [state] { Complete(state); }, [state] { state->error = std::current_exception(); });
        return task;
    }

private:
    struct State {
        bool completed = false;
        std::optional<T> value;
        std::exception_ptr error;
        std::vector<std::function<void(const JsonTask&)>> waiters;
    };

    static void Notify(const std::function<void(const JsonTask&)>& onDone, const JsonTask& task);

    static void Complete(const std::shared_ptr<State>& state) {
        state->completed = true;
        JsonTask task;
        task.m_state = state;
        auto waiters = std::move(state->waiters);
        state->waiters.clear();
        for (const auto& onDone : waiters)
            Notify(onDone, task);
    }

    std::shared_ptr<State> m_state;
};

namespace detail_json_task {
void LogCallbackError(std::exception_ptr error);
}

template <class T>
void JsonTask<T>::Notify(const std::function<void(const JsonTask&)>& onDone, const JsonTask& task) {
    try {
        onDone(task);
    } catch (...) {
        detail_json_task::LogCallbackError(std::current_exception());
    }
}

/*
 * Lets work be cancelled at once or after a delay. A source and its tokens share one state:
 * cancelling sets its flag straight away on the calling thread, while the registered actions run
 * on the main thread, directly or through its queue. A delay has no timer of its own; Poll keeps
 * re-posting itself to that queue and compares the clock with the deadline. Delays therefore need
 * the main-thread queue to be drained.
 */
#include "platform/base/cancellation.h"

#include <fmt/format.h>

#include <chrono>
#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/base/main_thread.h"
#include "platform/base/no_destructor.h"

namespace engine {
namespace detail {

// The mutex guards all the fields. cancelled can be true while actionsRun is still false, when the
// run has been posted from another thread and has not happened yet.
struct CancellationState : std::enable_shared_from_this<CancellationState> {
    std::mutex mutex;
    bool cancelled = false;
    bool actionsRun = false;
    // Starts at 1 because Register returns 0 when it registers nothing.
    std::uint64_t nextId = 1;
    std::vector<std::pair<std::uint64_t, Deferred<void()>>> actions;
    double deadline = -1.0;  // CancelAfter's, in RealtimeClock seconds; < 0: none
    // True while a Poll is queued or running, so repeated CancelAfter calls share one chain of
    // polls.
    bool polling = false;

    // Main thread: the actions waiting, in their order, each once.
    void RunActions() {
        std::vector<std::pair<std::uint64_t, Deferred<void()>>> run;
        {
            std::lock_guard lock(mutex);
            if (actionsRun) return;
            actionsRun = true;
            // The list is taken under the lock but run outside it, so an action may use the token
            // without deadlocking on this mutex. From here on, Unregister can no longer hold back
            // an action.
            run.swap(actions);
        }
        for (auto& entry : run) {
            // Caught one by one, so an action that throws does not keep the later ones from
            // running.
            try {
                entry.second();
            } catch (const std::exception& e) {
                Debug::LogError(fmt::format("a cancellation action failed: {}", e.what()));
            } catch (...) {
                Debug::LogError("a cancellation action failed");
            }
        }
    }

    // Marks the state cancelled; true when this call did it.
    bool MarkCancelled() {
        std::lock_guard lock(mutex);
        if (cancelled) return false;
        cancelled = true;
        return true;
    }

    void Cancel() {
        if (!MarkCancelled()) return;
        if (MainThread::IsMainThread())
            RunActions();
        else
            MainThread::Post(Unowned([self = shared_from_this()] { self->RunActions(); }));
    }

    // Re-posted once a drain until the deadline passes or the source is cancelled otherwise.
    static void Poll(const std::weak_ptr<CancellationState>& weak) {
        // Holds the state weakly between polls, so a pending deadline does not keep it alive. Once
        // its owners are gone, the chain ends here.
        auto self = weak.lock();
        if (!self) return;
        double due = 0.0;
        {
            std::lock_guard lock(self->mutex);
            if (self->cancelled) {
                self->polling = false;
                return;
            }
            due = self->deadline;
        }
        // The clock is called without the lock, against the deadline copied above. A deadline
        // moved by CancelAfter is picked up by the next poll.
        if (CancellationTokenSource::RealtimeClock() >= due) {
            {
                std::lock_guard lock(self->mutex);
                self->polling = false;
            }
            self->Cancel();
            return;
        }
        MainThread::Post(Unowned([weak] { Poll(weak); }));
    }
};

}  // namespace detail

namespace {

std::mutex& CancellationClockMutex() {
    static NoDestructor<std::mutex> m;
    return m.get();
}

std::function<double()>& CancellationClock() {
    static NoDestructor<std::function<double()>> clock;
    return clock.get();
}

// Counts from the first call, not from program start. Deadlines compare two readings of the same
// clock, so the starting point does not matter.
double CancellationSteadySeconds() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

bool CancellationToken::IsCancellationRequested() const {
    // A token without a state can never be cancelled.
    if (!m_state) return false;
    std::lock_guard lock(m_state->mutex);
    return m_state->cancelled;
}

std::uint64_t CancellationToken::Register(Deferred<void()> action) const {
    if (!m_state || !action) return 0;
    bool runNow = false;
    std::uint64_t id = 0;
    {
        std::lock_guard lock(m_state->mutex);
        id = m_state->nextId++;
        // Tests actionsRun and not cancelled: an action added between the cancel and its posted
        // run still joins the list and runs in order. After the run it is started directly, or
        // posted when off the main thread.
        if (m_state->actionsRun)
            runNow = true;
        else
            m_state->actions.emplace_back(id, action);
    }
    // Outside the lock, so the action may use the token. Run directly, it is not wrapped in a
    // catch, and an exception reaches the caller of Register.
    if (runNow) {
        if (MainThread::IsMainThread())
            action();
        else
            MainThread::Post(std::move(action));
    }
    return id;
}

void CancellationToken::Unregister(std::uint64_t id) const {
    if (!m_state) return;
    std::lock_guard lock(m_state->mutex);
    std::erase_if(m_state->actions, [id](const auto& entry) { return entry.first == id; });
}

CancellationTokenSource::CancellationTokenSource() : m_state(std::make_shared<detail::CancellationState>()) {}

CancellationTokenSource::~CancellationTokenSource() = default;

bool CancellationTokenSource::IsCancellationRequested() const {
    return Token().IsCancellationRequested();
}

void CancellationTokenSource::Cancel() {
    m_state->Cancel();
}

void CancellationTokenSource::CancelAfter(std::int64_t milliseconds) {
    if (milliseconds <= 0) {
        Cancel();
        return;
    }
    bool startPolling = false;
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->cancelled) return;
        // Replaces an earlier deadline, even with a later one: 1000 ms, then 5000 ms set 200 ms
        // on, cancels at 5.2 s. The clock is called with this state's mutex held, so a replacement
        // clock must not use the same source.
        m_state->deadline = RealtimeClock() + static_cast<double>(milliseconds) / 1000.0;
        startPolling = !m_state->polling;
        m_state->polling = true;
    }
    if (startPolling) {
        std::weak_ptr<detail::CancellationState> weak = m_state;
        MainThread::Post(Unowned([weak] { detail::CancellationState::Poll(weak); }));
    }
}

// An empty function brings back the steady clock.
void CancellationTokenSource::SetRealtimeClock(std::function<double()> clock) {
    std::lock_guard lock(CancellationClockMutex());
    CancellationClock() = std::move(clock);
}

double CancellationTokenSource::RealtimeClock() {
    std::function<double()> clock;
    {
        std::lock_guard lock(CancellationClockMutex());
        // Copied under the lock and called outside it, so the clock function may itself call
        // SetRealtimeClock.
        clock = CancellationClock();
    }
    return clock ? clock() : CancellationSteadySeconds();
}

}  // namespace engine

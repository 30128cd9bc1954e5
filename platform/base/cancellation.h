#pragma once
// Cancellation as the game's routines use it: a source that is cancelled once, at once or after a
// delay of real time, and the actions registered on its token, which run once, on the main thread.
//
// Cancel on the main thread runs the actions there and then, in the order they were registered;
// Cancel from another thread, and the deadline of CancelAfter, hand them to the main thread
// (MainThread::Post), so they run in the next drain of the frame loop. An action that throws is
// logged and the next one runs. An action registered after the cancellation runs at once.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/base/deferred.h"

namespace engine {

namespace detail {
struct CancellationState;
}

class CancellationToken {
public:
    CancellationToken() = default;  // a token that is never cancelled
    bool IsCancellationRequested() const;
    bool CanBeCanceled() const { return m_state != nullptr; }
    // The action runs once, on the main thread, when the source is cancelled (at once when it is
    // already), unless its owner is gone by then. Answers an id for Unregister (0 for a token that
    // is never cancelled).
    std::uint64_t Register(Deferred<void()> action) const;
    void Unregister(std::uint64_t id) const;

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state)
        : m_state(std::move(state)) {}
    std::shared_ptr<detail::CancellationState> m_state;
};

class CancellationTokenSource {
public:
    CancellationTokenSource();
    ~CancellationTokenSource();
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;

    CancellationToken Token() const { return CancellationToken(m_state); }
    bool IsCancellationRequested() const;
    // Thread-safe; a second call does nothing.
    void Cancel();
    // Cancels once `milliseconds` of real time have passed (RealtimeClock), checked at every drain
    // of the main-thread queue; 0 or less cancels at once. A later call replaces the deadline.
    void CancelAfter(std::int64_t milliseconds);
    // Token().Register.
    std::uint64_t Register(Deferred<void()> action) const { return Token().Register(std::move(action)); }

    // The real-time clock of CancelAfter, seconds: by default a steady clock from the first use;
    // the frame loop's owner sets its own (the player's real time), null puts the default back.
    static void SetRealtimeClock(std::function<double()> clock);
    static double RealtimeClock();

private:
    std::shared_ptr<detail::CancellationState> m_state;
};

}  // namespace engine

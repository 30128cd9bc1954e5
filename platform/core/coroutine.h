#pragma once
// Engine coroutines on C++20 coroutines. A routine is a function returning `Coroutine` that awaits
// the engine's waits:
//
//     Coroutine Fader::FadeOut() {
//         co_await WaitForSeconds(0.5f);          // game time: stands still under time scale 0
//         co_await NextFrame();                   // the "yield null": next frame, after Update
//         co_await Blink();                       // nested: runs it, goes on when it ends
//     }
//     handle = StartCoroutine(FadeOut());
//
// The scheduler owns each started routine's frames (the nested ones through their parent) and
// destroys them when the routine ends or is stopped. A lambda that is itself a coroutine must not
// capture: the lambda object dies before the frame that reads its captures.

#include <array>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class MonoBehaviour;
class CoroutineScheduler;
class CoroutineHandle;

// When the player hands control to waiting routines within a frame.
enum class CoroutinePhase {
    AfterFixedUpdate,  // after each fixed step
    AfterUpdate,       // after every Update of the frame, before LateUpdate
    EndOfFrame,        // after LateUpdate
};

namespace detail {
struct RoutineState;
struct ChildAwaiter;
// What a scheduler notes of its routines' waits as they begin, to pass over a phase whose walk
// would resume none.
struct WaitNotes {
    double timedBound = 0.0;    // no later than the end of any listed routine's timed wait
    bool foreignAwait = false;  // a routine awaited one of another scheduler (for good)
};
struct WaitTag {};  // base of the engine's wait types: the only things a Coroutine may await
}  // namespace detail

class Coroutine {
public:
    struct promise_type;
    using FrameHandle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(FrameHandle self) const noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Coroutine get_return_object() noexcept { return Coroutine(FrameHandle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        // Only the engine's waits, handles and other coroutines: any other awaitable would suspend
        // the routine with nothing to wake it.
        template <class A>
        A&& await_transform(A&& awaitable) const noexcept {
            using T = std::remove_cvref_t<A>;
            static_assert(std::is_base_of_v<detail::WaitTag, T> || std::is_same_v<T, CoroutineHandle> ||
                              (std::is_same_v<T, Coroutine> && !std::is_lvalue_reference_v<A>),
                          "a Coroutine awaits engine waits, a CoroutineHandle or a Coroutine rvalue");
            return std::forward<A>(awaitable);
        }

        detail::RoutineState* routine = nullptr;  // the started routine this frame belongs to
        FrameHandle parent;                       // the frame awaiting this one, for nested frames
        std::exception_ptr error;                 // what escaped the body
    };

    Coroutine() = default;
    Coroutine(Coroutine&& other) noexcept : m_frame(std::exchange(other.m_frame, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept {
        if (this != &other) {
            Reset();
            m_frame = std::exchange(other.m_frame, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { Reset(); }

    explicit operator bool() const noexcept { return static_cast<bool>(m_frame); }

    // `co_await child()` runs the child at once, as part of this routine, and goes on when it ends;
    // what escapes the child is rethrown here. Stopping this routine stops the child with it.
    detail::ChildAwaiter operator co_await() && noexcept;

private:
    friend class CoroutineScheduler;
    friend struct detail::ChildAwaiter;
    explicit Coroutine(FrameHandle frame) noexcept : m_frame(frame) {}

    void Reset() noexcept {
        if (m_frame) std::exchange(m_frame, {}).destroy();
    }

    FrameHandle m_frame;
};

namespace detail {
struct ChildAwaiter {
    Coroutine child;
    bool await_ready() const noexcept { return !child.m_frame; }
    std::coroutine_handle<> await_suspend(Coroutine::FrameHandle self) noexcept;
    void await_resume() const;
};
}  // namespace detail

inline detail::ChildAwaiter Coroutine::operator co_await() && noexcept {
    return detail::ChildAwaiter{std::move(*this)};
}

// Copyable reference to a started routine. Stays valid (and not running) after the routine ends,
// even after the scheduler is gone. Handles of the same routine compare equal.
class CoroutineHandle {
public:
    CoroutineHandle() = default;

    bool IsRunning() const noexcept;

    friend bool operator==(const CoroutineHandle& a, const CoroutineHandle& b) noexcept {
        return !a.m_state.owner_before(b.m_state) && !b.m_state.owner_before(a.m_state);
    }

    // `co_await handle` goes on once that routine has ended (at once when it is not running).
    struct Awaiter {
        std::weak_ptr<detail::RoutineState> awaited;
        bool await_ready() const noexcept;
        void await_suspend(Coroutine::FrameHandle self) const noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const noexcept { return Awaiter{m_state}; }

private:
    friend class CoroutineScheduler;
    explicit CoroutineHandle(std::weak_ptr<detail::RoutineState> state) : m_state(std::move(state)) {}

    std::weak_ptr<detail::RoutineState> m_state;
};

// --- Waits. Each can be kept and awaited again: the wait starts when it is awaited. ---
// Timed waits end after the Updates of the first later frame whose clock has reached the end; a
// wait of 0 or less (or NaN) takes one frame.

// Game time (Time::TimeAsDouble): scaled, so it never ends under time scale 0.
struct WaitForSeconds : detail::WaitTag {
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::FrameHandle self) const;
    void await_resume() const noexcept {}
    float seconds;
};

// Real time (Time::RealtimeSinceStartup): runs on whatever the time scale.
struct WaitForSecondsRealtime : detail::WaitTag {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::FrameHandle self) const;
    void await_resume() const noexcept {}
    float seconds;
};

// Goes on in the next frame, after its Updates.
struct NextFrame : detail::WaitTag {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::FrameHandle self) const;
    void await_resume() const noexcept {}
};

// Goes on at the end of this frame, after LateUpdate.
struct WaitForEndOfFrame : detail::WaitTag {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::FrameHandle self) const;
    void await_resume() const noexcept {}
};

// Goes on after the next fixed step.
struct WaitForFixedUpdate : detail::WaitTag {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::FrameHandle self) const;
    void await_resume() const noexcept {}
};

// Asked once a frame after Update; always waits at least until then, so a loop around a wait
// whose condition holds cannot spin within one frame. A condition that throws ends the routine.
struct WaitUntil : detail::WaitTag {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::FrameHandle self) const;
    void await_resume() const noexcept {}
    std::function<bool()> predicate;
};

struct WaitWhile : detail::WaitTag {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::FrameHandle self) const;
    void await_resume() const noexcept {}
    std::function<bool()> predicate;
};

// Runs the started routines of one player. Routines are resumed in the order they were started;
// one started while a phase runs is first looked at in the next phase. What escapes a routine
// ends it and is logged (Debug::LogException); the others go on.
class CoroutineScheduler {
public:
    CoroutineScheduler();
    ~CoroutineScheduler();
    CoroutineScheduler(const CoroutineScheduler&) = delete;
    CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

    // Runs `co` at once up to its first wait. The handle is not running when `co` is empty or
    // ended before waiting.
    CoroutineHandle Start(MonoBehaviour* owner, Coroutine co);
    // Stopping a routine from its own body ends it at its next wait.
    void Stop(const CoroutineHandle& handle);
    void StopAll(const MonoBehaviour* owner);
    void RunPhase(CoroutinePhase phase);
    std::size_t Count() const noexcept { return m_count; }

    // The kinds of wait a routine can be in (none included): the size of the waits' counts.
    static constexpr std::size_t kWaitKinds = 9;

private:
    struct Clock;

    void Resume(std::shared_ptr<detail::RoutineState> routine);
    // `slot` is an element of m_routines: it is copied before any code runs that could move it.
    bool IsDue(const std::shared_ptr<detail::RoutineState>& slot, CoroutinePhase phase, const Clock& clock);
    bool AskPredicate(std::shared_ptr<detail::RoutineState> routine, bool goOnWhen);
    void Finish(std::shared_ptr<detail::RoutineState> routine);
    void DestroyFrames(detail::RoutineState& routine);
    void Compact();

    std::vector<std::shared_ptr<detail::RoutineState>> m_routines;  // start order; null once ended
    std::size_t m_count = 0;
    // The listed routines by the kind of their wait: a phase that wakes none of the kinds waited
    // for is passed over whole.
    std::array<std::size_t, kWaitKinds> m_waiting{};
    detail::WaitNotes m_notes;
    // Routines awaiting another go on only once a routine has ended: the endings counted, and
    // those counted when the last walk began (every waiter then due went on in it).
    std::uint64_t m_endings = 0;
    std::uint64_t m_endingsWalked = 0;
    bool m_busySkipped = false;  // a walk passed over a due routine whose code was on the stack
    int m_iterating = 0;         // loops walking m_routines by index: no compaction meanwhile
    int m_inPhase = 0;           // a phase runs (phases do not nest)
    bool m_ended = false;        // a routine ended: routines awaiting it may go on
    bool m_closing = false;      // being destroyed: no new routines
};

}  // namespace engine

#include "platform/core/coroutine.h"

#include <limits>

#include "platform/base/debug_log.h"
#include "platform/core/time.h"

namespace engine {

namespace detail {

enum class WaitKind : std::uint8_t {
    None,  // running, or suspended by nothing we know: never resumed
    Seconds,
    Realtime,
    NextFrame,
    EndOfFrame,
    FixedUpdate,
    Until,
    While,
    Routine,
};
static_assert(static_cast<std::size_t>(WaitKind::Routine) + 1 == CoroutineScheduler::kWaitKinds);

// One started routine: its frames and what its innermost frame waits for. Shared only so that
// handles can tell, through a weak_ptr, that it has ended; the scheduler alone keeps it in its list.
struct RoutineState {
    CoroutineScheduler* scheduler = nullptr;
    const MonoBehaviour* owner = nullptr;
    Coroutine root;               // owns the outermost frame, which owns the nested ones
    Coroutine::FrameHandle leaf;  // innermost frame: the one to resume
    std::size_t index = 0;        // slot in the scheduler's list
    WaitKind wait = WaitKind::None;
    std::int64_t frame = 0;                            // frame count when the wait began
    double until = 0.0;                                // end of a timed wait, in its own clock
    const std::function<bool()>* predicate = nullptr;  // lives in the waiting frame
    std::weak_ptr<RoutineState> awaited;
    const RoutineState* awaitedState = nullptr;  // what `awaited` points at, read while it lives
    bool executing = false;  // its code (body or predicate) is on the stack: frames must stay
    bool ended = false;
    std::size_t* waiting = nullptr;  // the scheduler's counts of its listed routines' waits, by kind
    WaitNotes* notes = nullptr;      // and what it notes of them
};

// Sets what the routine waits for, keeping its scheduler's counts while it is listed (a routine
// stopped from its own body reaches its next wait ended: no longer listed, no longer counted).
static void SetWait(RoutineState& routine, WaitKind kind) noexcept {
    if (!routine.ended) {
        --routine.waiting[static_cast<std::size_t>(routine.wait)];
        ++routine.waiting[static_cast<std::size_t>(kind)];
    }
    routine.wait = kind;
}

}  // namespace detail

using detail::RoutineState;
using detail::WaitKind;

namespace {

bool HasEnded(const std::weak_ptr<RoutineState>& state) noexcept {
    const auto routine = state.lock();
    return !routine || routine->ended;
}

RoutineState& RoutineOf(Coroutine::FrameHandle frame) noexcept {
    return *frame.promise().routine;
}

void BeginWait(Coroutine::FrameHandle self, WaitKind kind) {
    RoutineState& routine = RoutineOf(self);
    detail::SetWait(routine, kind);
    routine.frame = static_cast<std::int64_t>(Time::FrameCount());
}

// A negative or NaN wait is no wait: it ends in the next frame like a wait of 0.
double Seconds(float seconds) noexcept {
    return seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
}

}  // namespace

// --- frames and waits ---

std::coroutine_handle<> Coroutine::FinalAwaiter::await_suspend(FrameHandle self) const noexcept {
    promise_type& promise = self.promise();
    // A stopped routine goes no further: its parent stays where it is until its frames are freed.
    if (!promise.parent || promise.routine->ended) return std::noop_coroutine();
    promise.routine->leaf = promise.parent;
    return promise.parent;
}

std::coroutine_handle<> detail::ChildAwaiter::await_suspend(Coroutine::FrameHandle self) noexcept {
    Coroutine::promise_type& promise = child.m_frame.promise();
    promise.routine = self.promise().routine;
    promise.parent = self;
    if (promise.routine->ended) return std::noop_coroutine();
    promise.routine->leaf = child.m_frame;
    return child.m_frame;
}

void detail::ChildAwaiter::await_resume() const {
    if (child.m_frame && child.m_frame.promise().error) std::rethrow_exception(child.m_frame.promise().error);
}

bool CoroutineHandle::IsRunning() const noexcept {
    return !HasEnded(m_state);
}

bool CoroutineHandle::Awaiter::await_ready() const noexcept {
    return HasEnded(awaited);
}

void CoroutineHandle::Awaiter::await_suspend(Coroutine::FrameHandle self) const noexcept {
    RoutineState& routine = RoutineOf(self);
    detail::SetWait(routine, WaitKind::Routine);
    routine.awaited = awaited;
    routine.awaitedState = awaited.lock().get();
    // Its scheduler counts the endings of its own routines only: any other wait of this kind makes
    // every later phase walk.
    if (!routine.awaitedState || routine.awaitedState->scheduler != routine.scheduler)
        routine.notes->foreignAwait = true;
}

void WaitForSeconds::await_suspend(Coroutine::FrameHandle self) const {
    BeginWait(self, WaitKind::Seconds);
    RoutineState& routine = RoutineOf(self);
    routine.until = Time::TimeAsDouble() + Seconds(seconds);
    if (routine.until < routine.notes->timedBound) routine.notes->timedBound = routine.until;
}

void WaitForSecondsRealtime::await_suspend(Coroutine::FrameHandle self) const {
    BeginWait(self, WaitKind::Realtime);
    RoutineOf(self).until = Time::RealtimeSinceStartup() + Seconds(seconds);
}

void NextFrame::await_suspend(Coroutine::FrameHandle self) const {
    BeginWait(self, WaitKind::NextFrame);
}

void WaitForEndOfFrame::await_suspend(Coroutine::FrameHandle self) const {
    BeginWait(self, WaitKind::EndOfFrame);
}

void WaitForFixedUpdate::await_suspend(Coroutine::FrameHandle self) const {
    BeginWait(self, WaitKind::FixedUpdate);
}

void WaitUntil::await_suspend(Coroutine::FrameHandle self) const {
    BeginWait(self, WaitKind::Until);
    RoutineOf(self).predicate = &predicate;
}

void WaitWhile::await_suspend(Coroutine::FrameHandle self) const {
    BeginWait(self, WaitKind::While);
    RoutineOf(self).predicate = &predicate;
}

// --- the scheduler ---

struct CoroutineScheduler::Clock {
    double time;
    double realtime;
    std::int64_t frame;
};

namespace {

// Keeps a flag or counter raised for a scope, whatever leaves it.
struct Raise {
    explicit Raise(int& counter) : counter(counter) { ++counter; }
    ~Raise() { --counter; }
    Raise(const Raise&) = delete;
    Raise& operator=(const Raise&) = delete;
    int& counter;
};

}  // namespace

namespace {

enum class Due : std::uint8_t { No, Yes, Ask };

// Whether the awaited routine has ended, as HasEnded(r.awaited) tells, without taking a share of
// it: while the weak reference has not expired, the state it points at is alive.
bool AwaitedEnded(const RoutineState& r) noexcept {
    return r.awaited.expired() || !r.awaitedState || r.awaitedState->ended;
}

// IsDue's answer where the kind and the clock give it; its predicates are left to it (Ask).
Due DueByClock(const RoutineState& r, CoroutinePhase phase, double time, std::int64_t frame) noexcept {
    const bool afterUpdate = phase == CoroutinePhase::AfterUpdate;
    switch (r.wait) {
        case WaitKind::None:
            return Due::No;
        case WaitKind::Seconds:
            return afterUpdate && frame > r.frame && time >= r.until ? Due::Yes : Due::No;
        case WaitKind::NextFrame:
            return afterUpdate && frame > r.frame ? Due::Yes : Due::No;
        case WaitKind::EndOfFrame:
            return phase == CoroutinePhase::EndOfFrame ? Due::Yes : Due::No;
        case WaitKind::FixedUpdate:
            return phase == CoroutinePhase::AfterFixedUpdate ? Due::Yes : Due::No;
        case WaitKind::Realtime:
        case WaitKind::Until:
        case WaitKind::While:
            return afterUpdate ? Due::Ask : Due::No;
        case WaitKind::Routine:
            return AwaitedEnded(r) ? Due::Yes : Due::No;
    }
    return Due::No;
}

// Whether a routine waiting in one of the counted kinds can be due in the phase: routines awaiting
// another in every phase once one may have ended since the last walk, timed waits after the Updates
// once the clock has reached the earliest end noted, the other clocks' and the predicates' waits
// after every Update.
bool MayWake(const std::array<std::size_t, CoroutineScheduler::kWaitKinds>& waiting, CoroutinePhase phase,
             bool awaitedMayHaveEnded, double timedBound) {
    const auto count = [&](WaitKind kind) { return waiting[static_cast<std::size_t>(kind)]; };
    if (count(WaitKind::Routine) != 0 && awaitedMayHaveEnded) return true;
    switch (phase) {
        case CoroutinePhase::AfterFixedUpdate:
            return count(WaitKind::FixedUpdate) != 0;
        case CoroutinePhase::EndOfFrame:
            return count(WaitKind::EndOfFrame) != 0;
        case CoroutinePhase::AfterUpdate:
            if (count(WaitKind::Realtime) + count(WaitKind::NextFrame) + count(WaitKind::Until) +
                    count(WaitKind::While) !=
                0)
                return true;
            return count(WaitKind::Seconds) != 0 && Time::TimeAsDouble() >= timedBound;
    }
    return true;
}

}  // namespace

CoroutineScheduler::CoroutineScheduler() = default;

CoroutineScheduler::~CoroutineScheduler() {
    m_closing = true;
    Raise iterating(m_iterating);
    for (std::size_t i = 0; i < m_routines.size(); ++i) {
        if (auto routine = m_routines[i]) Finish(std::move(routine));
    }
}

CoroutineHandle CoroutineScheduler::Start(MonoBehaviour* owner, Coroutine co) {
    if (!co || m_closing) return {};
    auto routine = std::make_shared<RoutineState>();
    routine->scheduler = this;
    routine->owner = owner;
    routine->waiting = m_waiting.data();
    routine->notes = &m_notes;
    ++m_waiting[static_cast<std::size_t>(WaitKind::None)];
    routine->leaf = co.m_frame;
    co.m_frame.promise().routine = routine.get();
    routine->root = std::move(co);
    if (m_iterating == 0 && m_routines.size() >= 2 * m_count + 16) Compact();
    routine->index = m_routines.size();
    m_routines.push_back(routine);
    ++m_count;
    CoroutineHandle handle(routine);
    Resume(std::move(routine));
    return handle;
}

void CoroutineScheduler::Stop(const CoroutineHandle& handle) {
    auto routine = handle.m_state.lock();
    if (routine && routine->scheduler == this) Finish(std::move(routine));
}

void CoroutineScheduler::StopAll(const MonoBehaviour* owner) {
    {
        Raise iterating(m_iterating);
        // Routines started while these are torn down (by destructors in their frames) are left alone.
        // A share is taken only of the routines that end.
        const std::size_t count = m_routines.size();
        for (std::size_t i = 0; i < count; ++i) {
            const RoutineState* routine = m_routines[i].get();
            if (routine && routine->owner == owner) Finish(m_routines[i]);
        }
    }
    if (m_iterating == 0 && m_routines.size() != m_count) Compact();
}

void CoroutineScheduler::RunPhase(CoroutinePhase phase) {
    if (m_closing || m_inPhase) return;
    const bool awaitedMayHaveEnded = m_notes.foreignAwait || m_busySkipped || m_endings != m_endingsWalked;
    if (!MayWake(m_waiting, phase, awaitedMayHaveEnded, m_notes.timedBound)) {
        // No listed routine waits for anything this phase wakes: the walk would resume none.
        m_ended = false;
        if (m_iterating == 0 && m_routines.size() != m_count) Compact();
        return;
    }
    const Clock clock{Time::TimeAsDouble(), Time::RealtimeSinceStartup(),
                      static_cast<std::int64_t>(Time::FrameCount())};
    {
        Raise inPhase(m_inPhase);
        Raise iterating(m_iterating);
        m_ended = false;
        m_busySkipped = false;
        const std::uint64_t endings = m_endings;
        const bool afterUpdate = phase == CoroutinePhase::AfterUpdate;
        // The walk after the Updates notes the earliest end again: of the timed waits it passes
        // over, and (through their waits) of those begun meanwhile.
        if (afterUpdate) m_notes.timedBound = std::numeric_limits<double>::infinity();
        const auto noteTimed = [this](double until) {
            if (until < m_notes.timedBound) m_notes.timedBound = until;
        };
        // Only routines started before the phase: later ones wait for the next one.
        const std::size_t count = m_routines.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Most routines wait for a kind this phase never wakes: passed over by their kind
            // alone. Shared ownership is taken only for the routines that run code.
            const RoutineState* routine = m_routines[i].get();
            if (!routine) continue;
            // Timed waits, the most common, are judged before the others.
            if (routine->wait == WaitKind::Seconds) {
                if (!afterUpdate) continue;
                if (clock.frame > routine->frame && clock.time >= routine->until) {
                    Resume(m_routines[i]);
                    routine = m_routines[i].get();  // passed over while its code ran: still waiting
                    if (!routine || routine->wait != WaitKind::Seconds) continue;
                }
                noteTimed(routine->until);
                continue;
            }
            const Due due = DueByClock(*routine, phase, clock.time, clock.frame);
            if (due == Due::Yes || (due == Due::Ask && IsDue(m_routines[i], phase, clock)))
                Resume(m_routines[i]);
        }
        // A routine awaiting one that ended during the phase goes on in it as well.
        while (m_ended) {
            m_ended = false;
            for (std::size_t i = 0; i < count; ++i) {
                const RoutineState* routine = m_routines[i].get();
                if (routine && routine->wait == WaitKind::Routine && AwaitedEnded(*routine)) {
                    Resume(m_routines[i]);
                }
            }
        }
        // Every routine awaiting one that had ended when the walk began has gone on.
        m_endingsWalked = endings;
    }
    if (m_iterating == 0 && m_routines.size() != m_count) Compact();
}

bool CoroutineScheduler::IsDue(const std::shared_ptr<RoutineState>& slot, CoroutinePhase phase,
                               const Clock& clock) {
    const RoutineState& r = *slot;
    const bool afterUpdate = phase == CoroutinePhase::AfterUpdate;
    switch (r.wait) {
        case WaitKind::None:
            return false;
        case WaitKind::Seconds:
            return afterUpdate && clock.frame > r.frame && clock.time >= r.until;
        case WaitKind::Realtime:
            return afterUpdate && clock.frame > r.frame && clock.realtime >= r.until;
        case WaitKind::NextFrame:
            return afterUpdate && clock.frame > r.frame;
        case WaitKind::EndOfFrame:
            return phase == CoroutinePhase::EndOfFrame;
        case WaitKind::FixedUpdate:
            return phase == CoroutinePhase::AfterFixedUpdate;
        case WaitKind::Until:
            return afterUpdate && AskPredicate(std::shared_ptr<RoutineState>(slot), true);
        case WaitKind::While:
            return afterUpdate && AskPredicate(std::shared_ptr<RoutineState>(slot), false);
        case WaitKind::Routine:
            return HasEnded(r.awaited);
    }
    return false;
}

bool CoroutineScheduler::AskPredicate(std::shared_ptr<RoutineState> routine, bool goOnWhen) {
    RoutineState& r = *routine;
    // The predicate lives in the routine's frame: a stop from inside it must not free it under us.
    r.executing = true;
    bool due = false;
    std::exception_ptr error;
    try {
        due = (*r.predicate)() == goOnWhen;
    } catch (...) {
        error = std::current_exception();
    }
    r.executing = false;
    if (error) {
        Debug::LogException(error);
        Finish(routine);
        return false;
    }
    if (r.ended) {
        DestroyFrames(r);
        return false;
    }
    return due;
}

void CoroutineScheduler::Resume(std::shared_ptr<RoutineState> routine) {
    if (!routine) return;
    RoutineState& r = *routine;
    if (r.ended) return;
    if (r.executing) {
        m_busySkipped = true;  // due, but its code is on the stack: the next phases look again
        return;
    }
    detail::SetWait(r, WaitKind::None);
    r.predicate = nullptr;
    r.awaited.reset();
    r.awaitedState = nullptr;
    r.executing = true;
    r.leaf.resume();  // what escapes a body is caught by its promise
    r.executing = false;
    if (r.ended) {
        DestroyFrames(r);  // stopped from inside
    } else if (r.root.m_frame.done()) {
        Finish(std::move(routine));
    }
}

void CoroutineScheduler::Finish(std::shared_ptr<RoutineState> routine) {
    RoutineState& r = *routine;
    if (!r.ended) {
        --m_waiting[static_cast<std::size_t>(r.wait)];
        r.ended = true;
        ++m_endings;
        m_routines[r.index].reset();  // `routine` keeps it alive for the rest of this call
        --m_count;
        m_ended = true;
    }
    if (!r.executing) DestroyFrames(r);
}

void CoroutineScheduler::DestroyFrames(RoutineState& r) {
    if (!r.root) return;
    Coroutine frames = std::move(r.root);
    r.leaf = {};
    r.predicate = nullptr;
    r.awaited.reset();
    r.awaitedState = nullptr;
    const std::exception_ptr error = frames.m_frame.done() ? frames.m_frame.promise().error : nullptr;
    frames = Coroutine();  // destructors of the frames' locals may call back into the scheduler
    if (error) Debug::LogException(error);
}

void CoroutineScheduler::Compact() {
    if (m_routines.size() == m_count) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_routines.size(); ++i) {
        if (!m_routines[i]) continue;
        m_routines[i]->index = kept;
        if (i != kept) m_routines[kept] = std::move(m_routines[i]);
        ++kept;
    }
    m_routines.resize(kept);
}

}  // namespace engine

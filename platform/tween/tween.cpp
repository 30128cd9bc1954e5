/*
 * Carries a tween through time: Step adds a delta, Goto turns elapsed time into a loop and a
 * position, and Render shows the eased value. Finish shows the last value and fires completion,
 * while Kill or a lost target ends the tween for good. A Sequence is itself a tween whose Render
 * hands its position to its children, which therefore take their time from it. The completed and
 * killed flags are set before the matching callbacks run, since a callback may call back into its
 * own tween.
 */
#include "platform/tween/tween.h"

#include <cmath>
#include <exception>
#include <limits>
#include <utility>

#include "platform/base/debug_log.h"
#include "platform/tween/tween_manager.h"

namespace engine {
namespace {

// An exception from a callback is logged and goes no further, so the tween code after the call
// still runs.
void Guarded(const Deferred<void()>& callback) {
    if (!callback) return;
    try {
        callback();
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

}  // namespace

// A negative or NaN duration becomes 0. The default time kind is copied, so changing the default
// later does not reach this tween.
Tween::Tween(float duration, Ease ease)
    : m_duration(duration > 0.0f ? duration : 0.0f),
      m_ease(ease),
      m_unscaled(DOTween::DefaultUpdateUnscaled()) {}

Tween& Tween::SetEase(Ease ease) {
    m_ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    m_delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

// The stored count is -1 for endless or at least 1: -5 becomes -1, 0 becomes 1, 3 stays 3.
Tween& Tween::SetLoops(int loops, LoopType type) {
    m_loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    m_loopType = type;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    m_unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetUpdate(UpdateType type) {
    m_updateType = type;
    return *this;
}

Tween& Tween::SetUpdate(UpdateType type, bool unscaledTime) {
    m_updateType = type;
    m_unscaled = unscaledTime;
    return *this;
}

Tween& Tween::OnComplete(Deferred<void()> callback) {
    m_onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(Deferred<void()> callback) {
    m_onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(Deferred<void()> callback) {
    m_onKill = std::move(callback);
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    m_autoKill = autoKill;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    m_relative = relative;
    return *this;
}

// m_hasTarget tells a target that has gone from one that was never set. The typed refs let
// TargetLost ask for the destroy mark.
Tween& Tween::SetTarget(Object* target) {
    m_target = Ref<Object>(target);
    m_targetComponent = Ref<Component>(dynamic_cast<Component*>(target));
    m_targetObject = Ref<GameObject>(dynamic_cast<GameObject*>(target));
    m_hasTarget = target != nullptr;
    return *this;
}

// The delay counts once: delay 0.5, duration 0.5 and two loops give 1.5.
float Tween::TotalTime() const {
    if (m_loops < 0) return std::numeric_limits<float>::infinity();
    return m_delay + m_duration * static_cast<float>(m_loops);
}

bool Tween::TargetLost() const {
    if (!m_hasTarget) return false;
    if (const Component* component = m_targetComponent.Get()) return component->IsMarkedForDestroy();
    if (const GameObject* go = m_targetObject.Get()) return go->IsMarkedForDestroy();
    return !m_target.Get();
}

// Returns true only when this step finishes the tween; arriving back at the start in reverse
// returns false.
bool Tween::Step(float dt) {
    if (m_killed || m_completed) return false;
    if (m_backwards) {
        if (dt <= 0.0f) return false;
        const float elapsed = m_elapsed - dt;
        if (elapsed > m_delay) return Goto(elapsed);
        if (TargetLost()) return Goto(elapsed);
        // Reverse play stops at the end of the delay, not at 0: with delay 0.5, elapsed 0.6 and dt
        // 0.25, the 0.35 is replaced by 0.5.
        m_elapsed = m_delay;
        m_loop = 0;
        Render(0.0f, EaseValue(m_ease, 0.0f));
        Guarded(m_onUpdate);
        m_backwards = false;
        m_paused = true;
        return false;
    }
    return Goto(m_elapsed + (dt > 0.0f ? dt : 0.0f));
}

void Tween::PlayBackwards() {
    if (m_killed || !m_started || TargetLost()) return;
    if (m_completed) {
        const float end = TotalTime();
        // The finishing step leaves its overshoot in m_elapsed; without the cut, reverse play
        // would first spend time beyond the end.
        if (m_elapsed > end) m_elapsed = end;
        m_completed = false;
    }
    m_backwards = true;
    m_paused = false;
}

bool Tween::Goto(float elapsed) {
    if (m_killed || m_completed) return false;
    // Checked ahead of every Render here, so nothing is written to an object that is marked for
    // destruction.
    if (TargetLost()) {
        m_killed = true;
        FireKill();
        return false;
    }
    m_elapsed = elapsed;
    if (m_elapsed < m_delay) return false;
    const float t = m_elapsed - m_delay;
    // OnStart waits for the delay to pass, so changes made to the target meanwhile count towards
    // the start.
    if (!m_started) {
        m_started = true;
        OnStart();
    }
    if (m_loops >= 0 && t >= m_duration * static_cast<float>(m_loops)) {
        Finish();
        return true;
    }
    int loop = 0;
    float position = t;
    if (m_duration > 0.0f) {
        // Duration 0.5 and t 1.2 give loop 2 and position 0.2; the clamps absorb rounding in the
        // subtraction.
        loop = static_cast<int>(std::floor(t / m_duration));
        position = t - static_cast<float>(loop) * m_duration;
        if (position < 0.0f) position = 0.0f;
        if (position > m_duration) position = m_duration;
    }
    if (loop != m_loop) {
        // m_loop is -1 until the first loop is shown, so entering that loop is not treated as a
        // change.
        if (m_loop >= 0) OnLoopStart();
        m_loop = loop;
    }
    // Odd yoyo loops run back: position 0.2 of 0.5 becomes 0.3.
    if (m_loopType == LoopType::Yoyo && (loop & 1)) position = m_duration - position;
    const float raw = m_duration > 0.0f ? position / m_duration : 1.0f;
    Render(position, EaseValue(m_ease, raw));
    Guarded(m_onUpdate);
    return false;
}

void Tween::Finish() {
    const bool backAtStart = m_loopType == LoopType::Yoyo && m_loops > 0 && m_loops % 2 == 0;
    const int lastLoop = m_loops > 0 ? m_loops - 1 : 0;
    // One long step can enter the last loop and pass its end, so the loop change is made up for
    // here.
    if (lastLoop != m_loop && m_loop >= 0) OnLoopStart();
    m_loop = lastLoop;
    Render(backAtStart ? 0.0f : m_duration, backAtStart ? 0.0f : 1.0f);
    m_completed = true;
    Guarded(m_onUpdate);
    FireComplete();
}

void Tween::FireKill() {
    // Emptied before the call, so a nested Kill, for instance from the completion callback, cannot
    // make it run twice.
    Deferred<void()> callback = std::move(m_onKill);
    m_onKill = nullptr;
    Guarded(callback);
}

void Tween::FireComplete() {
    // Taken out first: a completion that kills or restarts its own tween sees a finished one.
    Deferred<void()> callback = std::move(m_onComplete);
    m_onComplete = nullptr;
    Guarded(callback);
}

void Tween::Kill(bool complete) {
    if (m_killed) return;
    // An endless tween has no end to jump to: it only stops.
    if (complete && !m_completed && m_loops >= 0 && !TargetLost()) {
        if (!m_started) {
            m_started = true;
            OnStart();
        }
        Finish();
    }
    m_killed = true;
    FireKill();
}

void Tween::Pause() {
    m_paused = true;
}

void Tween::Play() {
    m_paused = false;
}

void Tween::Reset() {
    m_backwards = false;
    m_elapsed = 0.0f;
    m_loop = -1;
    m_completed = false;
    OnRewind();
}

void Tween::Restart() {
    if (m_killed || TargetLost()) return;
    Reset();
    m_paused = false;
    // The start values read at the first start stay; the tween shows them at once.
    if (m_started && m_delay <= 0.0f) Goto(0.0f);
}

void Tween::Rewind() {
    if (m_killed || TargetLost()) return;
    if (m_started) {
        m_loop = 0;
        Render(0.0f, 0.0f);
    }
    Reset();
    m_paused = true;
}

// Unlike Kill(true), this leaves the tween available for Restart or PlayBackwards when auto kill
// is off.
void Tween::Complete() {
    if (m_killed || m_completed || m_loops < 0 || TargetLost()) return;
    if (!m_started) {
        m_started = true;
        OnStart();
    }
    Finish();
    if (m_autoKill) Kill(false);
}

// ---- sequences

Sequence::Sequence() : Tween(0.0f, Ease::Linear) {}

bool Sequence::Adopt(const TweenPtr& tween) {
    if (!tween || tween.get() == this || tween->m_inSequence) {
        Debug::LogError("Sequence.Append: the tween is null, the sequence itself or in another sequence");
        return false;
    }
    // The mark keeps the tween out of a second sequence, where two parents would move it.
    tween->m_inSequence = true;
    TweenManager::Detach(tween.get());
    return true;
}

void Sequence::Place(float at, const TweenPtr& tween) {
    m_items.push_back({at, tween, nullptr});
    // The length is read once, with delay and loops, so later changes to the child do not shift
    // what follows. An endless child adds nothing.
    const float length = tween->m_loops < 0 ? 0.0f : tween->TotalTime();
    if (at + length > Duration()) SetDuration(at + length);
}

Sequence& Sequence::Append(const TweenPtr& tween) {
    if (!Adopt(tween)) return *this;
    // Remembered for Join: after items of 0.3 and 0.5, a joined tween starts at 0.3, beside the
    // second.
    m_lastStart = m_tail;
    Place(m_tail, tween);
    m_tail = Duration();
    return *this;
}

Sequence& Sequence::Join(const TweenPtr& tween) {
    if (!Adopt(tween)) return *this;
    Place(m_lastStart, tween);
    m_tail = Duration();
    return *this;
}

Sequence& Sequence::Insert(float at, const TweenPtr& tween) {
    if (!Adopt(tween)) return *this;
    // m_tail stays put, so an insert does not move the place of the next Append.
    Place(at > 0.0f ? at : 0.0f, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (seconds > 0.0f) {
        m_tail += seconds;
        if (m_tail > Duration()) SetDuration(m_tail);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(Deferred<void()> callback) {
    m_items.push_back({m_tail, nullptr, std::move(callback)});
    return *this;
}

// The eased value is ignored, so the sequence's own ease does not bend its children. At position
// 0.32 a child placed at 0.3 gets 0.02, the leftover of the one before. Items run in the order
// added, so an earlier end is written before a later start is read.
void Sequence::Render(float position, float) {
    for (Item& item : m_items) {
        if (position < item.start) continue;
        if (item.tween) {
            item.tween->Goto(position - item.start);
        } else if (item.callback && !item.called) {
            item.called = true;
            Guarded(item.callback);
        }
    }
}

// Callbacks that the step jumped over at the loop's end still run here, before their marks are
// cleared.
void Sequence::OnLoopStart() {
    // The last loop's ends are shown first, then each child starts over.
    Render(Duration(), 1.0f);
    RewindChildren();
}

void Sequence::OnRewind() {
    // Children are shown at their starts, last first, so the earliest start value wins.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
        if (it->tween && it->tween->m_started) {
            it->tween->m_loop = 0;
            it->tween->Render(0.0f, 0.0f);
        }
    RewindChildren();
}

// Clearing m_started makes each child read its start anew in the next loop. Completion callbacks
// are not restored, so a child's fires in the first loop only.
void Sequence::RewindChildren() {
    for (Item& item : m_items) {
        item.called = false;
        if (!item.tween) continue;
        Tween& child = *item.tween;
        child.m_elapsed = 0.0f;
        child.m_loop = -1;
        child.m_started = false;
        child.m_completed = false;
    }
}

}  // namespace engine

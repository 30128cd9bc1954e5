#pragma once
// Tweens: values eased over time, sequences of them, and the transform shortcuts.
//
// Tweens: values driven over time, stepped once a frame by the running player after the Update
// pass, or after the LateUpdate pass for tweens of the late kind (TweenManager). Elapsed time is the float
// sum of the frame's deltas (scaled game time, or unscaled with SetUpdate(true)); a tween of duration d ends
// in the first step where the time past its delay reaches d (times its loops), shows exactly its end value
// and completes in that step, once. A tween whose target is destroyed stops silently. Tweens are held by
// std::shared_ptr: the manager (or the sequence it was appended to) and whoever keeps the returned pointer.

#include <concepts>
#include <functional>
#include <memory>
#include <vector>

#include "platform/base/deferred.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/tween/ease.h"

namespace engine {

// Incremental: each loop starts where the last ended and moves by the same amount again.
enum class LoopType { Restart, Yoyo, Incremental };
// When in the frame a tween steps: after the Update pass, or after the LateUpdate pass (a camera
// rig's moves, so that what follows the camera sees its last place).
enum class UpdateType { Normal, Late };

class Tween {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease);
    // Seconds before the tween starts; its start value is read when it starts.
    Tween& SetDelay(float seconds);
    // loops < 0: endless. Each loop lasts the tween's duration.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // True: unscaled time (runs at time scale 0).
    Tween& SetUpdate(bool unscaledTime);
    // The step's place in the frame (it matters only outside a sequence, which steps what it
    // holds), keeping its time, or with it.
    Tween& SetUpdate(UpdateType type);
    Tween& SetUpdate(UpdateType type, bool unscaledTime);
    // Callbacks are handed with their owner (engine::Owned) and skipped once it is gone.
    Tween& OnComplete(Deferred<void()> callback);
    // Called after every step that showed the tween (its completing step included).
    Tween& OnUpdate(Deferred<void()> callback);
    // Called once when the tween is killed (by Kill, by its target, or at its end with autokill).
    Tween& OnKill(Deferred<void()> callback);
    // False: a completed tween stays (Restart, Rewind and Complete work on it) until killed.
    Tween& SetAutoKill(bool autoKill);
    // True: the end value is an offset added to the start value read at the start.
    Tween& SetRelative(bool relative = true);
    // The object whose destruction stops the tween, and by which DOTween::Kill finds it.
    Tween& SetTarget(Object* target);

    // Stops the tween. complete: first jumps to its end and calls its completion, once (not for
    // endless loops, which have no end).
    void Kill(bool complete = false);
    // A paused tween keeps its place; Play goes on from there.
    void Pause();
    void Play();
    // Back to its start (delay included) and playing; completed tweens too while not killed.
    void Restart();
    // Back to its start values, paused.
    void Rewind();
    // Plays from where the tween stands back to its start, which it shows and then pauses at (a
    // completed tween that is not auto-killed included); nothing before it has started.
    void PlayBackwards();
    bool IsBackwards() const { return m_backwards; }
    // Jumps to its end and completes (autokill then kills it).
    void Complete();

    bool IsActive() const { return !m_killed; }
    bool IsComplete() const { return m_completed; }
    bool IsPlaying() const { return !m_killed && !m_paused && !m_completed; }
    bool AutoKill() const { return m_autoKill; }
    bool IsRelative() const { return m_relative; }
    LoopType GetLoopType() const { return m_loopType; }
    bool UsesUnscaledTime() const { return m_unscaled; }
    UpdateType GetUpdateType() const { return m_updateType; }
    Ease GetEase() const { return m_ease; }
    float Delay() const { return m_delay; }
    int Loops() const { return m_loops; }
    // One loop's length.
    float Duration() const { return m_duration; }
    // Delay plus every loop (infinity for endless loops).
    float TotalTime() const;
    // Time stepped so far, delay included.
    float Elapsed() const { return m_elapsed; }
    Object* Target() const { return m_target.Get(); }
    bool HasTarget() const { return m_hasTarget; }
    // The target is set and gone (destroyed or being destroyed).
    bool TargetLost() const;

    // Adds dt to the elapsed time and shows the tween there; true when it completed in this step
    // (its completion has been called then). Killed or lost tweens do nothing and answer false.
    bool Step(float dt);
    // Shows the tween at `elapsed` seconds from its creation (delay included), as Step does.
    bool Goto(float elapsed);

protected:
    explicit Tween(float duration, Ease ease = kDefaultEase);

    // Reads the start value: called once, when the delay has passed.
    virtual void OnStart() {}
    // Shows the tween at `position` seconds into the current loop (0..duration), with its eased
    // progress; `progress` is exactly 0 or 1 at the ends.
    virtual void Render(float position, float progress) = 0;
    // A new loop begins (sequences rewind their children).
    virtual void OnLoopStart() {}
    // Back to the state before the first step (sequences rewind their children).
    virtual void OnRewind() {}
    void SetDuration(float duration) { m_duration = duration; }
    // The loop shown (0-based; incremental tweens add one amount per loop).
    int CurrentLoop() const { return m_loop < 0 ? 0 : m_loop; }

private:
    friend class Sequence;
    void Finish();
    void FireComplete();
    void FireKill();
    void Reset();

    float m_duration;
    Ease m_ease;
    float m_delay = 0.0f;
    int m_loops = 1;
    LoopType m_loopType = LoopType::Restart;
    bool m_unscaled = false;
    UpdateType m_updateType = UpdateType::Normal;
    Deferred<void()> m_onComplete;
    Deferred<void()> m_onUpdate;
    Deferred<void()> m_onKill;
    Ref<Object> m_target;
    // The target seen as what it is, found once: destruction is checked on each step.
    Ref<Component> m_targetComponent;
    Ref<GameObject> m_targetObject;
    bool m_hasTarget = false;
    float m_elapsed = 0.0f;
    int m_loop = -1;  // loop shown last, -1 before the start
    bool m_started = false;
    bool m_completed = false;
    bool m_killed = false;
    bool m_inSequence = false;
    bool m_paused = false;
    bool m_autoKill = true;
    bool m_relative = false;
    bool m_backwards = false;
};

using TweenPtr = std::shared_ptr<Tween>;

// A value of type T driven from its start (read at the start) to an end value through a getter
// and a setter. The blend is T's linear one (Lerp); rotations pass their own (Slerp).
template <class T>
class Tweener final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    using Blend = std::function<T(const T&, const T&, float)>;

    Tweener(Getter getter, Setter setter, T end, float duration, Blend blend)
        : Tween(duration),
          m_getter(std::move(getter)),
          m_setter(std::move(setter)),
          m_end(end),
          m_to(end),
          m_blend(std::move(blend)) {}

    const T& StartValue() const { return m_start; }
    // The end value shown (the start plus the offset for a relative tween, once started).
    const T& EndValue() const { return m_to; }

protected:
    static constexpr bool kAdds = requires(T a, T b) {
        { a + b } -> std::convertible_to<T>;
        { a - b } -> std::convertible_to<T>;
    };

    void OnStart() override {
        m_start = m_getter();
        m_to = m_end;
        if constexpr (kAdds) {
            if (IsRelative()) m_to = m_start + m_end;
        }
    }
    void Render(float, float progress) override {
        T from = m_start;
        T to = m_to;
        if constexpr (kAdds) {
            if (GetLoopType() == LoopType::Incremental) {
                const T step = m_to - m_start;
                for (int i = 0; i < CurrentLoop(); ++i) {
                    from = from + step;
                    to = to + step;
                }
            }
        }
        if (progress == 0.0f)
            m_setter(from);
        else if (progress == 1.0f)
            m_setter(to);
        else
            m_setter(m_blend(from, to, progress));
    }

private:
    Getter m_getter;
    Setter m_setter;
    T m_start{};
    T m_end;
    T m_to;
    Blend m_blend;
};

// A value driven through a function of the time into the tween (shakes, punches, jumps): the
// function gets the eased progress and the value read at the start; incremental loops pass the
// progress on past 1 (loop + progress).
template <class T>
class PathTweener final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    using Path = std::function<T(const T& start, float progress)>;

    PathTweener(Getter getter, Setter setter, Path path, float duration)
        : Tween(duration),
          m_getter(std::move(getter)),
          m_setter(std::move(setter)),
          m_path(std::move(path)) {}

protected:
    void OnStart() override { m_start = m_getter(); }
    void Render(float, float progress) override {
        const float loop = GetLoopType() == LoopType::Incremental ? static_cast<float>(CurrentLoop()) : 0.0f;
        m_setter(m_path(m_start, loop + progress));
    }

private:
    Getter m_getter;
    Setter m_setter;
    Path m_path;
    T m_start{};
};

// Tweens one after another (and intervals and callbacks between them). The time of one step that
// is left over when a child ends goes on into the next. Children belong to the sequence: they are
// taken out of the manager when appended. A sequence's own ease is linear.
class Sequence final : public Tween {
public:
    Sequence();

    Sequence& Append(const TweenPtr& tween);
    // Runs with the last appended (or joined) tween: from its start.
    Sequence& Join(const TweenPtr& tween);
    // Runs from `at` seconds into the sequence; the sequence lasts at least to its end.
    Sequence& Insert(float at, const TweenPtr& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(Deferred<void()> callback);

protected:
    void Render(float position, float progress) override;
    void OnLoopStart() override;
    void OnRewind() override;

private:
    struct Item {
        float start;
        TweenPtr tween;  // null for an interval
        Deferred<void()> callback;
        bool called = false;
    };
    bool Adopt(const TweenPtr& tween);
    void Place(float at, const TweenPtr& tween);
    void RewindChildren();

    std::vector<Item> m_items;
    float m_tail = 0.0f;       // where the next Append starts
    float m_lastStart = 0.0f;  // where the last appended tween starts (Join)
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace engine

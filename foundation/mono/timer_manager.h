#pragma once
// The game-wide timers of the main thread. A timer is identified by its callback (same function,
// same target): arming a callback that has a live timer re-arms that timer instead of adding one,
// and stopping or pausing is done by callback. The manager is a component on its own scene object
// that survives scene loads; the timers themselves are class-wide.
//
// A timer armed during a frame waits in the add list and is admitted at the next pass, which also
// advances it. Each pass: queue missing timers, delete the queued ones, admit the added ones, then
// advance every enabled, unpaused timer by the frame's scaled (or, for real-time timers, unscaled)
// delta time. A callback that throws is logged and the timers after it still run.

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/base/delegate.h"
#include "foundation/mono/my_timer.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"

class TimerManager : public engine::MonoBehaviour {
public:
    // The manager; the first call makes its scene object "TimerManager".
    static TimerManager* GetInstance();
    // Does nothing: a patch point for the scripts.
    void Init();

    static void StartTimer(const TimerCallBack& callback, float delay);
    static void StartTimer(const TimerCallBack& callback, float delay, bool _repeat);
    // Arms the callback's timer, or re-arms its live one: `reset` keeps the time it has
    // accumulated, otherwise it restarts from 0. A delay not above 0 becomes 0.001 s.
    static void StartTimer(const TimerCallBack& callback, float delay, bool _repeat, bool reset,
                           bool real_time);
    static void StartTimer(const TimerCallBack1& callback, float delay, const std::any& arg);
    // A re-armed one-argument timer restarts from 0 and keeps the argument it was made with.
    static void StartTimer(const TimerCallBack1& callback, float delay, bool _repeat, const std::any& arg,
                           bool real_time);

    static void ResetTimer(const TimerCallBack& callback, float delay);
    static void ResetTimer(const TimerCallBack& callback, float delay, bool _repeat);
    // Changes the callback's admitted, enabled timer (never a pending one, never creates one):
    // `isClear` restarts it from 0, otherwise it keeps its accumulated time.
    static void ResetTimer(const TimerCallBack& callback, float delay, bool _repeat, bool isClear);

    // Disables the timer and queues it for removal.
    static void StopTimer(MyTimer* timer);
    // Stops the callback's live timers, and every timer whose callback is missing.
    static void StopTimer(const TimerCallBack& callback);
    static void StopTimer(const TimerCallBack1& callback);
    // Stops every live timer whose callback is bound to the target (compared by identity).
    static void StopAllTimerByTarget(const void* target);
    template <class T>
    static void StopAllTimerByTarget(const T* target) {
        StopAllTimerByTarget(Rw::IdentityOf(target));
    }
    // Pauses (true) or resumes (false) the callback's live no-argument timers; a paused timer
    // keeps its accumulated time.
    static void StartPauseTimer(const TimerCallBack& callback, bool state);

    // The per-frame pass.
    void Awake() override;
    void Update() override;

    // The active timers in admission order, the ones queued for removal, and the ones added since
    // the last pass.
    static const std::vector<std::unique_ptr<MyTimer>>& TimerList();
    static const std::vector<MyTimer*>& RemoveList();
    static const std::vector<std::unique_ptr<MyTimer>>& AddList();

    static inline engine::Ref<TimerManager> Instance;
    // The last callback handed to StartPauseTimer that matched an active timer (for the scripts).
    static inline TimerCallBack test;

    RW_PATCH_BASE(TimerManager, engine::MonoBehaviour, Update, void());

private:
    friend class MyTimer;

    // The timer lists and the callback index, class-wide.
    struct State;
    static State& timers();

    static void Pass(float deltaTime, float unscaledDeltaTime);
    static void Add(std::unique_ptr<MyTimer> timer);
    static MyTimer* FindLive(const TimerCallBack& callback);
    static MyTimer* FindLive(const TimerCallBack1& callback);
    static void Unindex(MyTimer& timer);
};

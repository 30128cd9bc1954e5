#pragma once
// One timer of TimerManager: a callback (without or with one argument), a delay, and whether it
// repeats and runs on real time.

#include <any>
#include <cstdint>
#include <string>

#include "foundation/base/delegate.h"

// Timer callbacks, compared by function and target.
using TimerCallBack = Delegate<void()>;
using TimerCallBack1 = Delegate<void(const std::any& arg1)>;

class MyTimer {
public:
    // A timer without argument.
    MyTimer(const TimerCallBack& callback, float interval, bool _repeat, bool real_time);
    // A timer whose callback gets `arg` at each firing.
    MyTimer(const TimerCallBack1& callback, float interval, bool _repeat, const std::any& arg,
            bool real_time);
    ~MyTimer();
    MyTimer(const MyTimer&) = delete;
    MyTimer& operator=(const MyTimer&) = delete;

    bool RealTime() const;
    bool Pause() const;
    void SetPause(bool value);
    int CakkBackArgNum() const;
    void SetCakkBackArgNum(int value);
    const TimerCallBack& CallBack() const;
    const TimerCallBack1& CallBack1() const;
    void SetRepeat(bool value);
    bool Enable() const;
    void SetEnable(bool value);

    // Restarts from 0 with the new delay.
    void SetDelay(float delay, bool real_time);
    // The new delay, keeping the time already accumulated.
    void ResetDelay(float delay, bool real_time);
    // The callback of its kind is absent or its target is gone.
    bool isMissing() const;
    // Advances by `time` seconds; fires (at most once) when the accumulated time exceeds the
    // interval.
    void Update(float time);
    // Empties the timer as it is removed; releases what the callback and the argument hold.
    void Delete();
    // "repeat:{0},interval:{1},elapsed:{2}" and a line break, then the callback's own text when it
    // has one.
    std::string Log() const;

private:
    friend class TimerManager;

    bool m_repeat;
    float m_elapsed = 0.0f;
    float m_interval;
    bool m_enable = true;
    bool m_pause = false;
    bool real_time;
    TimerCallBack m_callback;
    TimerCallBack1 m_callback1;
    int m_callBackArgNum;
    std::any arg1;

    // Kept by TimerManager: creation order, whether admitted to its active list, queued for
    // removal, and known to its callback index.
    std::uint64_t m_sequence = 0;
    bool m_admitted = false;
    bool m_queued = false;
    bool m_indexed = false;
};

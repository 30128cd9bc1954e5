#pragma once
// Delay records of VexaLib::TimerMgr: one due at a game time, one due at a frame number. A record
// is an awaiter (a coroutine may `co_await *record` and goes on when the record is due) and an
// ordered value (by its due time or frame).

#include <coroutine>
#include <cstdint>

#include "foundation/base/delegate.h"

namespace VexaLib {

class DelayTimeData {
public:
    DelayTimeData() = default;
    // Due `delay` seconds of game time from now.
    explicit DelayTimeData(float delay);
    virtual ~DelayTimeData() = default;

    virtual DelayTimeData& GetResult();
    // Game time now has reached endTime.
    virtual bool IsCompleted() const;
    // Stores the continuation as the callback, replacing an earlier one.
    virtual void OnCompleted(Delegate<void()> continuation);
    virtual DelayTimeData& GetAwaiter();
    // Callback absent, endTime 0.
    virtual void Dispose();
    // Negative, zero or positive as endTime is below, equal to or above the other's.
    virtual int CompareTo(const DelayTimeData& other) const;

    // `co_await *record`. The awaiter refers to the record, which must outlive the wait (the
    // awaiting code holds it): awaiting a copy would leave the continuation on the copy.
    struct Awaiter {
        DelayTimeData* record;
        bool await_ready() const { return record->IsCompleted(); }
        void await_suspend(std::coroutine_handle<> awaiting) const;
        DelayTimeData& await_resume() const { return record->GetResult(); }
    };
    Awaiter operator co_await() { return Awaiter{this}; }

    float endTime = 0.0f;  // seconds of game time
    Delegate<void()> callback;
};

class DelayFrameData {
public:
    DelayFrameData() = default;
    // Due `frame` frames from now.
    explicit DelayFrameData(std::int32_t frame);
    virtual ~DelayFrameData() = default;

    virtual DelayFrameData& GetResult();
    // The frame count now has reached endFrame.
    virtual bool IsCompleted() const;
    virtual void OnCompleted(Delegate<void()> continuation);
    virtual DelayFrameData& GetAwaiter();
    // Callback absent, endFrame 0.
    virtual void Dispose();
    // endFrame - other.endFrame, held to the int32 range.
    virtual int CompareTo(const DelayFrameData& other) const;

    // `co_await *record`. The awaiter refers to the record, which must outlive the wait (the
    // awaiting code holds it): awaiting a copy would leave the continuation on the copy.
    struct Awaiter {
        DelayFrameData* record;
        bool await_ready() const { return record->IsCompleted(); }
        void await_suspend(std::coroutine_handle<> awaiting) const;
        DelayFrameData& await_resume() const { return record->GetResult(); }
    };
    Awaiter operator co_await() { return Awaiter{this}; }

    Delegate<void()> callback;
    std::int32_t endFrame = 0;
};

}  // namespace VexaLib

/*
 * Works out when a delay falls due and carries the continuation of the coroutine awaiting it. The
 * constructors fix an absolute end time or frame, and IsCompleted compares it with the clock. A
 * co_await on a record not yet due stores a Resume in callback through OnCompleted. Reaching the
 * due point resumes nothing by itself: the coroutine goes on when callback is invoked.
 */
#include "foundation/mono/delay_data.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/core/time.h"

namespace VexaLib {

namespace {

// Resumes the awaiting coroutine; the handle is the callable's identity.
struct Resume {
    std::coroutine_handle<> awaiting;
    void operator()() const { awaiting.resume(); }
};

std::int32_t FrameCountNow() {
    return static_cast<std::int32_t>(engine::Time::FrameCount());
}

std::int32_t FramesAhead(std::int32_t frame) {
    // Summed in 64 bits and then clamped: at frame 100 a delay of 2147483647 gives 2147483647
    // instead of wrapping to a negative frame that would count as due.
    std::int64_t due = std::int64_t{FrameCountNow()} + frame;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(due, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

DelayTimeData::DelayTimeData(float delay) : endTime(engine::Time::GetTime() + delay) {}

DelayTimeData& DelayTimeData::GetResult() {
    return *this;
}

bool DelayTimeData::IsCompleted() const {
    // A zero or negative delay is due at once, so awaiting it does not suspend.
    return engine::Time::GetTime() >= endTime;
}

void DelayTimeData::OnCompleted(Delegate<void()> continuation) {
    callback = std::move(continuation);
}

DelayTimeData& DelayTimeData::GetAwaiter() {
    return *this;
}

void DelayTimeData::Dispose() {
    // Drops the continuation without running it.
    callback = nullptr;
    endTime = 0.0f;
}

int DelayTimeData::CompareTo(const DelayTimeData& other) const {
    if (endTime < other.endTime) return -1;
    if (other.endTime < endTime) return 1;
    return 0;
}

void DelayTimeData::Awaiter::await_suspend(std::coroutine_handle<> awaiting) const {
    record->OnCompleted(Delegate<void()>::FromCallable(Resume{awaiting}));
}

DelayFrameData::DelayFrameData(std::int32_t frame) : endFrame(FramesAhead(frame)) {}

DelayFrameData& DelayFrameData::GetResult() {
    return *this;
}

bool DelayFrameData::IsCompleted() const {
    return FrameCountNow() >= endFrame;
}

void DelayFrameData::OnCompleted(Delegate<void()> continuation) {
    callback = std::move(continuation);
}

DelayFrameData& DelayFrameData::GetAwaiter() {
    return *this;
}

void DelayFrameData::Dispose() {
    callback = nullptr;
    endFrame = 0;
}

int DelayFrameData::CompareTo(const DelayFrameData& other) const {
    // Widened before subtracting: 2147483647 against -1 gives 2147483648, clamped to 2147483647,
    // where 32 bits would overflow and could flip the order.
    std::int64_t diff = std::int64_t{endFrame} - other.endFrame;
    return static_cast<int>(std::clamp<std::int64_t>(diff, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
}

void DelayFrameData::Awaiter::await_suspend(std::coroutine_handle<> awaiting) const {
    record->OnCompleted(Delegate<void()>::FromCallable(Resume{awaiting}));
}

}  // namespace VexaLib

#pragma once
// The server time (ms) the action modules read: TimerService's estimate, or the stand-in a run or
// a test puts in place (the recorded fight's clock).

#include <cstdint>
#include <functional>

struct ActServerClock {
    static inline std::function<std::int64_t()> Override;
    static std::int64_t Now();
};

#pragma once
// Runs main-thread callbacks until a condition holds. The cap only keeps a broken build from
// hanging the test run; tests never depend on how long anything takes.

#include <chrono>
#include <functional>
#include <thread>

#include "platform/base/main_thread.h"

namespace engine::test {

inline bool DrainUntil(const std::function<bool()>& done,
                       std::chrono::seconds cap = std::chrono::seconds(60)) {
    const auto giveUp = std::chrono::steady_clock::now() + cap;
    for (;;) {
        MainThread::Drain();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace engine::test

#pragma once
// Runs a player's frames until a condition holds, or until every HTTP request and every routine
// has ended. The cap only keeps a broken build from hanging; tests never depend on the time taken.

#include <chrono>
#include <functional>
#include <thread>

#include "platform/core/player.h"
#include "platform/http/http_client.h"

namespace engine::test {

inline bool RunFramesUntil(Player& player, const std::function<bool()>& done,
                           std::chrono::seconds cap = std::chrono::seconds(60)) {
    const auto giveUp = std::chrono::steady_clock::now() + cap;
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        player.RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

inline bool SettleFrames(Player& player) {
    return RunFramesUntil(player, [&player] {
        return HttpClient::Shared().InFlight() == 0 && player.Coroutines().Count() == 0;
    });
}

}  // namespace engine::test

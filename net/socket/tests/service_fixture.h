#pragma once
// A running player for the service tests and a receive function that records what the scripts
// would get: each hand-over's array, in order.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "net/socket/cmd_data.h"
#include "net/socket/i_net_service.h"
#include "net/socket/thread_const.h"
#include "platform/core/player.h"

namespace net_test {

struct Received {
    std::vector<std::vector<CmdData>> arrays;
    bool fail = false;  // the receive function throws after recording

    std::vector<std::int16_t> Ids() const {
        std::vector<std::int16_t> ids;
        for (const auto& a : arrays)
            for (const CmdData& c : a)
                ids.push_back(c.ID);
        return ids;
    }
    std::size_t Count(std::int16_t id) const {
        std::size_t n = 0;
        for (std::int16_t i : Ids())
            n += i == id;
        return n;
    }
    const CmdData* Last(std::int16_t id) const {
        const CmdData* last = nullptr;
        for (const auto& a : arrays)
            for (const CmdData& c : a)
                if (c.ID == id) last = &c;
        return last;
    }
};

inline NetReceive Recorder(const std::shared_ptr<Received>& into) {
    return NetReceive::FromCallable([into](const std::vector<CmdData>& cmds) {
        into->arrays.push_back(cmds);
        if (into->fail) throw std::runtime_error("script error");
    });
}

class PlayerFixture : public ::testing::Test {
protected:
    explicit PlayerFixture(engine::Player::Mode mode = engine::Player::Mode::RealTime, float timeScale = 1.0f)
        : player(Settings(mode, timeScale)) {
        Thread_Const::Socket_MapSleep = 5;
        Thread_Const::Socket_ChatSleep = 5;
        Thread_Const::Socket_UdpSleep = 5;
    }
    ~PlayerFixture() override {
        Thread_Const::Socket_MapSleep = 30;
        Thread_Const::Socket_ChatSleep = 100;
        Thread_Const::Socket_UdpSleep = 5;
    }

    static engine::Player::Settings Settings(engine::Player::Mode mode, float timeScale) {
        engine::Player::Settings s;
        s.mode = mode;
        s.timeScale = timeScale;
        return s;
    }

    // Frames until the condition holds or the real-time limit passes.
    bool RunUntil(const std::function<bool()>& done, int ms = 5000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            player.RunFrame();
            if (done()) return true;
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Frames for a while of real time (to see that nothing more comes).
    void RunFor(int ms) {
        RunUntil([] { return false; }, ms);
    }

    engine::Player player;
    std::shared_ptr<Received> received = std::make_shared<Received>();
};

}  // namespace net_test

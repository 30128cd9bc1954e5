/*
 * Runs SocketHeartbeat on a clock the test moves by hand, so that the times of requests and loss
 * reports can be compared exactly. The listener gets true when a request should be sent and false
 * when the connection counts as lost; UpdateTick plays the server's answer. Two tests go through
 * TimerService, which gets its heartbeats from a factory that is set before the service is first
 * used. The last two cover the ping display, one of them with a real ping in real time.
 */
#include "net/socket/socket_heartbeat.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include <memory>
#include <vector>

#include "foundation/mono/timer_service.h"
#include "net/socket/network_state.h"
#include "platform/base/debug_log.h"
#include "platform/base/ping.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"

namespace {

// A heartbeat on a scripted clock, its listener's answers recorded with their times.
struct Scripted {
    // The heartbeat reads this field through the captured this, so a Scripted has to stay at the
    // address where it was built.
    double now = 0.0;
    std::vector<std::pair<double, bool>> asked;
    SocketHeartbeat heart{[this] { return now; }};

    void Listen() {
        heart.AddListenerServerTimer(
            ServerTimerAction::FromCallable([this](bool send) { asked.emplace_back(now, send); }));
    }
    // Frames of 0.125 s (exact in binary, so no drift) up to `until`.
    void RunTo(double until) {
        // Half a frame of margin stops the clock at the frame nearest to the target: RunTo(107.0)
        // ends at 107.0, RunTo(115.95) at 116.0.
        while (now + 0.0625 < until) {
            now += 0.125;
            heart.CheckTickTimer();
        }
    }
    std::vector<double> Requests() const {
        std::vector<double> t;
        for (const auto& [when, send] : asked)
            if (send) t.push_back(when);
        return t;
    }
    int Losses() const {
        int n = 0;
        for (const auto& a : asked)
            n += !a.second;
        return n;
    }
};

// The tolerance is far below one frame of 0.125 s, so a request that comes one frame early or late
// fails.
MATCHER_P(Near, expected, "") {
    return arg > expected - 0.001 && arg < expected + 0.001;
}

TEST(SocketHeartbeatTest, AsksAtOnceThenOnTheWholeSecondClockEverySevenSeconds) {
    // Answers keep the heartbeat alive: each request is answered at once.
    Scripted t;
    t.now = 10.875;
    t.heart.AddListenerServerTimer(ServerTimerAction::FromCallable([&t](bool send) {
        t.asked.emplace_back(t.now, send);
        if (send) t.heart.UpdateTick();
    }));
    t.RunTo(31.5);
    // The interval counts whole seconds: 10.875 belongs to second 10, and 10 + 7 gives 17.0 rather
    // than 17.875.
    EXPECT_THAT(t.Requests(), ::testing::ElementsAre(Near(10.875), Near(17.0), Near(24.0), Near(31.0)));
    EXPECT_EQ(t.Losses(), 0);
}

TEST(SocketHeartbeatTest, AnAnswerWithinTwoSecondsPreventsTheRepeat) {
    Scripted s;
    s.now = 100.0;
    s.Listen();
    s.RunTo(107.0);  // the request at 107
    s.RunTo(108.875);
    // This answer comes 1.875 s after the request, within the limit. The next interval starts at
    // the answer's second, 108, which gives 115 and not 114.
    s.heart.UpdateTick();
    s.RunTo(114.5);
    EXPECT_THAT(s.Requests(), ::testing::ElementsAre(Near(100.0), Near(107.0)));
    s.RunTo(115.95);
    EXPECT_THAT(s.Requests(), ::testing::ElementsAre(Near(100.0), Near(107.0), Near(115.0)));
}

TEST(SocketHeartbeatTest, TwoUnansweredRequestsReportTheLossOnce) {
    Scripted s;
    s.now = 100.0;
    s.Listen();
    engine::LogCapture log;
    // The opening request at 100 is unanswered too, yet no repeat follows it; only the one at 107
    // starts the repeat and the loss.
    s.RunTo(130.0);
    // 107 unanswered: again a little over 2 s later, the loss a little over 2 s after that.
    EXPECT_THAT(s.Requests(), ::testing::ElementsAre(Near(100.0), Near(107.0), Near(109.125)));
    ASSERT_EQ(s.Losses(), 1);
    const double lost =
        std::find_if(s.asked.begin(), s.asked.end(), [](auto& a) { return !a.second; })->first;
    // The 2 s must be exceeded, and the first frame beyond them is 2.125 s on: 107 + 2.125 =
    // 109.125, and 109.125 + 2.125 = 111.25.
    EXPECT_NEAR(lost, 111.25, 0.001);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "断开网络"), 1u);
    EXPECT_FALSE(s.heart.IsValidTick);
    // An answer brings it back.
    s.heart.UpdateTick();
    EXPECT_TRUE(s.heart.IsValidTick);
}

TEST(SocketHeartbeatTest, AfterTheForegroundReturnTheLossComesAfterOneTimeOut) {
    Scripted s;
    s.now = 50.0;
    s.Listen();
    s.heart.UpdateTick();
    s.now = 52.0;
    // After the reset the very next frame asks, at 52.125, although the last answer was at 50.
    // That request gets no repeat: 52.125 + 2.125 = 54.25 is already the loss.
    s.heart.ResetTickTimer();
    s.RunTo(56.0);
    EXPECT_THAT(s.Requests(), ::testing::ElementsAre(Near(50.0), Near(52.125)));
    ASSERT_EQ(s.Losses(), 1);
    EXPECT_NEAR(s.asked.back().first, 54.25, 0.001);
}

TEST(SocketHeartbeatTest, ADisconnectionOwesNoLossReport) {
    Scripted s;
    s.now = 10.0;
    s.Listen();
    s.RunTo(17.5);  // awaiting the answer to 17
    // Called on the heartbeat itself, this drops the open request, and the silence up to 40 stays
    // unreported. The same event sent through TimerService behaves differently, as the next test
    // shows.
    s.heart.Disconnection();
    s.RunTo(40.0);
    EXPECT_EQ(s.Losses(), 0);
}

// The scripts' disconnection restarts the count as an answer would: a silence after it is still
// reported once.
TEST(SocketHeartbeatTest, ADisconnectionThroughTimerServiceStillReportsALaterSilence) {
    struct OneScripted : ISocketHeartbeatFactory {
        std::vector<std::shared_ptr<Scripted>> made;
        std::shared_ptr<ISocketHeartbeat> Create(eSocketType) override {
            made.push_back(std::make_shared<Scripted>());
            // The aliasing constructor returns a pointer to the heart member that shares ownership
            // of the whole Scripted, so the clock lives as long as the heartbeat that reads it.
            return std::shared_ptr<ISocketHeartbeat>(made.back(), &made.back()->heart);
        }
    };
    engine::Player player;
    auto factory = std::make_shared<OneScripted>();
    // The factory has to be set before Inst, because both heartbeats are already made when Inst
    // returns.
    TimerService::SetHeartbeatFactory(factory);
    TimerService* service = TimerService::Inst();
    ASSERT_EQ(factory->made.size(), 2u);
    Scripted& s = *factory->made[1];  // the cross-server heartbeat
    s.now = 10.0;
    s.Listen();
    s.RunTo(17.5);  // awaiting the answer to 17
    service->Disconnection(eSocketType::CrossServer);
    EXPECT_TRUE(s.heart.IsValidTick);
    s.RunTo(40.0);
    // The disconnection at 17.5 restarts the count from second 17, so the next request falls at
    // 24. It stays unanswered, is repeated at 26.125 and ends in the one loss.
    EXPECT_THAT(s.Requests(), ::testing::ElementsAre(Near(10.0), Near(17.0), Near(24.0), Near(26.125)));
    EXPECT_EQ(s.Losses(), 1);
    engine::Object::Destroy(service->GetGameObject());
    player.RunFrame();
    TimerService::SetHeartbeatFactory(nullptr);
}

TEST(SocketHeartbeatTest, TimerServiceMakesBothHeartbeatsThroughTheFactory) {
    engine::Player player;
    SocketHeartbeatFactory::Install();
    TimerService* service = TimerService::Inst();
    ASSERT_EQ(service->hearts.size(), 2u);
    for (const auto& entry : service->hearts)
        EXPECT_NE(dynamic_cast<SocketHeartbeat*>(entry.second.get()), nullptr);
    std::vector<bool> asked;
    service->AddListenerServerTimer(
        eSocketType::CrossServer, ServerTimerAction::FromCallable([&](bool send) { asked.push_back(send); }));
    // The listener is asked while it is being added; no frame has run in between.
    EXPECT_EQ(asked, std::vector<bool>{true});
    TimerService::SetHeartbeatFactory(nullptr);
}

TEST(NetworkStateTest, ShowsThePingTimeOnceASecond) {
    if (!engine::Ping::Available()) GTEST_SKIP() << "ICMP sockets are refused here";
    engine::Player::Settings settings;
    settings.fixedDeltaTime = 0.25;
    engine::Player player(settings);
    engine::GameObject* go = engine::GameObject::Create("NetworkState");
    auto* state = go->AddComponent<NetworkState>();
    state->Txt_Times = go->AddComponent<engine::Text>();
    player.RunFrames(4);
    ASSERT_TRUE(state->ping);  // started at 1 s
    EXPECT_EQ(state->ping->ip(), "127.0.0.1");
    // The reply arrives in real time, independent of the player's frames, so this polls for up to
    // 200 x 10 ms = 2 s.
    for (int i = 0; i < 200 && !state->ping->isDone(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    player.RunFrames(4);
    EXPECT_GE(state->delayTime, 0.0f);
    const std::string& shown = state->Txt_Times->text();
    // With a shorter text size() - 3 would wrap round and substr would throw, so the test stops
    // here instead.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), " ms");
}

TEST(NetworkStateTest, APingThatCannotBeSentIsDoneWithMinusOne) {
    engine::Ping ping("not an address");
    EXPECT_TRUE(ping.isDone());
    EXPECT_EQ(ping.time(), -1);
}

}  // namespace

#pragma once
// The heartbeat of one long connection. It sends nothing itself: it tells its listener when to
// send a request (true) and, after two unanswered requests in a row, once that the connection is
// lost (false). TimerService drives it every frame and forwards the scripts' answers. Main
// thread only.
//
// Clocks: real time since start-up. Requests follow a ms clock that moves in whole seconds (kept
// as whole ms in 64 bits); the 2 s answer time-out follows the exact seconds.

#include <cstdint>
#include <functional>
#include <memory>

#include "foundation/mono/timer_service_links.h"
#include "foundation/patch/patch_hook.h"

class SocketHeartbeat final : public ISocketHeartbeat {
public:
    using Clock = std::function<double()>;  // seconds of real time

    static inline float interval = 7000.0f;      // ms between requests
    static inline float intervalOutTime = 2.0f;  // s to wait for an answer

    // The engine's real time, or the clock given (tests).
    explicit SocketHeartbeat(Clock clock = nullptr);

    void AddListenerServerTimer(const ServerTimerAction& action) override;
    void CheckTickTimer() override;
    void UpdateTick() override;
    void ResetTickTimer() override;
    // The connection dropped: no loss report is owed, and the request clock starts again.
    void Disconnection() override;
    // Reports the loss, once while the heartbeat counts as alive.
    void TickTimeOut();
    void TickGetServerTime(bool IsTimeOut);
    void GetServerTimeOut();

    std::int64_t tickTimer = 0;
    bool IsValidTick = false;
    std::int32_t tickNum = 0;
    ServerTimerAction GetServerTime;
    bool IsCheckTimeOut = false;
    double ServerTimeOutVal = 0.0;

private:
    double Seconds() const;
    std::int64_t Milliseconds() const;

    Clock m_clock;
};

// Makes the heartbeats of the game-server and cross-server connections.
class SocketHeartbeatFactory final : public ISocketHeartbeatFactory {
public:
    std::shared_ptr<ISocketHeartbeat> Create(eSocketType type) override;
    // Hands this factory to TimerService (start-up, before TimerService is made).
    static void Install();
};

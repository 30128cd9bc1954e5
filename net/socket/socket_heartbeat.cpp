/*
 * Decides from two clocks when the listener must send a request and when it must hear of a loss.
 * CheckTickTimer sends one per interval and then looks for an overdue answer; each overdue answer
 * raises tickNum and asks again, until tickNum reaches 2 and TickTimeOut reports the loss.
 * UpdateTick, called for an answer, sets the count back.
 */
#include "net/socket/socket_heartbeat.h"

#include <cmath>
#include <utility>

#include "foundation/mono/timer_service.h"
#include "platform/base/debug_log.h"
#include "platform/core/time.h"

SocketHeartbeat::SocketHeartbeat(Clock clock) : m_clock(std::move(clock)) {
    RW_PATCH_CTOR(SocketHeartbeat, clock);
}

double SocketHeartbeat::Seconds() const {
    return m_clock ? m_clock() : engine::Time::RealtimeSinceStartup();
}

std::int64_t SocketHeartbeat::Milliseconds() const {
    // Rounded down to whole seconds: 12.9 s gives 12000.
    return static_cast<std::int64_t>(std::floor(Seconds())) * 1000;
}

void SocketHeartbeat::TickGetServerTime(bool IsTimeOut) {
    RW_PATCH(SocketHeartbeat, TickGetServerTime, IsTimeOut);
    if (!GetServerTime) return;
    if (IsTimeOut && tickNum >= 2) {
        TickTimeOut();
        return;
    }
    if (IsTimeOut) {
        IsCheckTimeOut = true;
        // Each request restarts the wait, so a request sent by CheckTickTimer cannot expire in the
        // same call.
        ServerTimeOutVal = Seconds();
    }
    GetServerTime(true);
}

void SocketHeartbeat::AddListenerServerTimer(const ServerTimerAction& action) {
    RW_PATCH(SocketHeartbeat, AddListenerServerTimer, action);
    GetServerTime = action;
    tickNum = 0;
    IsValidTick = true;
    tickTimer = Milliseconds();
    // The first request goes out at once, but false leaves the answer wait unarmed.
    TickGetServerTime(false);
}

void SocketHeartbeat::CheckTickTimer() {
    RW_PATCH(SocketHeartbeat, CheckTickTimer);
    const std::int64_t now = Milliseconds();
    if (static_cast<double>(now - tickTimer) >= interval) {
        tickTimer = now;
        TickGetServerTime(true);
    }
    GetServerTimeOut();
}

void SocketHeartbeat::GetServerTimeOut() {
    RW_PATCH(SocketHeartbeat, GetServerTimeOut);
    if (!IsCheckTimeOut) return;
    const double now = Seconds();
    if (now - ServerTimeOutVal > intervalOutTime) {
        ServerTimeOutVal = now;
        // Sent at 7 s and unanswered, a request is repeated just after 9 s with tickNum 1; just
        // after 11 s tickNum is 2 and the loss is reported.
        ++tickNum;
        TickGetServerTime(true);
    }
}

void SocketHeartbeat::UpdateTick() {
    RW_PATCH(SocketHeartbeat, UpdateTick);
    IsValidTick = true;
    tickNum = 0;
    tickTimer = Milliseconds();
    IsCheckTimeOut = false;
}

void SocketHeartbeat::ResetTickTimer() {
    RW_PATCH(SocketHeartbeat, ResetTickTimer);
    // One interval in the past makes the next CheckTickTimer send at once; starting the count at 1
    // lets a single unanswered request report the loss.
    tickTimer = Milliseconds() - static_cast<std::int64_t>(interval);
    tickNum = 1;
}

void SocketHeartbeat::Disconnection() {
    RW_PATCH(SocketHeartbeat, Disconnection);
    IsValidTick = false;
    IsCheckTimeOut = false;
    tickTimer = Milliseconds();
}

void SocketHeartbeat::TickTimeOut() {
    RW_PATCH(SocketHeartbeat, TickTimeOut);
    if (!IsValidTick) return;
    engine::Debug::LogWarning("断开网络");
    IsValidTick = false;
    GetServerTime(false);
}

std::shared_ptr<ISocketHeartbeat> SocketHeartbeatFactory::Create(eSocketType type) {
    RW_PATCH(SocketHeartbeatFactory, Create, type);
    // Every type gets the same kind of heartbeat, on the engine's clock.
    return std::make_shared<SocketHeartbeat>();
}

void SocketHeartbeatFactory::Install() {
    RW_PATCH_STATIC(SocketHeartbeatFactory, Install);
    TimerService::SetHeartbeatFactory(std::make_shared<SocketHeartbeatFactory>());
}

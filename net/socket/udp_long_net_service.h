#pragma once
// The UDP long-connection service of the frame data: every datagram is decoded as it comes (no
// connected event exists), frames of id 1 are numbered while the map-battle log is open, and while
// the application is paused commands are kept for the first 5000 ms only.

#include <cstdint>
#include <functional>

#include "net/socket/client_socket_udp_manager.h"
#include "net/socket/long_net_service.h"

class UdpLongNetService final : public LongNetService<UdpLongNetService, ClientSocketUdpManager> {
public:
    static constexpr LongNetTraits twin{"UdpLongNetService", 0, true, false, false, true};
    static constexpr std::int64_t PauseKeepMilliseconds = 5000;

    // True when going to the background: PauseTimer = localTime; false: -1.
    void OnApplicationPause(bool pause) override;
    // Local wall-clock ms (since 1970-01-01 08:00:00 local time); only differences are used.
    std::int64_t localTime();
    std::int64_t PauseTimer() const { return m_inbox->PauseTimer.load(); }
    std::int32_t udpSerial();
    // Replaces the clock behind localTime (null: the wall clock); for tests.
    void SetLocalClock(std::function<std::int64_t()> clock);

    RW_PATCH_BASE(UdpLongNetService, engine::MonoBehaviour, OnApplicationPause, void(bool));
};

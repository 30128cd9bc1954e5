#pragma once
// The TCP long-connection services: game server, chat and cross-server, each over its socket
// manager.

#include <atomic>
#include <cstdint>

#include "net/socket/client_socket_manager.h"
#include "net/socket/long_net_service.h"

// Game server. While the map-battle log is open each hand-over also logs the scripts' lines.
class TcpLongNetService final : public LongNetService<TcpLongNetService, ClientSocketManager> {
public:
    static constexpr LongNetTraits twin{"TcpLongNetService", 1, false, true, false, false};
};

// Chat: id 0 is sent too; event commands carry an empty payload.
class TcpLongChatNetService final : public LongNetService<TcpLongChatNetService, ClientSocketChatManager> {
public:
    static constexpr LongNetTraits twin{"TcpLongChatNetService", 0, true, false, false, false};
};

// Cross-server, with the heartbeat round trip: sending heartMsgID stamps heartTickCount, the first
// answer of a batch sets NetDelay (ms).
class TcpLongCrossServerNetService final
    : public LongNetService<TcpLongCrossServerNetService, ClientSocketCrossServerManager> {
public:
    static constexpr LongNetTraits twin{"TcpLongCrossServerNetService", 1, false, false, true, false};
    static inline std::atomic<std::int32_t> heartMsgID{204};
    static inline std::atomic<std::int64_t> heartTickCount{0};
    static inline std::atomic<std::int64_t> NetDelay{0};
};

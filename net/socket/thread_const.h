#pragma once
// Sleeps of the socket and fog threads and socket receive-buffer sizes. The scripts may change
// them at any time: each thread reads its sleep anew every pass, each connect the buffer sizes.

#include <atomic>
#include <cstdint>

class Thread_Const {
public:
    Thread_Const() = delete;

    static inline std::atomic<std::int32_t> Socket_MapSleep{30};    // ms, game and cross-server
    static inline std::atomic<std::int32_t> Socket_ChatSleep{100};  // ms, chat
    static inline std::atomic<std::int32_t> Socket_UdpSleep{5};     // ms, UDP
    static inline std::atomic<std::int32_t> Fog_Sleep{100};         // ms, fog-of-war worker
    static inline std::atomic<bool> IsChangedUdpReceiveBufferSize{true};
    static inline std::atomic<bool> IsChangedTcpReceiveBufferSize{true};
    static inline std::atomic<std::int32_t> TcpReceiveBufferSize{65536};  // game-server socket
    static inline std::atomic<std::int32_t> UdpReceiveBufferSize{65536};
};

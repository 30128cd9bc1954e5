#pragma once
// The socket managers of the game-server, chat and cross-server connections, one each for the
// life of the process.

#include "net/socket/tcp_socket_manager.h"

// Game server: sends asynchronously, one in flight, the rest waiting in order.
class ClientSocketManager final : public TcpSocketManager<ClientSocketManager> {
public:
    static ClientSocketManager& Inst();
    static constexpr TcpTwinTraits twin{"大地图服务器连接超时", true, true, false, true, true, true, false};

private:
    friend class TcpSocketManager<ClientSocketManager>;
    ClientSocketManager() = default;
};

// Chat: sends block the caller and only while connected.
class ClientSocketChatManager final : public TcpSocketManager<ClientSocketChatManager> {
public:
    static ClientSocketChatManager& Inst();
    static constexpr TcpTwinTraits twin{"聊天服务器连接超时", false, false, true, false, false, false, true};

private:
    friend class TcpSocketManager<ClientSocketChatManager>;
    ClientSocketChatManager() = default;
};

// Cross-server: as the game server, with the chat manager's blocking sends.
class ClientSocketCrossServerManager final : public TcpSocketManager<ClientSocketCrossServerManager> {
public:
    static ClientSocketCrossServerManager& Inst();
    static constexpr TcpTwinTraits twin{"跨服服务器连接超时", true, false, false, true, true, false, false};

private:
    friend class TcpSocketManager<ClientSocketCrossServerManager>;
    ClientSocketCrossServerManager() = default;
};

#pragma once
// The socket manager of the UDP frame-data connection: no connection, one datagram socket that
// sends each frame as one datagram to the server and reads the datagrams that come from it. Of
// the five callbacks only ReConnect is ever raised. The manager is open or closed; State reads
// Connected while open and Close otherwise, and writing it changes nothing.
//
// Threads: CreateConnet, Send and Close on the main thread; the receive loop on its own thread,
// one at a time (a new open waits for the old loop to end).

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "net/socket/game_const.h"
#include "net/socket/i_socket_manager.h"
#include "net/socket/socket_callbacks.h"

class ClientSocketUdpManager final : public ISocketManager {
public:
    static constexpr std::int32_t m_NetBufferSize = 65536;

    static ClientSocketUdpManager& Inst();
    ~ClientSocketUdpManager() override;
    ClientSocketUdpManager(const ClientSocketUdpManager&) = delete;
    ClientSocketUdpManager& operator=(const ClientSocketUdpManager&) = delete;

    void Close() override;
    void Connent() override;
    void ResetConnect() override;
    SocketAction OnConnect_Sucess() override;
    void SetOnConnect_Sucess(SocketAction action) override;
    SocketAction OnConnect_Outtime() override;
    void SetOnConnect_Outtime(SocketAction action) override;
    SocketAction OnConnect_Close() override;
    void SetOnConnect_Close(SocketAction action) override;
    SocketAction OnConnect_Fail() override;
    void SetOnConnect_Fail(SocketAction action) override;
    SocketAction ReConnect() override;
    void SetReConnect(SocketAction action) override;
    NetFunction Receive() override;
    void SetReceive(NetFunction receive) override;
    void Send(std::vector<std::uint8_t> data) override;
    void CreateConnet(std::string_view url, std::int32_t port) override;
    void UpNetInfo(std::string_view url, std::int32_t port) override;
    eNetworkState State() override;
    void SetState(eNetworkState state) override;

    bool isClose() const { return m_isClose.load(); }
    // Receive loops running now (at most one).
    int ReceiveThreadCount() const { return m_receiveThreads.load(); }

    std::optional<GameConst> NetInfo;  // main thread
    // The receive thread's alone.
    std::vector<std::uint8_t> netData = std::vector<std::uint8_t>(m_NetBufferSize);
    std::vector<std::uint8_t> netBuffer;
    std::optional<SocketEndPoint> Remote;  // the source of the last datagram read

private:
    struct Channel;  // the datagram socket, shared with the loop that reads it
    using ChannelPtr = std::shared_ptr<Channel>;

    ClientSocketUdpManager();
    void ReceiveLoop(ChannelPtr channel);
    void ReadPass(const ChannelPtr& channel);
    void JoinReceiveThread();

    std::mutex isCloseLock;  // the flag, the socket, the server's address
    std::atomic<bool> m_isClose{true};
    ChannelPtr ClientSocket;
    SocketCallbacks m_callbacks;
    std::condition_variable m_wake;
    std::thread thread;
    std::atomic<int> m_receiveThreads{0};
};

#pragma once
// The three TCP socket managers (game server, chat, cross-server) are twins: this template holds
// their shared behaviour and each twin's Traits say where they differ. A manager owns one socket,
// one receive buffer and one receive thread per connection; it connects with a 5 s time-out in
// real time, reports connection events through its callbacks and hands received bytes to its
// service. It neither frames nor reads the data.
//
// Threads: CreateConnet, Send, ResetConnect and the time-out run on the main thread; connect and
// send completions on the network worker thread; the receive loop on the connection's own thread.
// Callbacks run on the thread that raised them; Close may be called from any of them.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "net/socket/game_const.h"
#include "net/socket/i_socket_manager.h"
#include "net/socket/socket_callbacks.h"
#include "platform/base/deferred.h"

// What sets a twin apart.
struct TcpTwinTraits {
    const char* timeOutMessage;
    bool logsConnect;        // "ip:{0}----->port:{1}"
    bool appliesBufferSize;  // Thread_Const::TcpReceiveBufferSize
    bool chatSleep;          // Socket_ChatSleep, else Socket_MapSleep
    bool raisesOuttime;      // OnConnect_Outtime after the time-out
    bool logsLoopExit;       // "退出监听网络数据"
    bool asyncSend;          // one send in flight on the worker, else a blocking send
    bool logsCloseWarnings;  // the debug warnings of Close
};

template <class Derived>
class TcpSocketManager : public ISocketManager {
public:
    static constexpr std::int32_t m_NetBufferSize = 65536;
    static constexpr float ConnectTimeOutSeconds = 5.0f;

    TcpSocketManager(const TcpSocketManager&) = delete;
    TcpSocketManager& operator=(const TcpSocketManager&) = delete;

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

    // The 5 s time-out of an attempt (main thread).
    void OnConnectTimeOut();
    // Receive loops running now (at most one).
    int ReceiveThreadCount() const { return m_receiveThreads.load(); }

    std::optional<GameConst> NetInfo;  // the last address given (main thread)
    // The read buffer and the bytes not yet cut into frames: the receive thread's alone.
    std::vector<std::uint8_t> netData = std::vector<std::uint8_t>(m_NetBufferSize);
    std::vector<std::uint8_t> netBuffer;

protected:
    TcpSocketManager();
    ~TcpSocketManager() override;

private:
    struct Connection;  // the socket of one attempt, shared with its thread and completions
    using ConnectionPtr = std::shared_ptr<Connection>;

    Derived& Self() { return static_cast<Derived&>(*this); }
    void OnConnectCompleted(const ConnectionPtr& conn, std::uint64_t attempt, bool connected);
    void FailureHandler(const std::string& message);
    void ReceiveLoop(ConnectionPtr conn);
    bool ReadPass(const ConnectionPtr& conn);
    void Deliver();  // hands the buffer to the receive function (receive thread)
    void WriteNext(const ConnectionPtr& conn);
    void StopTimeOut(std::uint64_t attempt);
    void JoinReceiveThread();

    std::mutex isCloseLock;  // state, socket, send queue
    eNetworkState _State = eNetworkState::Close;
    bool _isClose = false;
    ConnectionPtr ClientSocket;
    SocketCallbacks m_callbacks;
    std::uint64_t m_attempt = 0;                       // the current attempt's number
    std::uint64_t m_timerAttempt = 0;                  // whose time-out is armed (main thread)
    bool m_sending = false;                            // a send is in flight
    std::deque<std::vector<std::uint8_t>> m_msgQueue;  // sends waiting, first in first out
    std::condition_variable m_wake;                    // cuts the receive sleep short on close

    std::mutex m_threadLock;
    std::thread thread;
    std::atomic<int> m_receiveThreads{0};
    engine::LifeToken m_life;  // owns what the other threads post to the main thread
};

/*
 * Runs one TCP connection at a time for each manager twin. Connects and queued sends complete on
 * the network worker, a thread of the manager's own polls for received bytes, and the connect
 * timer belongs to the main thread. CreateConnet opens a socket and numbers the attempt;
 * OnConnectCompleted raises the success callback and starts ReceiveLoop, which gathers bytes in
 * netBuffer and hands them to the receive callback. isCloseLock guards the state, the current
 * socket, the attempt number and the send queue, and callbacks are raised outside it. Read and
 * write errors end in Close.
 */
#include "net/socket/tcp_socket_manager.h"

#include <sys/ioctl.h>
#include <sys/socket.h>

#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <utility>

#include "foundation/mono/timer_manager.h"
#include "foundation/patch/patch_hook.h"
#include "net/socket/client_socket_manager.h"
#include "net/socket/net_io.h"
#include "net/socket/thread_const.h"
#include "platform/base/debug_log.h"
#include "platform/base/main_thread.h"
#include "util/debug_mgr.h"
#include "util/p.h"

namespace asio = boost::asio;
using asio::ip::tcp;

// The hook of an operation belongs to the twin, not to the template.
#define RW_TWIN_PATCH(Op, ...) \
    RW_PATCH_SITE_(Derived, Op, 0, Derived, static_cast<Derived*>(this) __VA_OPT__(, ) __VA_ARGS__)

// Shared by the manager, the receive loop and the pending completion handlers. fd repeats the
// socket's native handle for the system calls that bypass Asio, and stays -1 until the socket is
// opened.
template <class Derived>
struct TcpSocketManager<Derived>::Connection {
    explicit Connection(asio::io_context& io) : socket(io) {}
    // Wakes whoever waits on the socket (a pending connect, a blocked send, the reader); the
    // descriptor itself closes with the last owner, so no thread ever reads a reused one.
    static void Shutdown(const std::shared_ptr<Connection>& conn) {
        if (conn->fd >= 0) ::shutdown(conn->fd, SHUT_RDWR);
        // Asio sockets do not allow concurrent use, so the cancel is queued to the thread that
        // runs the asynchronous operations; the captured conn keeps the socket alive until then.
        asio::post(conn->socket.get_executor(), [conn] {
            boost::system::error_code ignored;
            conn->socket.cancel(ignored);
        });
    }
    tcp::socket socket;
    int fd = -1;
    std::mutex writeLock;  // blocking sends of the chat and cross-server twins
};

template <class Derived>
TcpSocketManager<Derived>::TcpSocketManager() {
    // Function-local statics are destroyed in the reverse order of their completed construction,
    // so the worker must be built before this constructor ends.
    NetIo::Context();  // the worker outlives the managers
    netBuffer.reserve(m_NetBufferSize);
}

// Raises no Closed callback, unlike Close. The flags are set and the loop is woken before the
// join, which could otherwise wait on a loop that has no reason to end.
template <class Derived>
TcpSocketManager<Derived>::~TcpSocketManager() {
    {
        std::lock_guard lock(isCloseLock);
        _isClose = true;
        _State = eNetworkState::Close;
        if (ClientSocket) Connection::Shutdown(ClientSocket);
        ClientSocket.reset();
    }
    m_wake.notify_all();
    JoinReceiveThread();
}

// Defines the getter and setter of one callback slot, each behind its own patch hook.
#define RW_TWIN_CALLBACK(Name, Slot)                                 \
    template <class Derived>                                         \
    SocketAction TcpSocketManager<Derived>::Name() {                 \
        RW_TWIN_PATCH(Name);                                         \
        return m_callbacks.Get(SocketCallbacks::Slot);               \
    }                                                                \
    template <class Derived>                                         \
    void TcpSocketManager<Derived>::Set##Name(SocketAction action) { \
        RW_TWIN_PATCH(Set##Name, action);                            \
        m_callbacks.Set(SocketCallbacks::Slot, std::move(action));   \
    }
RW_TWIN_CALLBACK(OnConnect_Sucess, Sucess)
RW_TWIN_CALLBACK(OnConnect_Outtime, Outtime)
RW_TWIN_CALLBACK(OnConnect_Close, Closed)
RW_TWIN_CALLBACK(OnConnect_Fail, Fail)
RW_TWIN_CALLBACK(ReConnect, ReConnect)
#undef RW_TWIN_CALLBACK

template <class Derived>
NetFunction TcpSocketManager<Derived>::Receive() {
    RW_TWIN_PATCH(Receive);
    const auto receive = m_callbacks.Receive();
    return receive ? *receive : NetFunction();
}

template <class Derived>
void TcpSocketManager<Derived>::SetReceive(NetFunction receive) {
    RW_TWIN_PATCH(SetReceive, receive);
    m_callbacks.SetReceive(std::move(receive));
}

template <class Derived>
eNetworkState TcpSocketManager<Derived>::State() {
    RW_TWIN_PATCH(State);
    std::lock_guard lock(isCloseLock);
    return _State;
}

// Overwrites the state alone: the socket, _isClose and the send queue keep their values and no
// callback is raised.
template <class Derived>
void TcpSocketManager<Derived>::SetState(eNetworkState state) {
    RW_TWIN_PATCH(SetState, state);
    std::lock_guard lock(isCloseLock);
    _State = state;
}

template <class Derived>
void TcpSocketManager<Derived>::Connent() {
    RW_TWIN_PATCH(Connent);
}

template <class Derived>
void TcpSocketManager<Derived>::UpNetInfo(std::string_view url, std::int32_t port) {
    RW_TWIN_PATCH(UpNetInfo, url, port);
    GameConst::Update(NetInfo, url, port);
}

template <class Derived>
void TcpSocketManager<Derived>::ResetConnect() {
    RW_TWIN_PATCH(ResetConnect);
    if (!NetInfo) return;
    // A copy, because CreateConnet takes the address as a view and assigns NetInfo while it works.
    const GameConst last = *NetInfo;
    CreateConnet(last.IP, last.Port);
    // Raised as soon as CreateConnet returns, so it does not mean that a connection exists yet.
    m_callbacks.Raise(SocketCallbacks::ReConnect);
    P::LogError("断线重连待确认实现");
}

// Takes the handle out under m_threadLock and joins after releasing it, so a long wait for the
// loop does not hold the lock.
template <class Derived>
void TcpSocketManager<Derived>::JoinReceiveThread() {
    std::thread old;
    {
        std::lock_guard lock(m_threadLock);
        old = std::move(thread);
    }
    if (!old.joinable()) return;
    // True when a callback raised by the loop, such as Closed, calls CreateConnet. A thread that
    // joins itself gets a std::system_error.
    if (old.get_id() == std::this_thread::get_id()) {
        old.detach();  // the loop is on its way out and touches nothing after this
    } else {
        old.join();
    }
}

template <class Derived>
void TcpSocketManager<Derived>::CreateConnet(std::string_view url, std::int32_t port) {
    RW_TWIN_PATCH(CreateConnet, url, port);
    if (State() != eNetworkState::Close) return;
    GameConst info;
    // An empty url leaves the address that GameConst starts with.
    if (!url.empty()) info.IP = std::string(url);
    info.Port = port;
    try {
        info.Init();  // before the state changes, so a bad address leaves the manager usable
    } catch (const std::exception& error) {
        P::LogError(std::string("连接失败,错误信息:") + error.what());
        m_callbacks.Raise(SocketCallbacks::Fail);
        return;
    }
    // One reader per manager: the previous connection's loop ends before a new one can start.
    JoinReceiveThread();
    std::uint64_t attempt = 0;
    {
        std::lock_guard lock(isCloseLock);
        // Tested again under the lock, since another thread may have begun an attempt during the
        // join.
        if (_State != eNetworkState::Close) return;
        _State = eNetworkState::Connecting;
        // Identifies this attempt to its completion and its timer. If attempt 3 is closed and
        // attempt 4 begins, the late completion of 3 finds 4 here and returns.
        attempt = ++m_attempt;
    }
    if (Derived::twin.logsConnect) P::LogErrorFormat("ip:{0}----->port:{1}", info.IP, info.Port);
    NetInfo = info;
    try {
        const SocketEndPoint& end = *info.CurIpEndpoint;
        auto conn = std::make_shared<Connection>(NetIo::Context());
        const tcp::endpoint target(asio::ip::make_address(end.address), end.port);
        conn->socket.open(target.protocol());
        conn->fd = conn->socket.native_handle();
        // Set between open and connect, because TCP settles the window scale during the handshake
        // and a later, larger buffer could not be fully used.
        if (Derived::twin.appliesBufferSize && Thread_Const::IsChangedTcpReceiveBufferSize)
            conn->socket.set_option(
                asio::socket_base::receive_buffer_size(Thread_Const::TcpReceiveBufferSize));
        info.LogAddress();
        {
            // Must be in place before the connect is posted: the completion compares ClientSocket
            // with its own conn and gives up when they differ.
            std::lock_guard lock(isCloseLock);
            ClientSocket = conn;
        }
        TimerManager::GetInstance();  // the timers run on its frames
        TimerManager::StartTimer(TimerCallBack(&Self(), &Derived::OnConnectTimeOut), ConnectTimeOutSeconds,
                                 false, false, true);
        // Ties the running timer to this attempt, so that StopTimeOut leaves it alone when called
        // for another one.
        m_timerAttempt = attempt;
        // The connect is started on the worker, where its completion also runs; conn travels
        // through both handlers to keep the socket alive.
        asio::post(NetIo::Context(), [this, conn, attempt, target] {
            conn->socket.async_connect(target, [this, conn, attempt](const boost::system::error_code& ec) {
                OnConnectCompleted(conn, attempt, !ec);
            });
        });
    } catch (const std::exception& error) {
        FailureHandler(error.what());
    }
}

template <class Derived>
void TcpSocketManager<Derived>::StopTimeOut(std::uint64_t attempt) {
    // The timer belongs to the main thread; other threads send the stop there.
    if (!engine::MainThread::IsMainThread()) {
        engine::MainThread::Post(engine::Owned(m_life, [this, attempt] { StopTimeOut(attempt); }));
        return;
    }
    // 0 stands for no timer. A stop for attempt 3 that reaches the main thread after attempt 4 has
    // set its timer finds 4 and does nothing.
    if (attempt == 0 || attempt != m_timerAttempt) return;
    m_timerAttempt = 0;
    TimerManager::StopTimer(TimerCallBack(&Self(), &Derived::OnConnectTimeOut));
}

template <class Derived>
void TcpSocketManager<Derived>::OnConnectCompleted(const ConnectionPtr& conn, std::uint64_t attempt,
                                                   bool connected) {
    StopTimeOut(attempt);
    SocketAction raise;
    {
        std::lock_guard lock(isCloseLock);
        // An attempt that was closed or timed out is over: its late completion reports nothing.
        if (attempt != m_attempt || ClientSocket != conn) return;
        // A refused connect goes to the Close state here and not through Close, so listeners hear
        // Fail without Closed.
        if (!connected) {
            _State = eNetworkState::Close;
            _isClose = true;
            ClientSocket.reset();  // released at once
            raise = m_callbacks.Get(SocketCallbacks::Fail);
        }
    }
    if (!connected) {
        if (raise) raise();
        return;
    }
    try {
        {
            std::lock_guard lock(isCloseLock);
            _isClose = false;
            _State = eNetworkState::Connected;
            // A leftover true would keep Send from posting WriteNext, and the queue would only
            // grow.
            m_sending = false;
            m_msgQueue.clear();
            raise = m_callbacks.Get(SocketCallbacks::Sucess);
        }
        // The service hears "connected" before the first bytes are read, so no frame waits.
        if (raise) raise();
        {
            std::lock_guard lock(m_threadLock);
            if (thread.joinable()) thread.join();  // a finished loop of an earlier connection
            // Counted before the thread starts, so the loop's own decrement cannot come first.
            ++m_receiveThreads;
            // If the success callback has already closed the connection, the loop sees that in its
            // first wait and ends without reading.
            thread = std::thread([this, conn] { ReceiveLoop(conn); });
        }
    } catch (const std::exception& error) {
        P::LogError(std::string("连接失败：") + error.what());
        Close();
    }
}

// Called from CreateConnet while the state is Connecting, so Fail is followed by Closed unless the
// Fail callback has closed already. Close then also stops the timer and makes a new attempt
// possible.
template <class Derived>
void TcpSocketManager<Derived>::FailureHandler(const std::string& message) {
    P::LogError("连接失败,错误信息:" + message);
    m_callbacks.Raise(SocketCallbacks::Fail);
    Close();
}

template <class Derived>
void TcpSocketManager<Derived>::OnConnectTimeOut() {
    RW_TWIN_PATCH(OnConnectTimeOut);
    // The timer has fired, so the StopTimeOut inside Close must find nothing left to stop.
    m_timerAttempt = 0;
    if (State() != eNetworkState::Connecting) return;  // completed meanwhile
    P::LogError(Derived::twin.timeOutMessage);
    // Close raises Closed itself, so listeners hear Closed before Outtime. It also drops
    // ClientSocket, which keeps the aborted connect from reporting Fail.
    Close();
    if (Derived::twin.raisesOuttime) m_callbacks.Raise(SocketCallbacks::Outtime);
}

// Gathers what it needs under the lock and acts after it, so that the Closed callback can call
// State, Send or CreateConnet, which take isCloseLock themselves. A call that finds the state
// already Close only sets _isClose and stops the timer.
template <class Derived>
void TcpSocketManager<Derived>::Close() {
    RW_TWIN_PATCH(Close);
    if (Derived::twin.logsCloseWarnings) DebugMgr::LogWarning("-----关闭网络连接");
    ConnectionPtr conn;
    SocketAction raise;
    std::uint64_t attempt = 0;
    bool closing = false;
    {
        std::lock_guard lock(isCloseLock);
        attempt = m_attempt;
        closing = _State != eNetworkState::Close;  // test and set in one step: one close wins
        _isClose = true;
        if (closing) {
            _State = eNetworkState::Close;
            // Moving the socket out is what ends the others: WriteNext, the receive loop and a
            // late connect completion each compare ClientSocket with their conn and stop.
            conn = std::move(ClientSocket);
            m_sending = false;
            m_msgQueue.clear();
            raise = m_callbacks.Get(SocketCallbacks::Closed);
        }
    }
    StopTimeOut(attempt);
    if (!closing) return;
    // Cuts the receive loop's sleep short.
    m_wake.notify_all();
    if (conn) {
        if (Derived::twin.logsCloseWarnings) DebugMgr::LogWarning("关闭网络连接");
        Connection::Shutdown(conn);
    }
    if (raise) raise();
}

// Asynchronous twins queue the frame and return; the others write on the calling thread and block
// until all bytes are handed to the system.
template <class Derived>
void TcpSocketManager<Derived>::Send(std::vector<std::uint8_t> data) {
    RW_TWIN_PATCH(Send, data);
    ConnectionPtr conn;
    bool start = false;
    {
        std::lock_guard lock(isCloseLock);
        if (_State == eNetworkState::Connected) conn = ClientSocket;
        if (conn && Derived::twin.asyncSend) {
            m_msgQueue.push_back(std::move(data));
            // Only the call that finds no write running posts WriteNext. With three quick sends
            // the first posts, and the completions take the second and third in order.
            start = !m_sending;
            m_sending = true;
        }
    }
    if (!conn) {
        // The chat and cross-server twins drop silently while not connected.
        if (Derived::twin.asyncSend) engine::Debug::LogError("Socket:Error>>NotConnected");
        return;
    }
    if (Derived::twin.asyncSend) {
        if (start) asio::post(NetIo::Context(), [this, conn] { WriteNext(conn); });
        return;
    }
    try {
        // asio::write may need several partial writes, so without this lock the bytes of two
        // frames could mix on the stream.
        std::lock_guard writing(conn->writeLock);
        asio::write(conn->socket, asio::buffer(data));
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(std::string("网络异常，发送消息失败，err:") + error.what());
        Close();
    }
}

// Writes one frame and is called again by its completion, so there is at most one asynchronous
// write per connection at a time.
template <class Derived>
void TcpSocketManager<Derived>::WriteNext(const ConnectionPtr& conn) {
    // asio::buffer does not own its bytes; the handler's share of frame keeps them alive until the
    // write completes.
    auto frame = std::make_shared<std::vector<std::uint8_t>>();
    {
        std::lock_guard lock(isCloseLock);
        if (ClientSocket != conn) return;  // closed: Close already dropped the queue
        if (m_msgQueue.empty()) {
            // Cleared under the same lock as the empty test: a concurrent Send either queues
            // before the test and is served here, or sees false and posts a new WriteNext.
            m_sending = false;
            return;
        }
        *frame = std::move(m_msgQueue.front());
        m_msgQueue.pop_front();
    }
    asio::async_write(conn->socket, asio::buffer(*frame),
                      [this, conn, frame](const boost::system::error_code& ec, std::size_t) {
                          if (ec) {
                              engine::Debug::LogError("SocketError:" + ErrorName(ec));
                              Close();
                              return;
                          }
                          WriteNext(conn);
                      });
}

// Body of the receive thread: waits, checks that conn is still the current open socket, reads
// once, and repeats until a check or a read fails.
template <class Derived>
void TcpSocketManager<Derived>::ReceiveLoop(ConnectionPtr conn) {
    netBuffer.clear();  // nothing of an earlier connection reaches this one's frames
    for (;;) {
        bool destroyed = false;
        {
            std::unique_lock lock(isCloseLock);
            const int sleep =
                Derived::twin.chatSleep ? Thread_Const::Socket_ChatSleep : Thread_Const::Socket_MapSleep;
            // The pause between two reads. The predicate is also tested before waiting, so a close
            // that came earlier is not slept through; a setting of 0 or less gives no pause.
            m_wake.wait_for(lock, std::chrono::milliseconds(sleep > 0 ? sleep : 0),
                            [&] { return _isClose || ClientSocket != conn; });
            // Open by its flag but without a socket. This case leaves the loop with a warning,
            // while a closed or replaced connection leaves it without one.
            destroyed = !_isClose && !ClientSocket;
            if (_isClose || ClientSocket != conn) {
                if (!destroyed) break;
            }
        }
        if (destroyed) {
            engine::Debug::LogWarning("clientSocket已销毁");
            break;
        }
        if (!ReadPass(conn)) break;
    }
    if (Derived::twin.logsLoopExit) P::LogError("退出监听网络数据");
    // Only this connection's own close: a newer one is never touched.
    bool mine = false;
    {
        std::lock_guard lock(isCloseLock);
        mine = ClientSocket == conn;
    }
    if (mine) Close();
    netBuffer.clear();
    conn.reset();
    --m_receiveThreads;
}

// Makes one read that does not block. True keeps the loop going; false means that Close has been
// called.
template <class Derived>
bool TcpSocketManager<Derived>::ReadPass(const ConnectionPtr& conn) {
    ssize_t got = 0;
    int available = 0;
    // Asks how many bytes are waiting, so that one recv can take them all.
    if (::ioctl(conn->fd, FIONREAD, &available) != 0) {
        engine::Debug::LogWarning(std::string("网络监听失败，socket断开连接，err：") + std::strerror(errno));
        Close();
        return false;
    }
    const auto n = static_cast<std::size_t>(available);
    // A burst above m_NetBufferSize gets a buffer of exactly its size, and the next smaller read
    // gives the memory back.
    if (n > static_cast<std::size_t>(m_NetBufferSize)) {
        netData.assign(n, 0);
    } else if (netData.size() > static_cast<std::size_t>(m_NetBufferSize)) {
        netData.assign(m_NetBufferSize, 0);
        netData.shrink_to_fit();
    }
    // Nothing announced still reads: that is how an end of stream or a reset shows.
    got = ::recv(conn->fd, netData.data(), n > 0 ? n : netData.size(), MSG_DONTWAIT);
    if (got < 0) {
        // No bytes at the moment, or an interrupted call, is no failure: the loop polls again
        // after its pause.
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
            // Whole frames beyond one decode pass's cap are still in the buffer: they go now,
            // not when the peer next sends.
            if (!netBuffer.empty()) Deliver();
            return true;
        }
        engine::Debug::LogWarning(std::string("网络监听失败，socket断开连接，err：") + std::strerror(errno));
        Close();
        return false;
    }
    if (got == 0) {
        engine::Debug::LogWarning("网络监听失败，socket断开连接，err：the server closed the connection");
        Close();
        return false;
    }
    try {
        // Appended, because the buffer may still hold the start of a frame. A 12-byte frame that
        // arrives as 5 and then 7 bytes is left by the decoder after the first read and cut after
        // the second.
        netBuffer.insert(netBuffer.end(), netData.begin(), netData.begin() + got);
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(std::string("解析网络数据错误，err:") + error.what());
        Close();
        return false;
    }
    Deliver();
    return true;
}

// Runs the receive callback on the receive thread with netBuffer itself, from which it takes the
// frames it cuts; the rest stays for the next pass. The shared pointer keeps the function alive if
// SetReceive replaces it during the call. A standard exception is logged and reading goes on.
template <class Derived>
void TcpSocketManager<Derived>::Deliver() {
    try {
        const std::shared_ptr<const NetFunction> receive = m_callbacks.Receive();
        if (receive) (*receive)(netBuffer);
    } catch (const std::exception& error) {
        P::LogError(std::string("网络监听回调失败,err:") + error.what());
    }
}

// Built by the first call; the language runs the initialisation once even when several threads
// arrive together.
ClientSocketManager& ClientSocketManager::Inst() {
    RW_PATCH_STATIC(ClientSocketManager, Inst);
    static ClientSocketManager inst;
    return inst;
}

ClientSocketChatManager& ClientSocketChatManager::Inst() {
    RW_PATCH_STATIC(ClientSocketChatManager, Inst);
    static ClientSocketChatManager inst;
    return inst;
}

ClientSocketCrossServerManager& ClientSocketCrossServerManager::Inst() {
    RW_PATCH_STATIC(ClientSocketCrossServerManager, Inst);
    static ClientSocketCrossServerManager inst;
    return inst;
}

// The member bodies are defined in this source file, so other files link against these
// instantiations; a further twin needs its own line here.
template class TcpSocketManager<ClientSocketManager>;
template class TcpSocketManager<ClientSocketChatManager>;
template class TcpSocketManager<ClientSocketCrossServerManager>;

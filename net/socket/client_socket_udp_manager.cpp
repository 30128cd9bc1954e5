#include "net/socket/client_socket_udp_manager.h"

#include <sys/ioctl.h>
#include <sys/socket.h>

#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/udp.hpp>

#include <cerrno>
#include <chrono>
#include <exception>
#include <string>
#include <utility>

#include "foundation/patch/patch_hook.h"
#include "net/socket/net_io.h"
#include "net/socket/thread_const.h"
#include "platform/base/debug_log.h"
#include "util/debug_mgr.h"
#include "util/p.h"

namespace asio = boost::asio;
using asio::ip::udp;

struct ClientSocketUdpManager::Channel {
    explicit Channel(asio::io_context& io) : socket(io) {}
    udp::socket socket;
    int fd = -1;
    udp::endpoint server;  // where datagrams go and the only source accepted; under isCloseLock
};

ClientSocketUdpManager::ClientSocketUdpManager() {
    NetIo::Context();  // the worker outlives the manager
    netBuffer.reserve(m_NetBufferSize);
}

ClientSocketUdpManager::~ClientSocketUdpManager() {
    {
        std::lock_guard lock(isCloseLock);
        m_isClose = true;
        ClientSocket.reset();
    }
    m_wake.notify_all();
    JoinReceiveThread();
}

ClientSocketUdpManager& ClientSocketUdpManager::Inst() {
    RW_PATCH_STATIC(ClientSocketUdpManager, Inst);
    static ClientSocketUdpManager inst;
    return inst;
}

#define RW_UDP_CALLBACK(Name, Slot)                                \
    SocketAction ClientSocketUdpManager::Name() {                  \
        RW_PATCH(ClientSocketUdpManager, Name);                    \
        return m_callbacks.Get(SocketCallbacks::Slot);             \
    }                                                              \
    void ClientSocketUdpManager::Set##Name(SocketAction action) {  \
        RW_PATCH(ClientSocketUdpManager, Set##Name, action);       \
        m_callbacks.Set(SocketCallbacks::Slot, std::move(action)); \
    }
RW_UDP_CALLBACK(OnConnect_Sucess, Sucess)
RW_UDP_CALLBACK(OnConnect_Outtime, Outtime)
RW_UDP_CALLBACK(OnConnect_Close, Closed)
RW_UDP_CALLBACK(OnConnect_Fail, Fail)
RW_UDP_CALLBACK(ReConnect, ReConnect)
#undef RW_UDP_CALLBACK

NetFunction ClientSocketUdpManager::Receive() {
    RW_PATCH(ClientSocketUdpManager, Receive);
    const auto receive = m_callbacks.Receive();
    return receive ? *receive : NetFunction();
}

void ClientSocketUdpManager::SetReceive(NetFunction receive) {
    RW_PATCH(ClientSocketUdpManager, SetReceive, receive);
    m_callbacks.SetReceive(std::move(receive));
}

eNetworkState ClientSocketUdpManager::State() {
    RW_PATCH(ClientSocketUdpManager, State);
    return m_isClose ? eNetworkState::Close : eNetworkState::Connected;
}

void ClientSocketUdpManager::SetState(eNetworkState state) {
    RW_PATCH(ClientSocketUdpManager, SetState, state);
}

void ClientSocketUdpManager::Connent() {
    RW_PATCH(ClientSocketUdpManager, Connent);
}

void ClientSocketUdpManager::UpNetInfo(std::string_view url, std::int32_t port) {
    RW_PATCH(ClientSocketUdpManager, UpNetInfo, url, port);
    GameConst::Update(NetInfo, url, port);
}

void ClientSocketUdpManager::ResetConnect() {
    RW_PATCH(ClientSocketUdpManager, ResetConnect);
    if (!NetInfo) return;
    const GameConst last = *NetInfo;
    CreateConnet(last.IP, last.Port);
    m_callbacks.Raise(SocketCallbacks::ReConnect);
    P::LogError("断线重连待确认实现");
}

void ClientSocketUdpManager::JoinReceiveThread() {
    if (!thread.joinable()) return;
    if (thread.get_id() == std::this_thread::get_id()) {
        thread.detach();
    } else {
        thread.join();
    }
}

void ClientSocketUdpManager::CreateConnet(std::string_view url, std::int32_t port) {
    RW_PATCH(ClientSocketUdpManager, CreateConnet, url, port);
    GameConst info;
    if (!url.empty()) info.IP = std::string(url);
    info.Port = port;
    P::LogErrorFormat("ip:{0}----->port:{1}", info.IP, info.Port);
    udp::endpoint server;
    try {
        info.Init();
        server = udp::endpoint(asio::ip::make_address(info.CurIpEndpoint->address), info.CurIpEndpoint->port);
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(std::string("连接失败，err:") + error.what());
        return;
    }
    NetInfo = info;
    {
        std::lock_guard lock(isCloseLock);
        if (!m_isClose && ClientSocket) {
            ClientSocket->server = server;  // the open socket sends to the new address
            return;
        }
    }
    JoinReceiveThread();  // one reader: the last loop has seen the closed flag
    try {
        auto channel = std::make_shared<Channel>(NetIo::Context());
        channel->socket.open(server.protocol());
        channel->fd = channel->socket.native_handle();
        channel->server = server;
        if (Thread_Const::IsChangedUdpReceiveBufferSize)
            channel->socket.set_option(
                asio::socket_base::receive_buffer_size(Thread_Const::UdpReceiveBufferSize));
        info.LogAddress();
        {
            std::lock_guard lock(isCloseLock);
            ClientSocket = channel;
            m_isClose = false;
        }
        ++m_receiveThreads;
        thread = std::thread([this, channel] { ReceiveLoop(channel); });
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(std::string("连接失败，err:") + error.what());
        std::lock_guard lock(isCloseLock);
        m_isClose = true;
        ClientSocket.reset();
    }
}

void ClientSocketUdpManager::Send(std::vector<std::uint8_t> data) {
    RW_PATCH(ClientSocketUdpManager, Send, data);
    ChannelPtr channel;
    udp::endpoint server;
    {
        std::lock_guard lock(isCloseLock);
        if (m_isClose || !ClientSocket) return;
        channel = ClientSocket;
        server = channel->server;
    }
    boost::system::error_code ec;
    channel->socket.send_to(asio::buffer(data), server, 0, ec);
    if (ec) engine::Debug::LogWarning("网络异常，发送消息失败，err:" + ErrorName(ec));
}

void ClientSocketUdpManager::Close() {
    RW_PATCH(ClientSocketUdpManager, Close);
    DebugMgr::LogWarning("-----关闭网络连接");
    {
        std::lock_guard lock(isCloseLock);
        m_isClose = true;
        ClientSocket.reset();  // the loop keeps its own hold until it ends
    }
    m_wake.notify_all();
}

void ClientSocketUdpManager::ReceiveLoop(ChannelPtr channel) {
    for (;;) {
        {
            std::unique_lock lock(isCloseLock);
            const int sleep = Thread_Const::Socket_UdpSleep;
            m_wake.wait_for(lock, std::chrono::milliseconds(sleep > 0 ? sleep : 0),
                            [&] { return m_isClose.load(); });
            if (m_isClose) break;
        }
        ReadPass(channel);
    }
    netBuffer.clear();
    channel.reset();
    --m_receiveThreads;
}

void ClientSocketUdpManager::ReadPass(const ChannelPtr& channel) {
    const std::shared_ptr<const NetFunction> receive = m_callbacks.Receive();
    udp::endpoint server;
    {
        std::lock_guard lock(isCloseLock);
        server = channel->server;
    }
    // Every datagram waiting is read now; errors only end this pass.
    for (;;) {
        try {
            int available = 0;
            if (::ioctl(channel->fd, FIONREAD, &available) != 0) return;
            const auto n = static_cast<std::size_t>(available);
            if (n > static_cast<std::size_t>(m_NetBufferSize)) {
                netData.assign(n, 0);
            } else if (netData.size() > static_cast<std::size_t>(m_NetBufferSize)) {
                netData.assign(m_NetBufferSize, 0);
                netData.shrink_to_fit();
            }
            udp::endpoint source;
            socklen_t length = static_cast<socklen_t>(source.capacity());
            // An empty datagram announces 0 bytes: reading, not the count, says whether one waits.
            const ssize_t got =
                ::recvfrom(channel->fd, netData.data(), netData.size(), MSG_DONTWAIT, source.data(), &length);
            if (got < 0) return;
            source.resize(length);
            Remote = SocketEndPoint{source.address().to_string(), source.address().is_v6(), source.port()};
            if (got == 0 || source != server) continue;  // not from the server, or nothing in it
            // Each datagram is cut alone, over as many decode passes as its frames need; what
            // no pass can take (a frame split across datagrams, a malformed one) goes with it.
            netBuffer.assign(netData.begin(), netData.begin() + got);
            if (receive) {
                try {
                    for (std::size_t before = 0; !netBuffer.empty() && netBuffer.size() != before;) {
                        before = netBuffer.size();
                        (*receive)(netBuffer);
                    }
                } catch (const std::exception& error) {
                    P::LogError(std::string("网络监听回调失败,err:") + error.what());
                }
                if (!netBuffer.empty())
                    P::LogError("udp datagram: " + std::to_string(netBuffer.size()) +
                                " bytes that hold no whole frame dropped");
            }
            netBuffer.clear();
        } catch (const std::exception&) {
            return;
        }
    }
}

/*
 * Gives a test direct control of the server side through plain blocking sockets, with poll in
 * front of the waiting calls to bound them. TcpPeer listens from construction on and serves one
 * accepted client at a time, so Accept has to succeed before Send, Read or SeesClose. UdpPeer
 * remembers the port of the last sender, which is where a test finds the address to answer. Frame
 * builds the bytes to send without using the codec, so an error in the codec cannot hide itself.
 */
#pragma once
// The far end of the socket tests: a TCP listener or a UDP socket on a free port of 127.0.0.1,
// driven step by step by the test (what to send, where to split, when to close). Every wait ends
// at a real-time limit.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace net_test {

inline constexpr int kWaitMs = 5000;

// Port 0 lets the kernel choose a free port when the socket is bound; PortOf then reads back the
// chosen one.
inline sockaddr_in Loopback(std::uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

inline std::uint16_t PortOf(int fd) {
    sockaddr_in a{};
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    return ntohs(a.sin_port);
}

// poll also reports a closed or reset connection, so true means that recv will not wait, not that
// there is data. A time-out and a poll error both give false.
inline bool WaitReadable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, ms) > 0;
}

class TcpPeer {
public:
    // The kernel completes connections up to the backlog by itself, so a client can connect before
    // Accept is called.
    explicit TcpPeer(int backlog = 8) {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in a = Loopback(0);
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 ||
            ::listen(m_listener, backlog) != 0)
            throw std::runtime_error("listener failed");
    }
    ~TcpPeer() {
        CloseClient();
        for (int f : m_fillers)
            ::close(f);
        ::close(m_listener);
    }
    std::uint16_t Port() const { return PortOf(m_listener); }

    // Connects until one connection is left hanging: the accept queue is full from then on.
    bool FillBacklog() {
        // The sockets do not block, so an unfinished connect shows up as poll running out after
        // 300 ms. They stay open in m_fillers because they hold the queue's places; false means
        // that 64 connections were not enough.
        for (int i = 0; i < 64; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            const sockaddr_in a = Loopback(Port());
            ::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a);
            m_fillers.push_back(fd);
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, 300) == 0) return true;
        }
        return false;
    }

    bool Accept(int ms = kWaitMs) {
        // The previous client is closed first, even when no new one arrives in time.
        CloseClient();
        if (!WaitReadable(m_listener, ms)) return false;
        m_client = ::accept(m_listener, nullptr, nullptr);
        return m_client >= 0;
    }
    void Send(const std::vector<std::uint8_t>& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to
            // a closed connection into an error return; otherwise SIGPIPE would end the test
            // process.
            const ssize_t n = ::send(m_client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) throw std::runtime_error("peer send failed");
            sent += static_cast<std::size_t>(n);
        }
    }
    // Exactly n bytes, or what came before the limit.
    std::vector<std::uint8_t> Read(std::size_t n, int ms = kWaitMs) {
        std::vector<std::uint8_t> out;
        // The end is fixed once, so data trickling in cannot extend the wait; each round polls for
        // what is left of it.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (out.size() < n) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !WaitReadable(m_client, static_cast<int>(left.count()))) break;
            std::uint8_t buf[65536];
            // Asking for no more than the missing bytes leaves later ones in the socket for the
            // next Read.
            const ssize_t got = ::recv(m_client, buf, std::min(sizeof buf, n - out.size()), 0);
            if (got <= 0) break;
            out.insert(out.end(), buf, buf + got);
        }
        return out;
    }
    // True once the client's end of the connection is closed.
    bool SeesClose(int ms = kWaitMs) {
        // A result of 0 is an orderly close and a negative one a reset; both count. Waiting data
        // makes this return false and loses a byte, so read what is expected first.
        std::uint8_t b;
        return WaitReadable(m_client, ms) && ::recv(m_client, &b, 1, 0) <= 0;
    }
    void CloseClient() {
        // Resetting to -1 makes a second call harmless, which Accept and the destructor rely on.
        if (m_client >= 0) ::close(m_client);
        m_client = -1;
    }

private:
    int m_listener = -1;
    int m_client = -1;
    std::vector<int> m_fillers;
};

class UdpPeer {
public:
    UdpPeer() {
        m_fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        const sockaddr_in a = Loopback(0);
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0)
            throw std::runtime_error("udp peer failed");
    }
    ~UdpPeer() { ::close(m_fd); }
    std::uint16_t Port() const { return PortOf(m_fd); }

    // The next datagram and the port it came from.
    std::optional<std::pair<std::vector<std::uint8_t>, std::uint16_t>> Receive(int ms = kWaitMs) {
        if (!WaitReadable(m_fd, ms)) return std::nullopt;
        // Larger than the biggest UDP payload, so no datagram is cut off. An empty datagram
        // returns an empty vector, not nullopt.
        std::vector<std::uint8_t> buf(65536);
        sockaddr_in from{};
        socklen_t len = sizeof from;
        const ssize_t got =
            ::recvfrom(m_fd, buf.data(), buf.size(), 0, reinterpret_cast<sockaddr*>(&from), &len);
        if (got < 0) return std::nullopt;
        buf.resize(static_cast<std::size_t>(got));
        m_lastFrom = ntohs(from.sin_port);
        return std::make_pair(buf, m_lastFrom);
    }
    void SendTo(std::uint16_t port, const std::vector<std::uint8_t>& bytes) {
        const sockaddr_in a = Loopback(port);
        ::sendto(m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&a), sizeof a);
    }
    std::uint16_t LastFrom() const { return m_lastFrom; }

private:
    int m_fd = -1;
    std::uint16_t m_lastFrom = 0;
};

// A frame as the servers write it.
inline std::vector<std::uint8_t> Frame(std::int16_t id, const std::vector<std::uint8_t>& payload) {
    const std::string text = std::to_string(id);
    // The length leaves out its own four bytes: id 12 with 3 payload bytes gives 2 + 2 + 3 = 7 in
    // a frame of 11 bytes.
    const auto length = static_cast<std::uint32_t>(2 + text.size() + payload.size());
    std::vector<std::uint8_t> out;
    out.reserve(6 + text.size() + payload.size());
    // Highest byte first, so 7 is written as 0, 0, 0, 7.
    for (int shift : {24, 16, 8, 0})
        out.push_back(static_cast<std::uint8_t>(length >> shift));
    out.push_back(static_cast<std::uint8_t>(text.size() >> 8));
    out.push_back(static_cast<std::uint8_t>(text.size()));
    for (char c : text)
        out.push_back(static_cast<std::uint8_t>(c));
    for (std::uint8_t b : payload)
        out.push_back(b);
    return out;
}

}  // namespace net_test

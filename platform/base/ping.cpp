/*
 * Sends one ICMP echo request from the constructor, then looks for its reply whenever the ping is
 * asked about. The constructor keeps the socket, id, sequence number and send time; Poll() matches
 * waiting datagrams against them, works out the round trip and closes the socket. No thread or
 * callback is involved, so a sent ping moves on only through those queries. A ping that could not
 * be sent is done from the start, its time left at -1.
 */
#include "platform/base/ping.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace engine {

namespace {

// The Internet checksum: big-endian 16-bit words are summed, carries folded back into the low
// half, and the result inverted. Words 0x0800, 0x1234 and 0x0001 add up to 0x1A35, which gives
// 0xE5CA.
std::uint16_t Checksum(const std::uint8_t* data, std::size_t size) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        sum += static_cast<std::uint32_t>(data[i] << 8 | data[i + 1]);
    if (size % 2) sum += static_cast<std::uint32_t>(data[size - 1] << 8);
    while (sum >> 16)
        sum = (sum & 0xffff) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

// Unprivileged first; a raw socket only where the process holds the right for it.
int OpenIcmp(bool& raw) {
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
    raw = false;
    if (fd < 0) {
        fd = ::socket(AF_INET, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
        raw = fd >= 0;
    }
    return fd;
}

std::int64_t Micros(const timeval& tv) {
    return static_cast<std::int64_t>(tv.tv_sec) * 1000000 + tv.tv_usec;
}

// Atomic, so pings made on several threads draw different ids until the 16 bits wrap; on a raw
// socket the id tells their replies apart.
std::atomic<std::uint16_t> s_nextId{static_cast<std::uint16_t>(::getpid())};

}  // namespace

Ping::Ping(std::string_view address) : m_ip(address) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    // inet_pton reads a C string that stops at the first NUL, so text with an embedded one could
    // pass on its leading part alone; it is refused first.
    if (m_ip.find('\0') != std::string::npos || ::inet_pton(AF_INET, m_ip.c_str(), &to.sin_addr) != 1) {
        m_done = true;
        return;
    }
    m_fd = OpenIcmp(m_raw);
    if (m_fd < 0) {
        m_done = true;
        return;
    }
    const int on = 1;
    ::setsockopt(m_fd, SOL_SOCKET, SO_TIMESTAMP, &on, sizeof on);
    m_id = s_nextId++;
    m_seq = 1;
    std::uint8_t packet[16] = {};
    packet[0] = ICMP_ECHO;
    packet[4] = static_cast<std::uint8_t>(m_id >> 8);
    packet[5] = static_cast<std::uint8_t>(m_id);
    packet[6] = static_cast<std::uint8_t>(m_seq >> 8);
    packet[7] = static_cast<std::uint8_t>(m_seq);
    // Summed while bytes 2 and 3 are still zero, because the checksum covers its own field; id and
    // sequence must already be in place.
    const std::uint16_t sum = Checksum(packet, sizeof packet);
    packet[2] = static_cast<std::uint8_t>(sum >> 8);
    packet[3] = static_cast<std::uint8_t>(sum);
    timeval now{};
    ::gettimeofday(&now, nullptr);
    m_sentMicros = Micros(now);
    if (::sendto(m_fd, packet, sizeof packet, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0) {
        ::close(m_fd);
        m_fd = -1;
        m_done = true;
    }
}

Ping::~Ping() {
    if (m_fd >= 0) ::close(m_fd);
}

bool Ping::Available() {
    bool raw = false;
    const int fd = OpenIcmp(raw);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool Ping::IsEchoReply(std::span<const std::uint8_t> datagram, bool raw, std::uint16_t id,
                       std::uint16_t seq) {
    std::size_t offset = 0;
    if (raw) {
        if (datagram.empty()) return false;
        // The low nibble counts 32-bit words: 0x45 gives 5 * 4 = 20, so that datagram needs at
        // least 28 bytes.
        offset = static_cast<std::size_t>(datagram[0] & 0x0f) * 4;
    }
    if (datagram.size() < offset + 8) return false;
    const std::uint8_t* icmp = datagram.data() + offset;
    const std::uint16_t gotId = static_cast<std::uint16_t>(icmp[4] << 8 | icmp[5]);
    const std::uint16_t gotSeq = static_cast<std::uint16_t>(icmp[6] << 8 | icmp[7]);
    return icmp[0] == ICMP_ECHOREPLY && gotSeq == seq && (!raw || gotId == id);
}

void Ping::Poll() {
    while (!m_done && m_fd >= 0) {
        std::uint8_t buffer[1500];
        alignas(cmsghdr) char control[256];
        iovec iov{buffer, sizeof buffer};
        msghdr msg{};
        msg.msg_iov = &iov;
        msg.msg_iovlen = 1;
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
        const ssize_t got = ::recvmsg(m_fd, &msg, MSG_DONTWAIT);
        if (got <= 0) return;
        if (!IsEchoReply({buffer, static_cast<std::size_t>(got)}, m_raw, m_id, m_seq)) continue;
        timeval arrived{};
        ::gettimeofday(&arrived, nullptr);
        // The clock reading above stands only when no timestamp came with the datagram.
        for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c))
            if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMP)
                std::memcpy(&arrived, CMSG_DATA(c), sizeof arrived);
        const std::int64_t elapsed = Micros(arrived) - m_sentMicros;
        // Whole milliseconds, rounded down: 23900 us gives 23. A clock set back in between gives
        // 0, which keeps -1 for unanswered.
        m_time = elapsed > 0 ? static_cast<int>(elapsed / 1000) : 0;
        m_done = true;
        ::close(m_fd);
        m_fd = -1;
    }
}

bool Ping::isDone() {
    Poll();
    return m_done;
}

int Ping::time() {
    Poll();
    return m_time;
}

}  // namespace engine

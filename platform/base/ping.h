#pragma once
// An ICMP echo to an IPv4 address, measured in ms. Started when made; isDone() and time() look
// for the answer without blocking, and the answer's time is the kernel's arrival stamp, so reading
// late does not lengthen it. Uses an unprivileged ICMP socket, or a raw one where only that is
// allowed; where neither can be opened (or the address is not a literal) the ping is done at once
// with time -1.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Ping {
public:
    explicit Ping(std::string_view address);
    ~Ping();
    Ping(const Ping&) = delete;
    Ping& operator=(const Ping&) = delete;

    bool isDone();
    // The round trip in ms; -1 while unanswered or when it could not be sent.
    int time();
    const std::string& ip() const { return m_ip; }

    // Whether this process may open an ICMP socket at all.
    static bool Available();
    // Whether a datagram read from the ICMP socket is the echo reply to (id, seq). A raw socket's
    // datagrams start with their IP header and carry every ICMP message of the host; an
    // unprivileged socket's carry only the ICMP message, with the id the kernel chose.
    static bool IsEchoReply(std::span<const std::uint8_t> datagram, bool raw, std::uint16_t id,
                            std::uint16_t seq);

private:
    void Poll();

    std::string m_ip;
    int m_fd = -1;
    bool m_raw = false;
    bool m_done = false;
    int m_time = -1;
    std::uint16_t m_id = 0;
    std::uint16_t m_seq = 0;
    std::int64_t m_sentMicros = 0;  // CLOCK_REALTIME, the clock of the arrival stamps
};

}  // namespace engine

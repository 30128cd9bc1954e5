// The echo reply check of Ping, on datagrams as each kind of ICMP socket delivers them.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/base/ping.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// An ICMP message: type, code, checksum, id, sequence, then 8 bytes of payload.
Bytes Icmp(std::uint8_t type, std::uint16_t id, std::uint16_t seq) {
    // Id and sequence go high byte first: 0x1234 becomes 0x12, 0x34. The checksum stays zero, and
    // the replies are expected to match all the same.
    return {type,
            0,
            0,
            0,
            static_cast<std::uint8_t>(id >> 8),
            static_cast<std::uint8_t>(id),
            static_cast<std::uint8_t>(seq >> 8),
            static_cast<std::uint8_t>(seq),
            0,
            0,
            0,
            0,
            0,
            0,
            0,
            0};
}

// The same behind an IPv4 header of `words` 32-bit words.
Bytes WithIpHeader(const Bytes& icmp, std::uint8_t words) {
    Bytes out(static_cast<std::size_t>(words) * 4, 0);
    // Version 4 in the high half and the length in words in the low half: 5 words give 0x45, for
    // 20 bytes. More than 15 words would spill into the version.
    out[0] = static_cast<std::uint8_t>(0x40 | words);
    out.insert(out.end(), icmp.begin(), icmp.end());
    return out;
}

TEST(PingReply, MatchesOnlyItsOwnEchoReply) {
    struct Case {
        const char* what;
        Bytes datagram;
        // Whether the datagram starts with an IP header, as a raw socket delivers it.
        bool raw;
        bool reply;
    };
    const Bytes reply = Icmp(0, 0x1234, 1);
    // Without an IP header the id is not compared, since the kernel may have put in its own; with
    // one it must match. Eight bytes are enough for a reply, seven are not. The 0x4f row claims a
    // header of 15 words, 60 bytes, in a datagram of 10, and must be refused.
    const Case cases[] = {
        {"the reply", reply, false, true},
        {"another id: the kernel's own id on an unprivileged socket", Icmp(0, 0x9999, 1), false, true},
        {"another sequence", Icmp(0, 0x1234, 2), false, false},
        {"an echo request", Icmp(8, 0x1234, 1), false, false},
        {"the header alone", Bytes(reply.begin(), reply.begin() + 8), false, true},
        {"shorter than a header", Bytes(reply.begin(), reply.begin() + 7), false, false},
        {"empty", {}, false, false},
        {"raw, behind a 20-byte IP header", WithIpHeader(reply, 5), true, true},
        {"raw, behind IP options", WithIpHeader(reply, 15), true, true},
        {"raw, another id", WithIpHeader(Icmp(0, 0x9999, 1), 5), true, false},
        {"raw, a header longer than the datagram", Bytes{0x4f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true, false},
        {"raw, empty", {}, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::Ping::IsEchoReply(c.datagram, c.raw, 0x1234, 1), c.reply) << c.what;
}

}  // namespace

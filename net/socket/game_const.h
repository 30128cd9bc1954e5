#pragma once
// The address of a long connection: a literal IPv4 or IPv6 address (never a name to look up) and
// a port. The default address is the setting "net.defaultIp".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct SocketEndPoint {
    std::string address;  // the literal, as parsed
    bool v6 = false;
    std::uint16_t port = 0;
    bool operator==(const SocketEndPoint&) const = default;
};

class GameConst {
public:
    // IP from "net.defaultIp" (127.0.0.1 when unset), Port 9001.
    GameConst();
    // Builds CurIpEndpoint; throws std::invalid_argument when IP is not a literal address or the
    // port is outside 0..65535.
    void Init();

    std::optional<SocketEndPoint> CurIpEndpoint;
    std::string IP;
    std::int32_t Port = 9001;
};

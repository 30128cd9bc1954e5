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

    // The engine warnings "Address" + IP and "Port" + Port of a connect.
    void LogAddress() const;
    // UpNetInfo of the managers: makes the record when missing, takes a non-empty address and
    // always the port; connects nothing.
    static void Update(std::optional<GameConst>& info, std::string_view ip, std::int32_t port);

    std::optional<SocketEndPoint> CurIpEndpoint;
    std::string IP;
    std::int32_t Port = 9001;
};

#include "net/socket/game_const.h"

#include <arpa/inet.h>

#include <stdexcept>

#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/base/settings.h"

GameConst::GameConst() : IP(engine::Settings::Get("net.defaultIp", "127.0.0.1")) {
    RW_PATCH_CTOR(GameConst);
}

void GameConst::Init() {
    RW_PATCH(GameConst, Init);
    if (Port < 0 || Port > 65535)
        throw std::invalid_argument("port " + std::to_string(Port) + " out of range");
    SocketEndPoint end;
    unsigned char scratch[16];
    if (IP.find('\0') != std::string::npos) {
        throw std::invalid_argument("an address with a NUL character");
    } else if (::inet_pton(AF_INET, IP.c_str(), scratch) == 1) {
        end.v6 = false;
    } else if (::inet_pton(AF_INET6, IP.c_str(), scratch) == 1) {
        end.v6 = true;
    } else {
        throw std::invalid_argument("\"" + IP + "\" is not a literal IP address");
    }
    end.address = IP;
    end.port = static_cast<std::uint16_t>(Port);
    CurIpEndpoint = end;
}

void GameConst::LogAddress() const {
    RW_PATCH(GameConst, LogAddress);
    engine::Debug::LogWarning("Address" + IP);
    engine::Debug::LogWarning("Port" + std::to_string(Port));
}

void GameConst::Update(std::optional<GameConst>& info, std::string_view ip, std::int32_t port) {
    RW_PATCH_STATIC(GameConst, Update, info, ip, port);
    if (!info) info.emplace();
    if (!ip.empty()) info->IP = std::string(ip);
    info->Port = port;
}

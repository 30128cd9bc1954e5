#pragma once
// A long-connection service as the scripts see it: send, the receive function that gets each
// frame's commands in one array, and the connection state. Connecting is each service's own.

#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/base/delegate.h"
#include "net/socket/cmd_data.h"
#include "net/socket/i_socket_manager.h"

using NetReceive = Delegate<void(const std::vector<CmdData>&)>;

class INetService {
public:
    virtual ~INetService() = default;
    virtual void SendMessage(std::int16_t id, std::vector<std::uint8_t> data) = 0;
    virtual NetReceive LuaReceive() = 0;
    virtual void SetLuaReceive(NetReceive receive) = 0;
    // Not supported by any service: throws std::logic_error.
    virtual std::function<void()> Sucess() = 0;
    virtual void SetSucess(std::function<void()> action) = 0;
    virtual eNetworkState State() = 0;
};

#pragma once
// A socket manager as its long-connection service sees it: connect, send whole frames, close,
// and the callbacks through which connection events and received bytes come back.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "net/socket/net_steam.h"

enum class eNetworkState : std::int32_t { Connecting = 1, Connected = 2, Close = 3, Closeing = 4 };

// A connection event callback; it runs on the thread that raised it.
using SocketAction = std::function<void()>;

class ISocketManager {
public:
    virtual ~ISocketManager() = default;
    virtual void Close() = 0;
    virtual void Connent() = 0;
    virtual void ResetConnect() = 0;
    virtual SocketAction OnConnect_Sucess() = 0;
    virtual void SetOnConnect_Sucess(SocketAction action) = 0;
    virtual SocketAction OnConnect_Outtime() = 0;
    virtual void SetOnConnect_Outtime(SocketAction action) = 0;
    virtual SocketAction OnConnect_Close() = 0;
    virtual void SetOnConnect_Close(SocketAction action) = 0;
    virtual SocketAction OnConnect_Fail() = 0;
    virtual void SetOnConnect_Fail(SocketAction action) = 0;
    virtual SocketAction ReConnect() = 0;
    virtual void SetReConnect(SocketAction action) = 0;
    virtual NetFunction Receive() = 0;
    virtual void SetReceive(NetFunction receive) = 0;
    virtual void Send(std::vector<std::uint8_t> data) = 0;
    virtual void CreateConnet(std::string_view url, std::int32_t port) = 0;
    virtual void UpNetInfo(std::string_view url, std::int32_t port) = 0;
    virtual eNetworkState State() = 0;
    virtual void SetState(eNetworkState state) = 0;
};

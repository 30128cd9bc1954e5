// CmdData, Thread_Const and the four long-connection services as the scripts call them.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "net/socket/cmd_data.h"
#include "net/socket/tcp_long_net_service.h"
#include "net/socket/thread_const.h"
#include "net/socket/udp_long_net_service.h"
#include "script/bindings/script_bindings.h"
#include "script/lua/lua_value.h"
#include "script/lua/script_binder.h"

namespace ScriptBindings {

namespace {

// The scripts' receive function gets its own copy of the commands: the service's batch is gone
// once the call returns, and a script may keep what it was handed.
using ScriptReceive = Delegate<void(std::vector<CmdData>)>;

class ScriptReceiveCall {
public:
    explicit ScriptReceiveCall(ScriptReceive fn) : m_fn(std::move(fn)) {}
    void operator()(const std::vector<CmdData>& commands) const { m_fn(commands); }
    std::string ToString() const { return "lua receive"; }

private:
    ScriptReceive m_fn;
};

template <class S>
void BindService(ScriptBinder& b) {
    // Lambdas over S: the operations are the shared base's, and Lua holds an S.
    b.Class<S>()
        .Static("Inst", &S::Inst)
        .Method("CreatConnet",
                [](S& s, std::string_view url, std::int32_t port) { s.CreatConnet(url, port); })
        .Method("SendMessage", [](S& s, std::int16_t id,
                                  std::vector<std::uint8_t> data) { s.SendMessage(id, std::move(data)); })
        .Method("Close", [](S& s) { s.Close(); })
        .Method("ResetConnent", [](S& s) { s.ResetConnent(); })
        .Method("UpNetInfo", [](S& s, std::string_view ip, std::int32_t port) { s.UpNetInfo(ip, port); })
        .Method("State", [](S& s) { return s.State(); })
        .Method("PendingCount", [](S& s) { return static_cast<std::int64_t>(s.PendingCount()); })
        .Property("isSend", [](S& s) { return s.isSend(); })
        // Reads back as a callable C++ delegate; set from Lua it receives a copy it owns.
        .Property(
            "LuaReceive", [](S& s) { return s.LuaReceive(); },
            [](S& s, ScriptReceive fn) {
                s.SetLuaReceive(fn ? NetReceive::FromCallable(ScriptReceiveCall(std::move(fn)))
                                   : NetReceive());
            });
}

template <class T>
void AtomicStatic(lua::ClassBuilder<Thread_Const>& c, std::string_view name, std::atomic<T>* value) {
    c.StaticProperty(
        name, [value] { return value->load(); }, [value](T v) { value->store(v); });
}

}  // namespace

void BindSocket(ScriptBinder& b) {
    b.Class<CmdData>()
        .Constructor<>()
        .Field("Lenght", &CmdData::Lenght)
        .Field("ID", &CmdData::ID)
        .Field("serial", &CmdData::serial)
        // The payload as a binary string, nil when the command has none.
        .Property(
            "Data", [](CmdData& c) { return c.Data; },
            [](CmdData& c, std::optional<std::vector<std::uint8_t>> data) { c.Data = std::move(data); })
        .Method("Recycle", &CmdData::Recycle);

    auto c = b.Class<Thread_Const>();
    AtomicStatic(c, "Socket_MapSleep", &Thread_Const::Socket_MapSleep);
    AtomicStatic(c, "Socket_ChatSleep", &Thread_Const::Socket_ChatSleep);
    AtomicStatic(c, "Socket_UdpSleep", &Thread_Const::Socket_UdpSleep);
    AtomicStatic(c, "Fog_Sleep", &Thread_Const::Fog_Sleep);
    AtomicStatic(c, "IsChangedUdpReceiveBufferSize", &Thread_Const::IsChangedUdpReceiveBufferSize);
    AtomicStatic(c, "IsChangedTcpReceiveBufferSize", &Thread_Const::IsChangedTcpReceiveBufferSize);
    AtomicStatic(c, "TcpReceiveBufferSize", &Thread_Const::TcpReceiveBufferSize);
    AtomicStatic(c, "UdpReceiveBufferSize", &Thread_Const::UdpReceiveBufferSize);

    BindService<TcpLongNetService>(b);
    BindService<TcpLongChatNetService>(b);
    BindService<TcpLongCrossServerNetService>(b);
    BindService<UdpLongNetService>(b);
    auto cross = b.Class<TcpLongCrossServerNetService>();
    cross.StaticProperty(
        "heartMsgID", [] { return TcpLongCrossServerNetService::heartMsgID.load(); },
        [](std::int32_t v) { TcpLongCrossServerNetService::heartMsgID.store(v); });
    cross.StaticProperty("NetDelay", [] { return TcpLongCrossServerNetService::NetDelay.load(); });
    b.Class<UdpLongNetService>()
        .Method("localTime", &UdpLongNetService::localTime)
        .Property("PauseTimer", &UdpLongNetService::PauseTimer);
}

}  // namespace ScriptBindings

// CmdData, Thread_Const and the four long-connection services as the scripts call them.
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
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

// Bridges two delegate shapes: a service raises its batch as a const reference, while the script's
// delegate takes a vector by value. Nothing here tests for an empty delegate, so the LuaReceive
// setter in BindService wraps only one that is set.
class ScriptReceiveCall {
public:
    explicit ScriptReceiveCall(ScriptReceive fn) : m_fn(std::move(fn)) {}
    // The copy is made at this call, because m_fn's parameter is a vector by value. Changing
    // ScriptReceive to take a reference would hand scripts a list that dies with the batch.
    void operator()(const std::vector<CmdData>& commands) const { m_fn(commands); }
    std::string ToString() const { return "lua receive"; }

private:
    ScriptReceive m_fn;
};

// What Lua sees of a service's CSharpLuaReceive: handle:Add(fn), handle:Remove(fn). The services
// never raise it.
struct ReceiveEvent {
    using Item = Delegate<void(const std::vector<CmdData>&)>;
    // Not owned: it points at the CSharpLuaReceive member inside a service, so a handle a script
    // keeps is only good while that service exists. Add, Remove and Count use it without a null
    // test; the property in BindService fills it in each time.
    MulticastDelegate<void(const std::vector<CmdData>&)>* event = nullptr;
    void Add(Item fn) { event->Add(fn); }
    bool Remove(Item fn) { return event->Remove(fn); }
    std::int64_t Count() const { return static_cast<std::int64_t>(event->Count()); }
};

// Registers the operations the four services have in common, once per service type from
// BindSocket. HandOver is settled at compile time: with S as UdpLongNetService the branch is
// compiled and the method is added, with S as TcpLongChatNetService it is discarded and scripts
// find no such method.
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
        .Property("State", [](S& s) { return s.State(); })
        .Method("PendingCount", [](S& s) { return static_cast<std::int64_t>(s.PendingCount()); })
        .Property("isSend", [](S& s) { return s.isSend(); })
        // Reads back as a callable C++ delegate; set from Lua it receives a copy it owns.
        .Property(
            "LuaReceive", [](S& s) { return s.LuaReceive(); },
            [](S& s, ScriptReceive fn) {
                // Assigning nil arrives as an empty delegate and must become an empty NetReceive.
                // Wrapping it anyway would give a delegate that looks set but has nothing behind
                // it to call.
                s.SetLuaReceive(fn ? NetReceive::FromCallable(ScriptReceiveCall(std::move(fn)))
                                   : NetReceive());
            })
        .Property(
            "OnFinish",
            [](S& s) { return s.OnFinish ? Delegate<void()>::FromCallable(s.OnFinish) : Delegate<void()>(); },
            [](S& s, Delegate<void()> fn) {
                // The same rule as for LuaReceive, here for a std::function: nil clears it.
                // Otherwise the lambda holds its own copy of the delegate, so the script's
                // function stays referenced for as long as OnFinish keeps it. The getter mirrors
                // this and gives back an empty delegate when nothing is set.
                s.OnFinish = fn ? std::function<void()>([fn] { fn(); }) : std::function<void()>();
            })
        .Property("CSharpLuaReceive", [](S& s) { return ReceiveEvent{&s.CSharpLuaReceive}; });
    // The hand-over the scripts may run themselves (the chat service's runs once a frame only).
    if constexpr (!std::is_same_v<S, TcpLongChatNetService>)
        b.Class<S>().Method("HandOver", [](S& s) { s.HandOver(); });
}

// Exposes an atomic setting as a plain value, with T deduced from the atomic. Each read is one
// load and each write one store, so a script line that reads, adds and writes back is two separate
// steps, and a store from another thread in between is lost.
template <class T>
void AtomicStatic(lua::ClassBuilder<Thread_Const>& c, std::string_view name, std::atomic<T>* value) {
    // The lambdas capture the pointer itself, not the parameter, so the atomic has to outlive the
    // binding. The static members of Thread_Const passed below do.
    c.StaticProperty(
        name, [value] { return value->load(); }, [value](T v) { value->store(v); });
}

}  // namespace

// Registers the helper and value types first, then the services whose properties hand them out.
// Misspelt names such as CreatConnet, Lenght and Closeing are the names scripts call, so
// correcting one here would break them.
void BindSocket(ScriptBinder& b) {
    b.Class<ReceiveEvent>()
        .Method("Add", &ReceiveEvent::Add)
        .Method("Remove", &ReceiveEvent::Remove)
        .Property("Count", &ReceiveEvent::Count);
    b.Class<CmdData>()
        .Constructor<>()
        .Field("Lenght", &CmdData::Lenght)
        .Field("ID", &CmdData::ID)
        .Field("serial", &CmdData::serial)
        // The payload as a binary string, nil when the command has none.
        .Property(
            "Data", [](CmdData& c) { return c.Data; },
            [](CmdData& c, std::optional<std::vector<std::uint8_t>> data) { c.Data = std::move(data); })
        // The scripts' own characters (UTF-16 code units), a list of integers or nil.
        .Property(
            "OriginalData",
            [](CmdData& c) {
                // Widens each unit into a new list, so changing that list in a script leaves the
                // command as it was until the list is assigned back. An empty list and nil stay
                // distinct: nil means the command holds no characters at all.
                return c.OriginalData ? std::optional<std::vector<std::int32_t>>(std::vector<std::int32_t>(
                                            c.OriginalData->begin(), c.OriginalData->end()))
                                      : std::nullopt;
            },
            [](CmdData& c, std::optional<std::vector<std::int32_t>> units) {
                if (!units) {
                    c.OriginalData.reset();
                    return;
                }
                // The units are gathered in a local vector and stored only at the end, so a list
                // that fails the range test leaves the command's former OriginalData in place.
                std::vector<char16_t> chars;
                chars.reserve(units->size());
                for (const std::int32_t u : *units) {
                    // The test must come before the cast, which would wrap silently: 65536 would
                    // turn into 0 and -1 into 65535. Both ends of the range, 0 and 65535, are
                    // accepted.
                    if (u < 0 || u > 0xFFFF)
                        throw std::out_of_range("OriginalData holds UTF-16 code units (0..65535)");
                    chars.push_back(static_cast<char16_t>(u));
                }
                c.OriginalData = std::move(chars);
            })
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
    // Reopens the class BindService has just filled, to add what only this service has. The
    // atomics are spelled out because AtomicStatic accepts only the Thread_Const builder.
    auto cross = b.Class<TcpLongCrossServerNetService>();
    cross.StaticProperty(
        "heartMsgID", [] { return TcpLongCrossServerNetService::heartMsgID.load(); },
        [](std::int32_t v) { TcpLongCrossServerNetService::heartMsgID.store(v); });
    cross.StaticProperty(
        "NetDelay", [] { return TcpLongCrossServerNetService::NetDelay.load(); },
        [](std::int64_t v) { TcpLongCrossServerNetService::NetDelay.store(v); });
    cross.StaticProperty(
        "heartTickCount", [] { return TcpLongCrossServerNetService::heartTickCount.load(); },
        [](std::int64_t v) { TcpLongCrossServerNetService::heartTickCount.store(v); });
    // Additions for the UDP service alone. PauseTimer has no setter, so scripts can read it but
    // not assign it.
    b.Class<UdpLongNetService>()
        .Method("localTime", &UdpLongNetService::localTime)
        .Method("OnApplicationPause", &UdpLongNetService::OnApplicationPause)
        .Property("PauseTimer", &UdpLongNetService::PauseTimer);
    b.Enum<eNetworkState>({{"Connecting", eNetworkState::Connecting},
                           {"Connected", eNetworkState::Connected},
                           {"Close", eNetworkState::Close},
                           {"Closeing", eNetworkState::Closeing}});
}

}  // namespace ScriptBindings

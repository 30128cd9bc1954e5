/*
 * Carries commands between the scripts and a socket manager, with branches chosen by the constants
 * in Derived::twin. Outgoing, SendMessage frames a command and gives the bytes to the manager that
 * CreatConnet stored, so CreatConnet has to come first. Incoming, the callbacks set there put
 * decoded frames and connection events into the shared NetInbox, and Update calls HandOver, which
 * passes the list to the function given to SetLuaReceive. The inbox lock covers the list, the UDP
 * serial and the UDP clock; isSend and PauseTimer are atomics.
 */
#include "net/socket/long_net_service.h"

#include <chrono>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "foundation/base/date_time_text.h"
#include "foundation/patch/patch_hook.h"
#include "net/socket/map_battle_logger.h"
#include "net/socket/net_script_link.h"
#include "net/socket/tcp_long_net_service.h"
#include "net/socket/udp_long_net_service.h"
#include "platform/base/debug_log.h"
#include "platform/base/exception_message.h"
#include "util/log_value.h"
#include "util/p.h"

// The hook of an operation belongs to the service, not to the template.
#define RW_TWIN_PATCH(Op, ...) \
    RW_PATCH_SITE_(Derived, Op, 0, Derived, static_cast<Derived*>(this) __VA_OPT__(, ) __VA_ARGS__)

namespace {

// Steady clock, so a change of the system time cannot distort a round trip.
std::int64_t TickCountMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Local wall time in milliseconds, moved back eight hours. At UTC+8 the two shifts cancel (28800 *
// 1000 - 28800000 = 0) and the result equals Unix time; at UTC+0 it is 28800000 lower.
std::int64_t WallLocalTime() {
    const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    constexpr std::int64_t eightHours = 8LL * 3600 * 1000;
    return now + Rw::LocalUtcOffsetSeconds(now / 1000) * 1000 - eightHours;
}

std::string UdpFrameLine(std::int32_t serial, std::int64_t size, std::size_t left) {
    const LogValue args[] = {serial, size, left};
    return FormatComposite("接收到UDP帧数据：udpSerial:{0} size:{1} 剩余：{2}", args);
}

std::string UdpCountLine(std::size_t count, std::int64_t size) {
    const LogValue args[] = {count, size};
    return FormatComposite("udp接收到帧数据条数：{0}   size:{1}", args);
}

}  // namespace

void NetInbox::Append(std::int16_t id, bool emptyData) {
    CmdData cmd;
    cmd.ID = id;
    if (emptyData) cmd.Data.emplace();
    std::lock_guard lock(lockList);
    list.push_back(std::move(cmd));
}

// If either reference is empty, a new object and component are made and both are stored again. The
// statics exist once per instantiation, so the services do not share them.
template <class Derived, class Manager>
Derived* LongNetService<Derived, Manager>::Inst() {
    RW_PATCH_STATIC(Derived, Inst);
    if (!ServiceObj || !m_Inst) {
        engine::GameObject* go = engine::GameObject::Create(Derived::twin.objectName);
        engine::Object::DontDestroyOnLoad(go);
        m_Inst = go->AddComponent<Derived>();
        ServiceObj = go;
    }
    return m_Inst.Get();
}

template <class Derived, class Manager>
void LongNetService<Derived, Manager>::CreatConnet(std::string_view url, std::int32_t port) {
    RW_TWIN_PATCH(CreatConnet, url, port);
    if (!ServiceObj) ServiceObj = GetGameObject();
    Manager& manager = Manager::Inst();
    clientSocketManager = &manager;
    // The callbacks hold the inbox, never the component: they may fire after it is gone.
    std::shared_ptr<NetInbox> inbox = m_inbox;
    constexpr bool empty = Derived::twin.emptyEventData;
    manager.SetReceive(
        [inbox, &manager](std::vector<std::uint8_t>& buffer) { BufferReceive(*inbox, manager, buffer); });
    // The event is appended before isSend is raised. A stream service decodes nothing while isSend
    // is false, so 20000 stands in the list ahead of the frames held back until then.
    manager.SetOnConnect_Sucess([inbox] {
        inbox->Append(kNetConnected, empty);
        inbox->isSend = true;
    });
    manager.SetOnConnect_Fail([inbox] {
        inbox->Append(kNetConnectFailed, empty);
        inbox->isSend = false;
    });
    manager.SetOnConnect_Outtime([inbox] {
        inbox->Append(kNetTimedOut, empty);
        inbox->isSend = false;
    });
    manager.SetOnConnect_Close([inbox] {
        inbox->Append(kNetClosed, empty);
        inbox->isSend = false;
    });
    // Connecting comes last, so an event raised during the call already finds these callbacks in
    // place.
    manager.CreateConnet(url, port);
}

// Static, so it needs no component. DecodeAll removes the decoded bytes from buffer and leaves an
// incomplete frame there. Datagrams may be dropped by pause time; a stream waits for isSend and
// ends its connection on a decoding error.
template <class Derived, class Manager>
void LongNetService<Derived, Manager>::BufferReceive(NetInbox& inbox, ISocketManager& manager,
                                                     std::vector<std::uint8_t>& buffer) {
    if constexpr (Derived::twin.udp) {
        std::optional<std::vector<CmdData>> cmds = inbox.netSteam.DecodeAll(buffer);
        if (!cmds) return;  // the datagram is dropped whole
        // Held to the end of the branch, because it guards the serial, the clock and the list. The
        // logger takes its own locks inside this one, so logger code must not ask for lockList.
        std::lock_guard lock(inbox.lockList);
        if (MapBattleLogger::IsOpen()) {
            if (auto logger = MapBattleLogger::battleLogger()) {
                std::int64_t size = 0;
                for (CmdData& cmd : *cmds) {
                    // Only id 1 is numbered, and only while the log is open. From serial 1, two
                    // such commands of 10 and 20 bytes in one datagram log serial 1 with size 10,
                    // then serial 2 with size 30.
                    if (cmd.ID != 1) continue;
                    cmd.serial = inbox.udpSerial;
                    size += cmd.Data ? static_cast<std::int64_t>(cmd.Data->size()) : 0;
                    logger->AddLog(UdpFrameLine(inbox.udpSerial, size, buffer.size()));
                    ++inbox.udpSerial;
                }
            }
        }
        // Checked after numbering, so serials used by a discarded datagram are not given out
        // again. With a pause at 5000 and a limit of K ms, a datagram at 5000 + K - 1 is queued
        // and one at 5000 + K is dropped.
        const std::int64_t paused = inbox.PauseTimer;
        const std::int64_t now = inbox.clock ? inbox.clock() : WallLocalTime();
        if (paused != -1 && now - paused >= UdpLongNetService::PauseKeepMilliseconds) return;
        for (CmdData& cmd : *cmds)
            inbox.list.push_back(std::move(cmd));
    } else {
        if (!inbox.isSend) return;  // before the connected event the bytes wait in the buffer
        std::optional<std::vector<CmdData>> cmds = inbox.netSteam.DecodeAll(buffer);
        // lockList is not held here: the close callback takes it to append its event, so a Close
        // that raises the event on this thread would otherwise deadlock.
        if (!cmds) {
            // A malformed frame can never be passed: the stream is lost, so is the connection.
            manager.Close();
            return;
        }
        if (cmds->empty()) return;
        std::lock_guard lock(inbox.lockList);
        if constexpr (Derived::twin.heartbeat) {
            const std::int32_t heart = TcpLongCrossServerNetService::heartMsgID;
            // The first reply in the batch counts, measured from the latest heartbeat sent:
            // stamped at 1000 and received at 1080, NetDelay becomes 80.
            for (const CmdData& cmd : *cmds) {
                if (cmd.ID != heart) continue;
                TcpLongCrossServerNetService::NetDelay =
                    TickCountMilliseconds() - TcpLongCrossServerNetService::heartTickCount;
                break;
            }
        }
        for (CmdData& cmd : *cmds)
            inbox.list.push_back(std::move(cmd));
    }
}

template <class Derived, class Manager>
void LongNetService<Derived, Manager>::SendMessage(std::int16_t id, std::vector<std::uint8_t> data) {
    RW_TWIN_PATCH(SendMessage, id, data);
    if constexpr (Derived::twin.heartbeat) {
        if (id == TcpLongCrossServerNetService::heartMsgID)
            TcpLongCrossServerNetService::heartTickCount = TickCountMilliseconds();
    }
    if (id < Derived::twin.minId) {
        P::LogErrorFormat("协议错误，cmdId{0}", id);
        return;
    }
    if (!clientSocketManager) {
        P::LogError(std::string(Derived::twin.objectName) + ": SendMessage before CreatConnet, dropped");
        return;
    }
    std::vector<std::uint8_t> frame;
    // EnCode throws when the payload does not fit a frame. cmdData is reused by later sends, so
    // both paths recycle it.
    try {
        cmdData.ID = id;
        cmdData.Data = std::move(data);
        frame = m_inbox->netSteam.EnCode(cmdData);
        cmdData.Recycle();
    } catch (const std::exception& error) {
        cmdData.Recycle();
        P::LogError(std::string("协议错误，") + error.what());
        return;
    }
    clientSocketManager->Send(std::move(frame));
}

template <class Derived, class Manager>
void LongNetService<Derived, Manager>::Close() {
    RW_TWIN_PATCH(Close);
    if (clientSocketManager) clientSocketManager->Close();
}

template <class Derived, class Manager>
void LongNetService<Derived, Manager>::ResetConnent() {
    RW_TWIN_PATCH(ResetConnent);
    if (!clientSocketManager) {
        P::LogError(std::string(Derived::twin.objectName) + ": ResetConnent before CreatConnet");
        return;
    }
    clientSocketManager->ResetConnect();
}

template <class Derived, class Manager>
void LongNetService<Derived, Manager>::UpNetInfo(std::string_view ip, std::int32_t port) {
    RW_TWIN_PATCH(UpNetInfo, ip, port);
    if (!clientSocketManager) {
        P::LogError(std::string(Derived::twin.objectName) + ": UpNetInfo before CreatConnet");
        return;
    }
    clientSocketManager->UpNetInfo(ip, port);
}

template <class Derived, class Manager>
NetReceive LongNetService<Derived, Manager>::LuaReceive() {
    RW_TWIN_PATCH(LuaReceive);
    return m_LuaReceive;
}

template <class Derived, class Manager>
void LongNetService<Derived, Manager>::SetLuaReceive(NetReceive receive) {
    RW_TWIN_PATCH(SetLuaReceive, receive);
    m_LuaReceive = std::move(receive);
}

// Sucess and SetSucess throw instead of keeping an action; a successful connection reaches the
// scripts as command 20000.
template <class Derived, class Manager>
std::function<void()> LongNetService<Derived, Manager>::Sucess() {
    RW_TWIN_PATCH(Sucess);
    throw std::logic_error("Sucess is not implemented by the network services");
}

template <class Derived, class Manager>
void LongNetService<Derived, Manager>::SetSucess(std::function<void()> action) {
    RW_TWIN_PATCH(SetSucess, action);
    throw std::logic_error("Sucess is not implemented by the network services");
}

template <class Derived, class Manager>
eNetworkState LongNetService<Derived, Manager>::State() {
    RW_TWIN_PATCH(State);
    return clientSocketManager ? clientSocketManager->State() : eNetworkState::Close;
}

template <class Derived, class Manager>
std::size_t LongNetService<Derived, Manager>::PendingCount() {
    std::lock_guard lock(m_inbox->lockList);
    return m_inbox->list.size();
}

template <class Derived, class Manager>
void LongNetService<Derived, Manager>::Update() {
    RW_TWIN_PATCH(Update);
    HandOver();
}

template <class Derived, class Manager>
void LongNetService<Derived, Manager>::HandOver() {
    RW_TWIN_PATCH(HandOver);
    std::vector<CmdData> batch;
    {
        // Released before the scripts run; a script calling PendingCount() would otherwise wait on
        // a lock its own thread holds.
        std::lock_guard lock(m_inbox->lockList);
        // Without a receive function the commands wait, all in one array for the first one set.
        if (m_inbox->list.empty() || !m_LuaReceive) return;
        // The swap leaves the list with batch's empty storage, so room for 100 commands is
        // reserved again before the next append.
        batch.swap(m_inbox->list);
        m_inbox->list.reserve(100);
    }
    // The scripts run without the lock: the receive thread keeps appending meanwhile.
    if constexpr (Derived::twin.mapBattleLog || Derived::twin.udp) {
        if (MapBattleLogger::IsOpen()) {
            try {
                if (auto logger = MapBattleLogger::battleLogger()) {
                    const std::vector<std::string> lines = NetScriptLinks::Link().LuaLogReceive(batch);
                    if constexpr (Derived::twin.udp) {
                        // Counts id 1 payloads only: two of 10 and 20 bytes with two lines from
                        // the scripts report 2 and 30. Without lines or payload bytes nothing is
                        // reported.
                        std::int64_t size = 0;
                        for (const CmdData& cmd : batch)
                            if (cmd.ID == 1 && cmd.Data) size += static_cast<std::int64_t>(cmd.Data->size());
                        if (!lines.empty() && size >= 1)
                            engine::Debug::LogError(UdpCountLine(lines.size(), size));
                    }
                    for (const std::string& line : lines)
                        logger->AddLog(line);
                }
            } catch (...) {
                // A failing log must not keep the commands from the game.
                P::LogError("Lua层接收失败,err:" + engine::ExceptionMessage(std::current_exception()));
            }
        }
    }
    try {
        // Called through a copy, so a script may replace the function with SetLuaReceive during
        // the call without destroying the running one.
        const NetReceive receive = m_LuaReceive;
        receive(batch);
    } catch (...) {
        // Delivered once: the commands are not handed over again.
        P::LogError("Lua层接收失败,err:" + engine::ExceptionMessage(std::current_exception()));
    }
}

void UdpLongNetService::OnApplicationPause(bool pause) {
    RW_PATCH(UdpLongNetService, OnApplicationPause, pause);
    m_inbox->PauseTimer = pause ? localTime() : -1;
}

// The clock runs while lockList is held, here and in BufferReceive, so it must not call
// udpSerial() or anything else that takes that lock.
std::int64_t UdpLongNetService::localTime() {
    RW_PATCH(UdpLongNetService, localTime);
    std::lock_guard lock(m_inbox->lockList);
    return m_inbox->clock ? m_inbox->clock() : WallLocalTime();
}

std::int32_t UdpLongNetService::udpSerial() {
    RW_PATCH(UdpLongNetService, udpSerial);
    std::lock_guard lock(m_inbox->lockList);
    return m_inbox->udpSerial;
}

void UdpLongNetService::SetLocalClock(std::function<std::int64_t()> clock) {
    RW_PATCH(UdpLongNetService, SetLocalClock, clock);
    std::lock_guard lock(m_inbox->lockList);
    m_inbox->clock = std::move(clock);
}

// The template bodies live in this source file, so other code can link against these four pairs; a
// further service needs its own line here.
template class LongNetService<TcpLongNetService, ClientSocketManager>;
template class LongNetService<TcpLongChatNetService, ClientSocketChatManager>;
template class LongNetService<TcpLongCrossServerNetService, ClientSocketCrossServerManager>;
template class LongNetService<UdpLongNetService, ClientSocketUdpManager>;

#pragma once
// What the four long-connection services share: each is a component on its own kept-alive scene
// object, frames the scripts' commands for its socket manager, and collects what arrives (frames
// cut on the receive thread, connection events 20000 connected, 20001 connect failed, 20002
// closed, 20003 timed out) in one list under its lock. Each frame the main thread takes the list
// and hands it to the scripts' receive function in one array, each command once.
//
// Threads: the receive callbacks run on the socket manager's threads and only append under the
// lock; everything that reaches the scripts runs on the main thread without holding it.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "foundation/base/delegate.h"
#include "net/socket/i_net_service.h"
#include "net/socket/net_game_steam.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "util/abs_com_mono.h"

inline constexpr std::int16_t kNetConnected = 20000;
inline constexpr std::int16_t kNetConnectFailed = 20001;
inline constexpr std::int16_t kNetClosed = 20002;
inline constexpr std::int16_t kNetTimedOut = 20003;

// What sets a service apart.
struct LongNetTraits {
    const char* objectName;
    std::int16_t minId;   // the smallest id SendMessage accepts
    bool emptyEventData;  // events carry an empty payload, not none
    bool mapBattleLog;    // the game server's log step in the hand-over
    bool heartbeat;       // the cross-server round trip of heartMsgID
    bool udp;             // datagrams: decoded whatever isSend says, numbered, kept while paused
};

// The received side of a service, shared with its socket manager's callbacks, which may outlive
// the component.
struct NetInbox {
    NetGameSteam netSteam;  // decoding on the receive thread, encoding on the main thread
    std::mutex lockList;
    std::vector<CmdData> list;  // not yet handed over
    std::atomic<bool> isSend{false};
    std::atomic<std::int64_t> PauseTimer{-1};  // UDP: localTime when paused, -1 otherwise
    std::int32_t udpSerial = 1;                // UDP, under lockList
    std::function<std::int64_t()> clock;       // UDP localTime, under lockList

    NetInbox() { list.reserve(100); }
    void Append(std::int16_t id, bool emptyData);
};

template <class Derived, class Manager>
class LongNetService : public AbsComMono, public INetService {
public:
    // The service: made on first use on a new kept-alive scene object named after it.
    static Derived* Inst();

    // Sets this service's callbacks on its socket manager (replacing earlier ones) and connects.
    void CreatConnet(std::string_view url, std::int32_t port);
    // Frames and sends one command; an id below the service's range is logged and dropped.
    void SendMessage(std::int16_t id, std::vector<std::uint8_t> data) override;
    void Close();
    // Reconnects to the last address.
    void ResetConnent();
    void UpNetInfo(std::string_view ip, std::int32_t port);
    NetReceive LuaReceive() override;
    void SetLuaReceive(NetReceive receive) override;
    std::function<void()> Sucess() override;
    void SetSucess(std::function<void()> action) override;
    // The socket manager's, Close before the first CreatConnet.
    eNetworkState State() override;
    // Hands the commands received since the last call to the receive function (main thread).
    void HandOver();
    void Update() override;

    // Commands waiting for the next hand-over.
    std::size_t PendingCount();
    bool isSend() const { return m_inbox->isSend.load(); }

    static inline engine::Ref<engine::GameObject> ServiceObj;  // the service's scene object
    static inline engine::Ref<Derived> m_Inst;
    ISocketManager* clientSocketManager = nullptr;  // none until the first CreatConnet
    std::function<void()> OnFinish;                 // kept for the scripts; never called
    // Kept for the scripts; never raised.
    MulticastDelegate<void(const std::vector<CmdData>&)> CSharpLuaReceive;
    CmdData cmdData;  // reused for every outgoing command

    // The socket manager's receive function (receive thread): cut the frames, append them.
    static void BufferReceive(NetInbox& inbox, ISocketManager& manager, std::vector<std::uint8_t>& buffer);
    NetInbox& Inbox() { return *m_inbox; }

protected:
    LongNetService() = default;
    std::shared_ptr<NetInbox> m_inbox = std::make_shared<NetInbox>();
    NetReceive m_LuaReceive;
};

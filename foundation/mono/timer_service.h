#pragma once
// The client's estimate of the server clock (ms) and its count-down texts; the per-frame driver of
// the world-map effects, the scripts' update tables ("LuaUpdate", "LuaLateUpdate",
// "LuaFixedUpdate") and the socket heartbeats; the application's focus notices; the scripts' login
// flags. A component on its own scene object "TimerService" that survives scene loads.
//
// The clocks are 64-bit milliseconds from the engine's double real time: no precision is lost
// after hours of play.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <tsl/ordered_map.h>

#include "foundation/base/date_time_text.h"
#include "foundation/base/delegate.h"
#include "foundation/mono/timer_service_links.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"

class TimerService : public engine::MonoBehaviour {
public:
    using Hearts = tsl::ordered_map<eSocketType, std::shared_ptr<ISocketHeartbeat>>;
    using Action = Delegate<void()>;
    using UpdateAction = Delegate<void(float)>;

    static constexpr std::int32_t maxMinute = 60;
    static constexpr std::int32_t maxHour = 3600;
    static constexpr std::int32_t maxDay = 86400;
    static constexpr std::string_view dd = "{dd}";
    static constexpr std::string_view hh = "{hh}";
    static constexpr std::string_view mm = "{mm}";
    static constexpr std::string_view ss = "{ss}";

    // One heartbeat per long connection kind, made by the registered factory.
    TimerService();

    // The service; made (on a new "TimerService" object, after destroying every other one) when
    // absent or destroyed.
    static TimerService* Inst();

    // The estimated server time in ms: the last accepted one plus the real time since.
    std::int64_t serverTime() const;
    // Takes a server time (ms) when it is 3000 ms or more ahead of the estimate, 1000 ms or more
    // behind it (while IsCheckDiff), the first one, or when three hours passed since the last.
    void SetServerTime(std::int64_t timer_);
    // The device's current time, ms since 1970-01-01 measured with its whole-hour UTC offset.
    std::int64_t localTime();
    // The ms stamp of a time of day on the date serverTime falls on in the device's zone.
    std::int64_t GetHourTimeStamp(std::int32_t hour, std::int32_t minute, std::int32_t second);
    // The ms stamp of a local date and time.
    std::int64_t GetYearTimeStamp(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                                  std::int32_t minute, std::int32_t second);
    // The device's local date-time of the Unix epoch plus `milliseconds`.
    static Rw::LocalDateTime GetDateTime(std::int64_t milliseconds);
    // GetDateTime(_time) in `_format`, "yyyy-MM-dd HH:mm:ss" when it is empty.
    static std::string ConvertTimeToDateTimeString(std::int64_t _time, std::string_view _format);
    // Count-down text: "{dd}" whole days, "{hh}" "{mm}" "{ss}" the hours within the day, the
    // minutes and the seconds with two digits.
    static std::string toTimeString(std::int64_t time_, std::string_view format_);
    // Count-down text of at most showCount_ units, leading zero units dropped.
    static std::string toTimeSimplifyString(std::int64_t time_, std::string_view format_,
                                            std::int32_t showCount_);

    // Starts the heartbeat of a connection kind with its callback.
    void AddListenerServerTimer(eSocketType type, const ServerTimerAction& action);
    // A heartbeat answer arrived on that connection.
    void UpdateTick(eSocketType type);
    // That connection dropped.
    void Disconnection(eSocketType type);

    void RegisterPause(const Action& activeCallback, const Action& deactiveCallback);
    void UnregisterPause(const Action& activeCallback, const Action& deactiveCallback);
    // Kept in updateAction; nothing runs that chain.
    void RegistUpdateAction(const UpdateAction& action);

    bool ChatLoginSuccess() const;
    void SetChatLoginSuccess(bool value);
    bool CrossServerLoginSuccess() const;
    void SetCrossServerLoginSuccess(bool value);
    bool WorldMapLoginSuccess() const;
    void SetWorldMapLoginSuccess(bool value);
    bool IsOpenWorldMap_TestAI() const;
    void SetIsOpenWorldMap_TestAI(bool value);

    // Engine notices.
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnApplicationFocus(bool hasFocus) override;
    // Leaves voice chat; an error from it is swallowed.
    void OnApplicationQuit() override;

    // The layers above hand in their parts at start-up; null puts back the do-nothing stand-in.
    static void SetLuaUpdateBinder(std::shared_ptr<ILuaUpdateBinder> binder);
    static void SetHeartbeatFactory(std::shared_ptr<ISocketHeartbeatFactory> factory);
    static void SetMapEffectUpdater(std::shared_ptr<IMapEffectUpdater> updater);
    static void SetVoiceChatRoom(std::shared_ptr<IVoiceChatRoom> room);

    static inline engine::Ref<TimerService> instance;
    Hearts hearts;
    std::string DebugIpPort;
    static inline std::int64_t MaxCheckInterval = 3000;
    static inline std::int64_t MinCheckInterval = -1000;
    static inline bool IsCheckDiff = true;

    RW_PATCH_BASE(TimerService, engine::MonoBehaviour, Update, void());
    RW_PATCH_BASE(TimerService, engine::MonoBehaviour, LateUpdate, void());
    RW_PATCH_BASE(TimerService, engine::MonoBehaviour, FixedUpdate, void());
    RW_PATCH_BASE(TimerService, engine::MonoBehaviour, OnApplicationFocus, void(bool));
    RW_PATCH_BASE(TimerService, engine::MonoBehaviour, OnApplicationQuit, void());

private:
    // Real time since start-up in ms, from the engine's double clock.
    static std::int64_t MillisecondsSinceStartup();
    std::vector<std::shared_ptr<ISocketHeartbeat>> Heartbeats() const;
    // Binds the absent script tables.
    void LookupTables();
    // The whole-hour UTC offset, read once.
    std::int32_t RealHour();

    bool IsStopTick = false;
    std::int64_t realtime = 0;      // real ms at the last accepted server time
    std::int64_t _networktime = 0;  // the last accepted server time
    bool m_hasServerTime = false;   // one was accepted (realtime may be 0 even then)
    std::int32_t realHour = std::numeric_limits<std::int32_t>::max();
    bool m_chatLoginSuccess = false;
    bool m_crossServerLoginSuccess = false;
    bool m_worldMapLoginSuccess = false;
    bool m_isOpenWorldMapTestAI = false;
    std::unique_ptr<ILuaUpdate> luaUpdateMgr;
    std::unique_ptr<ILuaLateUpdate> luaLateUpdateMgr;
    std::unique_ptr<ILuaFixedUpdate> luaFixedUpdateMgr;
    MulticastDelegate<void()> _ApplicationEnableActions;
    MulticastDelegate<void()> _ApplicationDisableActions;
    MulticastDelegate<void(float)> updateAction;
};

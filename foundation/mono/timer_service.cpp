#include "foundation/mono/timer_service.h"

#include <array>
#include <cstddef>
#include <exception>
#include <typeinfo>

#include "foundation/mono/scene_query.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace {

// Stand-ins until the layers above hand in theirs. The heartbeat's calls do nothing (the frame
// passes over heartbeats of this class).
class NullHeartbeat final : public ISocketHeartbeat {
public:
    void AddListenerServerTimer(const ServerTimerAction&) override {}
    void CheckTickTimer() override {}
    void ResetTickTimer() override {}
    void UpdateTick() override {}
    void Disconnection() override {}
};

// Returns a real object rather than null, so the constructor can fill both map slots without a
// factory installed.
class NullHeartbeatFactory final : public ISocketHeartbeatFactory {
public:
    std::shared_ptr<ISocketHeartbeat> Create(eSocketType) override {
        return std::make_shared<NullHeartbeat>();
    }
};

// Null results leave the service's table slots empty, so the lookup is repeated on later frames
// and succeeds once a real binder is in place.
class NullLuaUpdateBinder final : public ILuaUpdateBinder {
public:
    std::unique_ptr<ILuaUpdate> BindLuaUpdate(std::string_view) override { return nullptr; }
    std::unique_ptr<ILuaLateUpdate> BindLuaLateUpdate(std::string_view) override { return nullptr; }
    std::unique_ptr<ILuaFixedUpdate> BindLuaFixedUpdate(std::string_view) override { return nullptr; }
};

class NullMapEffectUpdater final : public IMapEffectUpdater {
public:
    void Update() override {}
};

class NullVoiceChatRoom final : public IVoiceChatRoom {
public:
    void OnVoiceQuit() override {}
};

struct Links {
    std::shared_ptr<ILuaUpdateBinder> binder = std::make_shared<NullLuaUpdateBinder>();
    std::shared_ptr<ISocketHeartbeatFactory> heartbeats = std::make_shared<NullHeartbeatFactory>();
    std::shared_ptr<IMapEffectUpdater> mapEffects = std::make_shared<NullMapEffectUpdater>();
    std::shared_ptr<IVoiceChatRoom> voiceChat = std::make_shared<NullVoiceChatRoom>();
};

// Built on first use, so a setter may run before any service exists.
Links& links() {
    static Links l;
    return l;
}

// One step of a frame pass that must not keep the later steps from running.
template <class F>
void Guarded(F&& step) {
    try {
        step();
    } catch (...) {
        engine::Debug::LogException(std::current_exception());
    }
}

// Calls `beat` with each heartbeat of a snapshot of `hearts` (a heartbeat's callback may reach the
// scripts, which may replace the map): on the stack for the few a client has, so a frame allocates
// nothing.
template <class Hearts, class F>
void EachHeartbeat(const Hearts& hearts, F&& beat) {
    // The branch goes by map size, null entries included, so the array cannot overflow: count
    // stays at or below hearts.size(), which is at most 4 here. The constructor's two entries take
    // this path.
    constexpr std::size_t kFew = 4;
    if (hearts.size() > kFew) {
        std::vector<std::shared_ptr<ISocketHeartbeat>> list;
        list.reserve(hearts.size());
        for (const auto& entry : hearts)
            if (entry.second) list.push_back(entry.second);
        for (const auto& heart : list)
            beat(heart);
        return;
    }
    std::array<std::shared_ptr<ISocketHeartbeat>, kFew> few;
    std::size_t count = 0;
    // The copied shared pointers keep a heartbeat alive even if an earlier beat drops it from the
    // map. One added during the pass waits for the next frame.
    for (const auto& entry : hearts)
        if (entry.second) few[count++] = entry.second;
    for (std::size_t i = 0; i < count; ++i)
        beat(few[i]);
}

// Whether every heartbeat of the map is the do-nothing stand-in (no factory was installed when the
// service was made): a check of such heartbeats does nothing, so the frame need not take a snapshot
// to call them. Looked at afresh each frame, so a heartbeat put into the map later is checked at once.
template <class Hearts>
bool OnlyStandIns(const Hearts& hearts) {
    for (const auto& entry : hearts)
        if (const ISocketHeartbeat* heart = entry.second.get();
            heart && typeid(*heart) != typeid(NullHeartbeat))
            return false;
    return true;
}

}  // namespace

// Tables already bound stay bound after a swap, because BindMissing fills null slots only.
void TimerService::SetLuaUpdateBinder(std::shared_ptr<ILuaUpdateBinder> binder) {
    links().binder = binder ? std::move(binder) : std::make_shared<NullLuaUpdateBinder>();
}

// Affects services constructed afterwards; heartbeats already in a map are not replaced.
void TimerService::SetHeartbeatFactory(std::shared_ptr<ISocketHeartbeatFactory> factory) {
    links().heartbeats = factory ? std::move(factory) : std::make_shared<NullHeartbeatFactory>();
}

void TimerService::SetMapEffectUpdater(std::shared_ptr<IMapEffectUpdater> updater) {
    links().mapEffects = updater ? std::move(updater) : std::make_shared<NullMapEffectUpdater>();
}

void TimerService::SetVoiceChatRoom(std::shared_ptr<IVoiceChatRoom> room) {
    links().voiceChat = room ? std::move(room) : std::make_shared<NullVoiceChatRoom>();
}

TimerService::TimerService() {
    RW_PATCH_CTOR(TimerService);
    // The map keeps insertion order, so MapServer is checked before CrossServer each frame.
    hearts.emplace(eSocketType::MapServer, links().heartbeats->Create(eSocketType::MapServer));
    hearts.emplace(eSocketType::CrossServer, links().heartbeats->Create(eSocketType::CrossServer));
}

TimerService* TimerService::Inst() {
    RW_PATCH_STATIC(TimerService, Inst);
    if (!instance) {
        // Leftover services go first, each with its whole scene object, so the new one does not
        // share the frame callbacks with them.
        for (TimerService* other : Rw::FindComponents<TimerService>(true))
            engine::Object::Destroy(other->GetGameObject());
        engine::GameObject* go = engine::GameObject::Create("TimerService");
        instance = go->AddComponent<TimerService>();
        engine::Object::DontDestroyOnLoad(go);
    }
    return instance.Get();
}

std::int64_t TimerService::MillisecondsSinceStartup() {
    // Scales in double before cutting to whole milliseconds: 12.3456 s gives 12345, where casting
    // first would give 12000.
    return static_cast<std::int64_t>(engine::Time::RealtimeSinceStartup() * 1000.0);
}

std::int64_t TimerService::serverTime() const {
    RW_PATCH(TimerService, serverTime);
    // With a report of 50000 accepted at real time 10000, the estimate at real time 12000 is 50000
    // + 12000 - 10000 = 52000. Before any report both stored values are 0, so the result is just
    // the time since start-up.
    return _networktime + MillisecondsSinceStartup() - realtime;
}

void TimerService::SetServerTime(std::int64_t timer_) {
    RW_PATCH(TimerService, SetServerTime, timer_);
    // Logs without rejecting: the value still goes through the test below and may set the clock
    // back.
    if (timer_ < _networktime) engine::Debug::LogError("时间过短");
    const std::int64_t now = MillisecondsSinceStartup();
    const std::int64_t diff = timer_ - serverTime();
    // Small differences are ignored so the estimate does not jitter. With an estimate of 52000,
    // reports of 51500 and 54000 are dropped, while 51000 (diff -1000) and 55000 (diff 3000) are
    // taken. IsCheckDiff switches off the backward case alone. The last test holds from 10800000
    // ms, three hours, after the last accepted report.
    const bool accept = (IsCheckDiff && diff <= MinCheckInterval) || diff >= MaxCheckInterval ||
                        !m_hasServerTime || now - realtime > 10799999;
    if (!accept) return;
    // These two form one reference point and must change together; updating one alone would shift
    // serverTime by the time elapsed between reports.
    realtime = now;
    _networktime = timer_;
    m_hasServerTime = true;
}

void TimerService::AddListenerServerTimer(eSocketType type, const ServerTimerAction& action) {
    RW_PATCH(TimerService, AddListenerServerTimer, type, action);
    auto it = hearts.find(type);
    // A kind without a heartbeat is silently ignored. The callback is handed to the current
    // heartbeat and not kept here, so one put into the map later needs its own call.
    if (it != hearts.end() && it->second) it->second->AddListenerServerTimer(action);
}

void TimerService::UpdateTick(eSocketType type) {
    RW_PATCH(TimerService, UpdateTick, type);
    auto it = hearts.find(type);
    if (it != hearts.end() && it->second) it->second->UpdateTick();
}

void TimerService::Disconnection(eSocketType type) {
    RW_PATCH(TimerService, Disconnection, type);
    // Taken as an answer: the heartbeat counts afresh, so a later silence is still reported.
    auto it = hearts.find(type);
    if (it != hearts.end() && it->second) it->second->UpdateTick();
}

void TimerService::RegisterPause(const Action& activeCallback, const Action& deactiveCallback) {
    RW_PATCH(TimerService, RegisterPause, activeCallback, deactiveCallback);
    // Either callback may be empty to listen for one direction only. Registering does not call
    // anything: the first notice comes with the next focus change.
    if (activeCallback) _ApplicationEnableActions.Add(activeCallback);
    if (deactiveCallback) _ApplicationDisableActions.Add(deactiveCallback);
}

void TimerService::UnregisterPause(const Action& activeCallback, const Action& deactiveCallback) {
    RW_PATCH(TimerService, UnregisterPause, activeCallback, deactiveCallback);
    if (activeCallback) _ApplicationEnableActions.Remove(activeCallback);
    if (deactiveCallback) _ApplicationDisableActions.Remove(deactiveCallback);
}

void TimerService::RegistUpdateAction(const UpdateAction& action) {
    RW_PATCH(TimerService, RegistUpdateAction, action);
    updateAction.Add(action);
}

// This flag and the three after it are plain storage; their setters trigger nothing else.
bool TimerService::ChatLoginSuccess() const {
    RW_PATCH(TimerService, ChatLoginSuccess);
    return m_chatLoginSuccess;
}

void TimerService::SetChatLoginSuccess(bool value) {
    RW_PATCH(TimerService, SetChatLoginSuccess, value);
    m_chatLoginSuccess = value;
}

bool TimerService::CrossServerLoginSuccess() const {
    RW_PATCH(TimerService, CrossServerLoginSuccess);
    return m_crossServerLoginSuccess;
}

void TimerService::SetCrossServerLoginSuccess(bool value) {
    RW_PATCH(TimerService, SetCrossServerLoginSuccess, value);
    m_crossServerLoginSuccess = value;
}

bool TimerService::WorldMapLoginSuccess() const {
    RW_PATCH(TimerService, WorldMapLoginSuccess);
    return m_worldMapLoginSuccess;
}

void TimerService::SetWorldMapLoginSuccess(bool value) {
    RW_PATCH(TimerService, SetWorldMapLoginSuccess, value);
    m_worldMapLoginSuccess = value;
}

bool TimerService::IsOpenWorldMap_TestAI() const {
    RW_PATCH(TimerService, IsOpenWorldMap_TestAI);
    return m_isOpenWorldMapTestAI;
}

void TimerService::SetIsOpenWorldMap_TestAI(bool value) {
    RW_PATCH(TimerService, SetIsOpenWorldMap_TestAI, value);
    m_isOpenWorldMapTestAI = value;
}

// Allocates a list, unlike EachHeartbeat; used on regaining focus rather than every frame.
std::vector<std::shared_ptr<ISocketHeartbeat>> TimerService::Heartbeats() const {
    // A snapshot: a heartbeat's callback may reach the scripts, which may replace the map.
    std::vector<std::shared_ptr<ISocketHeartbeat>> list;
    list.reserve(hearts.size());
    for (const auto& entry : hearts)
        if (entry.second) list.push_back(entry.second);
    return list;
}

void TimerService::LookupTables() {
    // Fills all three slots in one go, whichever frame callback found its own table missing. Slots
    // already bound are left alone, and those whose global does not exist yet stay null for the
    // next try.
    links().binder->BindMissing(
        {luaUpdateMgr, "LuaUpdate", luaLateUpdateMgr, "LuaLateUpdate", luaFixedUpdateMgr, "LuaFixedUpdate"});
}

void TimerService::Update() {
    RW_PATCH(TimerService, Update);
    // Each step is guarded: a failing script update must not stop the heartbeats.
    Guarded([] { links().mapEffects->Update(); });
    Guarded([this] {
        if (luaUpdateMgr) {
            luaUpdateMgr->Update(engine::Time::DeltaTime());
        } else {
            // A table bound here gets its first Update on the next frame.
            LookupTables();
        }
    });
    // Losing focus stops the heartbeat checks alone; the effects and scripts above run whenever
    // the engine calls Update.
    if (IsStopTick || OnlyStandIns(hearts)) return;
    EachHeartbeat(hearts, [](const std::shared_ptr<ISocketHeartbeat>& heart) {
        // Guarded one by one, so an exception from one connection's check does not skip the
        // other's.
        Guarded([&heart] { heart->CheckTickTimer(); });
    });
}

void TimerService::LateUpdate() {
    RW_PATCH(TimerService, LateUpdate);
    if (luaLateUpdateMgr) {
        luaLateUpdateMgr->Update(engine::Time::DeltaTime());
    } else {
        LookupTables();
    }
}

void TimerService::FixedUpdate() {
    RW_PATCH(TimerService, FixedUpdate);
    if (luaFixedUpdateMgr) {
        // Passes the fixed step length, not the frame time the other two tables receive.
        luaFixedUpdateMgr->Update(engine::Time::FixedDeltaTime());
    } else {
        LookupTables();
    }
}

void TimerService::OnApplicationFocus(bool hasFocus) {
    RW_PATCH(TimerService, OnApplicationFocus, hasFocus);
    const bool pause = !hasFocus;
    IsStopTick = pause;
    if (!pause) {
        engine::Debug::LogWarning("游戏切换到前台");
        // Checks were halted while out of focus, so the reset makes the next one ask for a
        // heartbeat at once.
        for (const auto& heart : Heartbeats())
            heart->ResetTickTimer();
    }
    // Scripts hear of the change before the registered callbacks, and a throwing script does not
    // keep those from running. With no table bound the scripts miss this notice.
    if (luaUpdateMgr) Guarded([&] { luaUpdateMgr->OnPause(pause); });
    if (pause) {
        _ApplicationDisableActions.Invoke();
    } else {
        _ApplicationEnableActions.Invoke();
    }
}

void TimerService::OnApplicationQuit() {
    RW_PATCH(TimerService, OnApplicationQuit);
    // Unlike Guarded, this drops the exception without logging it.
    try {
        links().voiceChat->OnVoiceQuit();
    } catch (...) {
        // Leaving voice chat at quit is best effort.
    }
}

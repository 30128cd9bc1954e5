#pragma once
// The network side of one fight room: the server's state changes filed by frame in pooled
// containers, the client's frame index kept a little behind the newest frame received, the
// decision each logic tick whether the room runs and how many frames (catch-up), the heartbeat of
// boss rooms, the room's units from the server's object lists, and attack damage at once or after
// the skill's delay. The received frames, late list and counters are emptied on release (a pooled
// room reused for another fight meets none of the last one's frames), and a delayed hurt dies
// with its room.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/math/vector3.h"
#include "worldmap/battle/frame_state_syncs.h"
#include "worldmap/battle/map_battle_records.h"
#include "worldmap/battle/module_logic.h"

class ScriptBinder;
class MonsterUnitControl;
namespace VexaLib {
class DelayTimeData;
}

class BattleNetWar : public ModuleLogic {
public:
    BattleNetWar();
    ~BattleNetWar() override;

    static inline bool IsNeedQuickenPlay = true;
    // The last frame index a room takes from the server (1.7 years of 50 ms frames): below it no
    // sum or difference of two frame indices leaves the integers.
    static constexpr std::int32_t kLastFrame = 1 << 30;
    // `index` within [0, kLastFrame]; otherwise logs it for the room and returns false.
    bool AcceptFrame(std::int32_t index) const;

    void OnInit(BattleLogic* logic) override;
    void OnRelease() override;

    void SetRoomInfo(const FightRoomInfoResponse& room);
    void ReceiveSyncFrameIndex(const SyncFrameIndex& data);
    void ReceiveStateSync(const StateSync& data);
    // Takes the frame's container out; the caller gives it back to its pool after use.
    FrameStateSyncs* GetFrameStateSync(std::int32_t index);
    // Whether the tick stops (the server's frames are missing too long) and how many frames run.
    bool TryStopSync(bool isOver, bool& isNetworkError, std::int32_t& frameCount);
    // Steps every unit of the room, then the next frame.
    void FrameUpdate(float dt);
    void GameOverNotReceivedSync(std::int32_t endframeIndex);
    void AddNetObjects(const std::vector<AddObjectResponse>& list, bool isCover);
    void RemoveNetObjects(const std::vector<AddObjectResponse>& list);
    void AttackHurt(const AttackResponse& response, std::int32_t attacker);

    std::int32_t MaxMissingFrame() const;
    bool IsMissingSync() const;
    bool IsErrorSync() const;
    // Frames received and waiting, hurts waiting for their skill's delay.
    std::size_t PendingFrameCount() const { return bFrameSyncs.size(); }
    std::size_t PendingHurtCount() const { return m_delayedHurts.size(); }

    static void BindScript(ScriptBinder& b);

    std::int32_t frameIndex = 0;
    std::int32_t frameRecIndex = 0;
    std::vector<std::int32_t> remedyIdxs;  // ascending, no duplicates
    bool IsSync = false;
    bool IsReceiveSync = false;
    engine::Vector3 WarPosition{};
    std::int32_t UnitCount = 0;
    // The room's city boss, whose health changes the attack handler reports (null without one, and
    // once the boss's control went back to its pool).
    Pool::PoolRef<MonsterUnitControl> bossControl;
    bool IsQuickenPlay = false;
    std::int32_t heartFrameIndex = 0;
    std::int32_t frameQuickCount = 1;
    // Catch-up starts and the ticks the room stood still for missing frames (the room's report).
    std::int32_t catchUpCount = 0;
    std::int32_t stopCount = 0;

private:
    FrameStateSyncs* FrameSlot(std::int32_t index, bool& added);
    void OnHurt(const AttackResponse& response, std::int32_t attacker);
    void FireDueHurts();
    void Heartbeat(std::int32_t count);
    void ClearFrames();
    void StopDelayedHurts();

    std::unordered_map<std::int32_t, FrameStateSyncs*> bFrameSyncs;
    struct DelayedHurt {
        std::shared_ptr<VexaLib::DelayTimeData> wait;
        AttackResponse response;
        std::int32_t attacker = 0;
    };
    std::vector<DelayedHurt> m_delayedHurts;
};

class BossNetWar : public BattleNetWar {};
class CityNetWar : public BattleNetWar {};
class MeetNetWar : public BattleNetWar {};
class WildNetWar : public BattleNetWar {};

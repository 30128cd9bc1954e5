#pragma once
// One fight room of a map battle, run in lock step with the server. The room owns its unit
// registry, its network side (frames, catch-up, objects, damage), its render side and its
// lock-step driver; each logic frame it applies that frame's state changes in arrival order. It
// turns the server's end notice into the room's result and ends a few frames later. Rooms are
// pooled per class and reused. Lock-step clocks are double milliseconds (a float clock drifts
// after hours of play).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/pooled_class_object.h"
#include "net/socket/map_battle_logger.h"
#include "platform/math/vector3.h"
#include "worldmap/battle/battle_net_war.h"
#include "worldmap/battle/battle_render_war.h"
#include "worldmap/battle/map_battle_digest.h"
#include "worldmap/battle/map_battle_records.h"
#include "worldmap/battle/module_logic.h"
#include "worldmap/battle/skill_env.h"
#include "worldmap/battle/unit_control_mgr.h"
#include "worldmap/battle/unit_render_mgr.h"

class ScriptBinder;

enum class eBattleState : std::int32_t { Battle = 0, Over = 1 };

class LockStepLogic : public ModuleLogic {
public:
    void OnInit(BattleLogic* logic_) override;
    void OnRelease() override;
    // Runs at most one logic tick when one is due, then always the room's render step.
    void UpdateLogic(float dt);

    double m_fAccumilatedTime = 0.0;  // ms of scaled game time since the room was taken
    double m_fNextGameTime = 0.0;     // ms at which the next logic tick is due
};

class BattleLogic : public Pool::PooledClassObject {
public:
    ~BattleLogic() override;

    static inline bool IsDelayOver = false;

    void OnRelease() override;
    void OnInit() override;
    BattleNetWar& logicNet() const { return *m_net; }
    BattleRenderWar& logicRender() const { return *m_render; }
    virtual std::unique_ptr<BattleNetWar> CreateNetLogic() = 0;
    virtual std::unique_ptr<BattleRenderWar> CreateRenderLogic() = 0;
    virtual bool IsResetBattle() const;
    virtual bool IsCanOver() const;

    std::int64_t fightRoomId() const { return m_fightRoomId; }
    void SetFightRoomId(std::int64_t id) {
        m_fightRoomId = id;
        m_skillEnv->SetBattleIndex(id);
    }
    // The room's queue of skills to show, ticked after the render side.
    SkillEnv& skillEnv() const { return *m_skillEnv; }
    bool IsFocus() const;
    engine::Vector3 WarPosition() const { return m_net->WarPosition; }
    bool IsPlayRender() const;
    engine::Vector3 WarHpPosition() const { return _HpPosition; }
    void SetWarHpPosition(engine::Vector3 pos) { _HpPosition = pos; }

    void InitJoInRoom(const FightRoomInfoResponse& room, eFightType fightType);
    void UpdateRoom(const FightRoomInfoResponse& room);
    void ShowGround();
    void NotifyShowGround();
    // One logic tick.
    void FrameUpdate();
    bool ExecuteFrame(std::int32_t frameIndex);
    // The render step (from the lock-step driver) and the late step (from the controller).
    void RenderUpdate(float dt);
    void LateUpdate(float dt);
    void OnBattleOver(const FightingEndResponse& room);
    void OnDestroyBattle(bool isOver);
    void PlayerOverEffect();
    void OnDisconnection();
    void BattleLog(std::int32_t type, std::int32_t atkId, std::int32_t defId, std::int32_t arg1,
                   std::int32_t arg2, const std::string& arg_str, std::int32_t arg3, std::int32_t arg4);

    static void BindScript(ScriptBinder& b);

    float frameTimes = 1.0f;
    float renderTimes = 1.0f;
    std::int32_t winTeamId = 0;
    std::int32_t winRoleId = 0;
    std::int32_t slotId = 0;
    bool isDisconnection = false;
    bool isLeave = false;
    // The room's units: the plain registry, or for the classes of MBattleData::SortCullWars the
    // branch registry (IsOpenBranchControl) or the sorting one; chosen when the room is taken.
    UnitControlMgr& ControlMgr() const { return *m_controlMgr; }
    // The room's render registry (rendering is off until the room's ground is shown).
    UnitRenderMgr* RenderMgr() const { return m_renderMgr.get(); }
    LockStepLogic logicLockstep;
    eBattleState state = eBattleState::Battle;
    eFightType fightType = eFightType::Wild;
    bool IsStartFight = false;
    bool IsVictory = false;
    bool IsGuardian = false;
    bool IsCity = false;
    std::string winDest;
    std::optional<std::vector<std::int32_t>> aliveIndex;
    std::int32_t endframeIndex = 0;
    std::int32_t waitframeIndex = 0;
    std::shared_ptr<MapBattleLogger> logger;

    // What the room did since it was taken: its digest and counts (the room's end report).
    MapBattleDigest digest;
    std::int32_t executedFrames = 0;
    std::int32_t executedSyncs = 0;
    std::int32_t remedyFrames = 0;
    std::int32_t rejoins = 0;
    // Called with the room as it ends by its own last frame, before it is destroyed.
    static inline std::function<void(const BattleLogic&)> OnRoomEnded;
    // MapEffectMgr.AddWorldEffect(effect id, position, layer), installed at start-up; unset (a test
    // without the map), the city effect is not shown (the over effect still follows half a second later).
    static inline std::function<void(std::int32_t, engine::Vector3, std::int32_t)> AddWorldEffect;
    // Plays a world effect through AddWorldEffect; unset, logs that the effect is not shown.
    static void PlayWorldEffect(std::int32_t effectId, engine::Vector3 position, std::int32_t layer);

protected:
    BattleLogic(std::unique_ptr<BattleNetWar> net, std::unique_ptr<BattleRenderWar> render);

private:
    void ChooseControlMgr();
    using SyncAction = void (BattleLogic::*)(const StateSync&);
    void OnSyncMove(const StateSync& sync);
    void OnSyncAttack(const StateSync& sync);
    void OnSyncObject(const StateSync& sync);
    void OnSyncSpeed(const StateSync& sync);
    void OnSyncPower(const StateSync& sync);
    void OnSyncBuff(const StateSync& sync);
    void OnNewPushAtk(const StateSync& sync);

    std::int64_t m_fightRoomId = 0;
    std::unique_ptr<UnitControlMgr> m_controlMgr;
    std::unique_ptr<UnitRenderMgr> m_renderMgr = std::make_unique<UnitRenderMgr>(this);
    std::unique_ptr<BattleNetWar> m_net;
    std::unique_ptr<BattleRenderWar> m_render;
    std::unique_ptr<SkillEnv> m_skillEnv = std::make_unique<SkillEnv>();
    engine::Vector3 _HpPosition{};
    std::unordered_map<std::int32_t, SyncAction> mSyncActions;
    // The half-second wait of PlayerOverEffect runs past the room's release (the pooled object
    // stays); a new take plays it at once.
    bool m_overTimer = false;
};

template <class TNet, class TRender>
class BattleTLogic : public BattleLogic {
public:
    BattleTLogic() : BattleLogic(std::make_unique<TNet>(), std::make_unique<TRender>()) {}
    std::unique_ptr<BattleNetWar> CreateNetLogic() override { return std::make_unique<TNet>(); }
    std::unique_ptr<BattleRenderWar> CreateRenderLogic() override { return std::make_unique<TRender>(); }
};

class CityBattleLogic : public BattleTLogic<CityNetWar, CityRenderWar> {};
class MeetBattleLogic : public BattleTLogic<MeetNetWar, MeetRenderWar> {};
class BossBattleLogic : public BattleTLogic<BossNetWar, BossRenderWar> {};
class WildBattleLogic : public BattleTLogic<WildNetWar, WildRenderWar> {};

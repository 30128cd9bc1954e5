#pragma once
// The one owner of the world map's frame-synchronised battles: a battle ground per fight room in
// view and, once the player joined, the room's logic. The scripts hand it the server's notices,
// room information, frame indices, state changes and end notices; it routes them to the rooms,
// steps every room each frame, keeps the closest shown room in focus, limits the unit models,
// notices rooms lost by a disconnection and asks the scripts to rejoin them. A world-map
// singleton, live between DoStartController and DoEndController.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/mono/game_world_single.h"
#include "foundation/mono/map_cs_update_mgr.h"
#include "platform/math/vector3.h"
#include "util/iter_dictionary.h"
#include "worldmap/battle/battle_logic.h"
#include "worldmap/battle/map_battle_records.h"
#include "worldmap/battle/march_logic.h"
#include "worldmap/core/map_script_contracts.h"
#include "worldmap/elements/scene_things_data.h"

class BattleGround;
class ScriptBinder;
class hero;
namespace lua {
class LuaRef;
}

class MapBattleController : public GameWorldSingle<MapBattleController>,
                            public IMapBattleToLuaController,
                            public ICsUpdate,
                            public ICsLateUpdate,
                            public ICsFixedUpdate {
public:
    MapBattleController();
    ~MapBattleController() override;

    void OnInit() override;
    void Reset() override;

    // The script manager the controller and its rooms talk to: "MapBattleMgr" through the map's
    // script bridge, or the one a test or a headless run installs (null puts the bridge back).
    static IMapBattleMgr* BattleMgr();
    static void SetBattleMgr(std::shared_ptr<IMapBattleMgr> mgr);

    void DoStartController() override;
    void DoEndController() override;
    void SetUserInfo(std::int64_t roleId, std::int64_t legionIndex);
    void SetCrossUserInfo(std::int64_t kingdomIndex);
    void ReceiveFovGround(const FightingStartResponse& data);
    void RemoveFovGround(std::int64_t fightRoomId);
    void ReceiveJoInRoom(const FightRoomInfoResponse* room) override;
    void ReceiveFightingEnd(const FightingEndResponse& data);
    void ReceiveStateSync(const StateSync& stateSync) override;
    void ReceiveSyncFrameIndex(const SyncFrameIndex& syncFrameIndex);
    void NotifyLeaveGround(std::int64_t fightRoomId);
    void TryCheckDisconnection(float intervalTimer);
    void OnDisconnection();
    void OnCheckFightRoom(const CheckFightRoomResponse& data);
    BattleLogic* GetBattleLogic(std::int64_t battleId) const;
    BattleGround* GetBattleGround(std::int64_t battleId) const;
    void OverBattle(std::int32_t id);

    // The marches (the units outside every room) and their legion operations; the four legion
    // operations do nothing while the controller is not started.
    MarchLogic& March() { return *marchLogic; }
    void AddLegionPlayer(const LegionPlayerVO& vo);
    void RemoveLegionPlayer(std::int32_t id);
    // The live controller's march registry; null without a controller.
    static UnitControlMgr* MarchControlMgr();
    static UnitRenderMgr* MarchRenderMgr();
    // Adds the legion to, or removes it from, the marches' render registry; nothing while not
    // started.
    void ShowLegionRender(LegionUnitControl& control);
    void HideLegionRender(LegionUnitControl& control);
    static UnitControl* TryGetMarchControl(std::int32_t index);
    // The first room (in the rooms' order) that holds a control of the index.
    static bool TryGetBattleControl(std::int32_t index, UnitControl*& control);
    bool TryBorrowControl(BattleLogic& logic, std::int32_t index, UnitControl*& control);
    bool TryStillControl(BattleLogic& logic, std::int32_t index, UnitControl*& control);

    static const hero* GetHeroCfg(std::int32_t Id);
    void CheckInBattle(engine::Vector3 CameraCenterPos, engine::Vector3 leftPos, engine::Vector3 rightPos);
    void NotifyShowGround(std::int64_t fightRoomId);
    void NotifyHideGround(std::int64_t fightRoomId);
    void DestroyBattle(std::int64_t fightRoomId, bool isOver);
    void ChangedFocusPanel(BattleLogic& logic);
    void CheckShowUnitMax(float deltaTime);

    void Update(float dt) override;
    void LateUpdate(float dt) override;
    void FixedUpdate(float dt) override;
    void OnApplicationEnable();
    void OnApplicationDisable();

    bool IsDoBattle() const { return m_IsDoBattle; }
    std::size_t GroundCount() const { return grounds.Count(); }
    std::size_t LogicCount() const { return battleLogics.Count(); }

    static void BindScript(ScriptBinder& b);

    double battleDisableTimer = 0.0;  // real time since start-up at the last trip to the background
    static inline float checkModelTime = 0.0f;

private:
    struct Ground {
        std::shared_ptr<SceneThing> thing;
        BattleGround* ground = nullptr;
    };
    void ChangedFocusBattle(BattleLogic& logic, std::int64_t fightRoomId);
    void HideFocusBattle();

    IterDictionary<std::int64_t, Ground> grounds{256};
    IterDictionary<std::int64_t, BattleLogic*> battleLogics{256};
    std::unique_ptr<MarchLogic> marchLogic;
    bool m_IsDoBattle = false;
    // The controller alive now (the singleton's object, also while it is being destroyed).
    static inline MapBattleController* s_live = nullptr;
};

#pragma once
// The script tables the world map talks to, as the map sees them: each operation calls the
// table's function of the same name as a method (self first). The scripts implement them.

#include <cstdint>
#include <string>
#include <vector>

#include "script/lua_and_csharp_data.h"

class ArmyBattlePanelInfo;
struct FightRoomInfoResponse;
struct StateSync;
class ISceneEntity;
class buildings;

class IMapCsharpBridgeMgr {
public:
    virtual ~IMapCsharpBridgeMgr() = default;
    virtual void SendMessage(std::int32_t funName, GameMap::Core::LuaAndCsharpDataList* data) = 0;
    virtual void SendMessageByString(std::int32_t funName, const std::string& data) = 0;
    virtual void SendMessageByInt(std::int32_t funName, std::int32_t data) = 0;
    virtual void SendMessageByFloat(std::int32_t funName, float data) = 0;
    virtual std::int32_t GetVillageUpLvMaxTime(std::int32_t index) = 0;
    virtual bool GetVillageIsMaxLv(std::int32_t index) = 0;
    virtual void UpdataVillageLv(std::int32_t index, std::int32_t lv) = 0;
    virtual bool GetPathConnect(std::int32_t cityId1, std::int32_t cityId2) = 0;
    virtual bool GetIsAlly(std::int64_t legionIndex, std::int64_t roleid) = 0;
    virtual std::vector<std::int32_t> GetKingdomAreaList() = 0;
};

class IMapEventMgr {
public:
    virtual ~IMapEventMgr() = default;
    // A map entity of the kind (a SceneElementType) was clicked; config is its data's record.
    virtual void OnMapItemClick(std::int32_t kind, ISceneEntity* entity, const buildings* config) = 0;
    virtual void OnScreenClickEvent() = 0;
};

class IElementPartsMgr {
public:
    virtual ~IElementPartsMgr() = default;
    virtual void InitCtrls() = 0;
    virtual void ClearCtrls() = 0;
    // The parts of an entity that starts to show; the entity goes to the script as its own class.
    virtual void CreateCtrl(std::int32_t elementType, ISceneEntity* entity, std::int32_t hashId,
                            std::int64_t roleId, std::int32_t slotId) = 0;
    virtual void ShowCtrl(std::int32_t hashId) = 0;
    virtual void HideCtrl(std::int32_t hashId) = 0;
    virtual void DestroyCtrl(std::int32_t hashId) = 0;
    virtual void ClickCtrl(std::int32_t hashId) = 0;
    virtual void CameraZoomChangeCtrl(std::int32_t hashId, std::int32_t zoomType) = 0;
    virtual void ResizeCtrl(std::int32_t hashId, float resize) = 0;
    virtual void ChangedVisionCtrl(std::int32_t hashId) = 0;
};

class IMapBattleMgr {
public:
    virtual ~IMapBattleMgr() = default;
    virtual void StartBattleMgr() = 0;
    virtual void ExitBattleMgr() = 0;
    virtual void ReconnectionJoinRoom(std::int64_t fightRoomId) = 0;
    virtual void NotifyShowGround(std::int64_t fightRoomId) = 0;
    virtual void ReqLeaveRoom(std::int64_t fightRoomId) = 0;
    virtual void ReqSyncFrameIndex(std::int64_t fightRoomId) = 0;
    virtual void CheckFightRoomRequest(const std::vector<std::int64_t>& list,
                                       const std::vector<std::int32_t>& troopsIds) = 0;
    virtual void AddCheckFightRoomRequest(std::int64_t roomId, std::int64_t troopsId) = 0;
    virtual void SendBattleStepLog(std::int32_t time, std::int64_t fightRoomId, std::int32_t type,
                                   std::int32_t atkId, std::int32_t defId, std::int32_t arg1,
                                   std::int32_t arg2, const std::string& arg_str, std::int32_t arg3,
                                   std::int32_t arg4) = 0;
    // The focus room changed, or its armies did, with the focused room's panel record (the map
    // battles' class, handed through as it is).
    virtual void ChangedFocusBattle(std::int64_t fightRoomId, ArmyBattlePanelInfo* info) = 0;
    virtual void ChangedFocusPanel(std::int64_t fightRoomId, ArmyBattlePanelInfo* info) = 0;
    virtual void HideFocusBattle(std::int64_t fightRoomId) = 0;
    virtual void SetBossCurHpVal(std::int32_t slotId, std::int64_t hp, std::int64_t maxHp) = 0;
};

// The map battles' controller as the scripts drive it.
class IMapBattleToLuaController {
public:
    virtual ~IMapBattleToLuaController() = default;
    virtual void DoStartController() = 0;
    virtual void DoEndController() = 0;
    // The server's room information on a join, and one state change of a room (the map battles'
    // records).
    virtual void ReceiveJoInRoom(const FightRoomInfoResponse* room) = 0;
    virtual void ReceiveStateSync(const StateSync& stateSync) = 0;
};

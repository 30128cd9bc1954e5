// The map battles' script surface: the settings, the controller (every server message as a
// script table keyed by field name) and the switches of the rooms.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "net/socket/map_battle_logger.h"
#include "script/lua/lua_exception.h"
#include "script/lua/lua_map_view.h"
#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"
#include "worldmap/battle/army_battle_panel_info.h"
#include "worldmap/battle/battle_ground.h"
#include "worldmap/battle/battle_logic.h"
#include "worldmap/battle/battle_net_war.h"
#include "worldmap/battle/map_battle_config.h"
#include "worldmap/battle/map_battle_controller.h"
#include "worldmap/battle/map_battle_tables.h"

namespace map_battle_dicts {

// The room classes by the names the scripts give them.
struct RoomClassName {
    using Type = std::string;
    // Ties a script name to a type_index, which unlike std::type_info can be copied and used as a
    // map key, as the dictionary of room classes needs.
    struct Entry {
        const char* name;
        std::type_index type;
    };
    // The one list behind both directions of the translation: Find and Out search it, so a room
    // class added here gains its name for reading and for writing together. Being a static local,
    // it is built on the first call.
    static const std::vector<Entry>& Rooms() {
        static const std::vector<Entry> rooms{{"CityBattleLogic", typeid(CityBattleLogic)},
                                              {"MeetBattleLogic", typeid(MeetBattleLogic)},
                                              {"BossBattleLogic", typeid(BossBattleLogic)},
                                              {"WildBattleLogic", typeid(WildBattleLogic)}};
        return rooms;
    }
    // The match is exact and case-sensitive, so "citybattlelogic" finds nothing. An unknown name
    // is a plain null here; In turns it into a script error.
    static std::optional<std::type_index> Find(const std::string& name) {
        for (const Entry& e : Rooms())
            if (name == e.name) return e.type;
        return std::nullopt;
    }
    // Turns a script's key into the map's key. An unknown name throws, with the name in the
    // message, because there is no type_index that could stand for "none".
    static std::type_index In(const std::string& name) {
        if (auto type = Find(name)) return *type;
        throw lua::LuaException("no room class named '" + name + "'");
    }
    // Turns the map's key back into a script name. A class that is not in Rooms falls back to the
    // compiler's own type name, whose form differs between compilers; it is good for reading but
    // is not a name that In accepts.
    static std::string Out(std::type_index type) {
        for (const Entry& e : Rooms())
            if (type == e.type) return e.name;
        return type.name();
    }
};

// One script class per kind of settings dictionary.
struct IntFloatDict : lua::MapView<std::map<std::int32_t, float>> {};
// Serves several settings of the same shape: SiegeVehicleModelCount, GroundZooms and
// GroundSkillZoomVal. It is also the parameter type of the second SetGroundZooms, so a script can
// pass one of those dictionaries straight on.
struct IntIntDict : lua::MapView<std::map<std::int32_t, std::int32_t>> {};
struct IntVector2Dict : lua::MapView<std::map<std::int32_t, engine::Vector2>> {};
struct TextIntDict : lua::MapView<std::map<std::string, std::int32_t>> {};
// The second template argument supplies the key translation, so a script writes "CityBattleLogic"
// where the map itself holds a type_index.
struct RoomClassDict : lua::MapView<std::map<std::type_index, bool>, RoomClassName> {};
// Used for SiegeVehiclePos, whose map sits in an optional; the property there builds the view by
// hand instead of through ViewOf.
struct IntPointsDict : lua::MapView<std::map<std::int32_t, std::vector<engine::Vector3>>> {};
struct IntPositionDict : lua::MapView<std::map<std::int32_t, Position2D>> {};

}  // namespace map_battle_dicts

// The fields are bound by address, so scripts work on the same variables as the C++ code.
// SetFrameTime is the function RunMapBattleScenario also calls to apply a scenario's frame length.
void MapBattleConfig::BindScript(ScriptBinder& b) {
    b.Class<MapBattleConfig>()
        .StaticField("SYNC_LOOP_INTERVAL", &SYNC_LOOP_INTERVAL)
        .StaticField("LOOP_INTERVAL", &LOOP_INTERVAL)
        .StaticField("MaxMissingFrame", &MaxMissingFrame)
        .StaticField("MaxBossMissingFrame", &MaxBossMissingFrame)
        .StaticField("MaxValidFrame", &MaxValidFrame)
        .StaticField("MinValidFrame", &MinValidFrame)
        .StaticField("GameOver_CityEffectId", &GameOver_CityEffectId)
        .StaticField("GameOver_CityVictoryId", &GameOver_CityVictoryId)
        .StaticField("GameOver_CityFailureId", &GameOver_CityFailureId)
        .Static("SetFrameTime", &SetFrameTime);
}

void MBattleData::BindScript(ScriptBinder& b) {
    using namespace map_battle_dicts;
    // The dictionary classes are registered ahead of MBattleData, because its properties below
    // return them. A setting with a new key or value type needs its struct above and a line here
    // as well.
    lua::BindMapView<IntFloatDict>(b);
    lua::BindMapView<IntIntDict>(b);
    lua::BindMapView<IntVector2Dict>(b);
    lua::BindMapView<TextIntDict>(b);
    lua::BindMapView<RoomClassDict>(b);
    lua::BindMapView<IntPointsDict>(b);
    lua::BindMapView<IntPositionDict>(b);
    // Plain settings are bound by address and dictionaries through getters that return a view.
    // legionIndex has a getter and no setter, while mylegionIndex is a field of its own.
    // BattleSceneType crosses as a 32-bit integer and is cast to the enum without a range check.
    // Writes to roleId and UseSoldierLimitCount also reach the room report, since TakeEnd reads
    // both.
    b.Class<MBattleData>()
        .StaticField("ArmyHpZoomType", &ArmyHpZoomType)
        .StaticField("BlazersIconZoomType", &BlazersIconZoomType)
        .StaticField("TowerHpZoomType", &TowerHpZoomType)
        .StaticField("CityHpZoomType", &CityHpZoomType)
        .StaticField("IsLocalName", &IsLocalName)
        .StaticField("ArmyOriginalSize", &ArmyOriginalSize)
        .StaticField("ShowSkillUIEffectMaxCount", &ShowSkillUIEffectMaxCount)
        .StaticField("CurShowSkillUIEffectCount", &CurShowSkillUIEffectCount)
        .StaticField("ShowUnitAreaRadius", &ShowUnitAreaRadius)
        .StaticField("ShowUnitMaxCount", &ShowUnitMaxCount)
        .StaticField("UseSoldierLimitCount", &UseSoldierLimitCount)
        .StaticField("IsShowUnitModel", &IsShowUnitModel)
        .StaticField("RenderUnitMax", &RenderUnitMax)
        .StaticField("AllControlMaxCount", &AllControlMaxCount)
        .StaticField("TemporaryControlMaxCount", &TemporaryControlMaxCount)
        .StaticField("BattleFloatingTextZoom", &BattleFloatingTextZoom)
        .StaticField("IsCheckLegionPlayer", &IsCheckLegionPlayer)
        .StaticField("IsOpenBranchControl", &IsOpenBranchControl)
        .StaticField("IsNewQuickenPlay", &IsNewQuickenPlay)
        .StaticField("LegionGoMatchSqr", &LegionGoMatchSqr)
        .StaticField("ArmyResetSqr", &ArmyResetSqr)
        .StaticField("IsBattleArmyLine", &IsBattleArmyLine)
        .StaticField("SiegeVehicleData", &SiegeVehicleData)
        // The dictionaries are views over the settings themselves: a script's write is the setting's.
        .StaticProperty("EffAngleOfView", [] { return lua::ViewOf<IntFloatDict>(EffAngleOfView); })
        .StaticField("EffBattleSize", &EffBattleSize)
        .StaticProperty("SiegeVehicleModelCount",
                        [] { return lua::ViewOf<IntIntDict>(SiegeVehicleModelCount); })
        .StaticProperty("DispersedZoomData", [] { return lua::ViewOf<IntVector2Dict>(DispersedZoomData); })
        .StaticProperty("SkillParticleMaxCount",
                        [] { return lua::ViewOf<TextIntDict>(SkillParticleMaxCount); })
        .StaticProperty("GroundZooms", [] { return lua::ViewOf<IntIntDict>(GroundZooms); })
        .StaticProperty("SortCullWars", [] { return lua::ViewOf<RoomClassDict>(SortCullWars); })
        .StaticField("IsShowSkillEffect", &IsShowSkillEffect)
        .StaticField("IsShowModelZoom", &IsShowModelZoom)
        .StaticField("ArmyZoomSize", &ArmyZoomSize)
        .StaticField("roleId", &roleId)
        .StaticField("IsGroundSimplifyRender", &IsGroundSimplifyRender)
        .StaticField("GroundSimplifyZoomVal", &GroundSimplifyZoomVal)
        .StaticField("ModelZoomVal", &ModelZoomVal)
        .StaticField("ArmyZoomVal", &ArmyZoomVal)
        .StaticField("HpZoomVal", &HpZoomVal)
        .StaticProperty("SkillParticleCount", [] { return lua::ViewOf<TextIntDict>(SkillParticleCount); })
        .StaticField("CampSuffixName", &CampSuffixName)
        .StaticField("RebelArmyName", &RebelArmyName)
        // Nil until the controller's first start parses the formation text.
        .StaticProperty("SiegeVehiclePos",
                        []() -> std::optional<IntPointsDict> {
                            // The null result is what the script sees as nil, so a script has to
                            // test this property before indexing it.
                            if (!SiegeVehiclePos) return std::nullopt;
                            IntPointsDict d;
                            // The view stores a way to find the map, not the map's address. The
                            // optional is looked at again on each call, so a view that a script
                            // has kept gives a null map once the setting is emptied, not a stale
                            // pointer.
                            d.map = []() -> IntPointsDict::Map* {
                                return SiegeVehiclePos ? &*SiegeVehiclePos : nullptr;
                            };
                            return d;
                        })
        .StaticField("SiegeVehicleMaxCount", &SiegeVehicleMaxCount)
        .StaticProperty("GroundSkillZoomVal", [] { return lua::ViewOf<IntIntDict>(GroundSkillZoomVal); })
        .StaticField("CurZoomType", &CurZoomType)
        .StaticField("mylegionIndex", &mylegionIndex)
        .StaticField("kingdomIndex", &kingdomIndex)
        .StaticField("focusFightRoomId", &focusFightRoomId)
        .StaticProperty("armyPanelInfo", []() { return &armyPanelInfo(); })
        .StaticField("fightType", &fightType)
        .StaticField("slotId", &slotId)
        .StaticProperty("CityPosDic", [] { return lua::ViewOf<IntPositionDict>(CityPosDic); })
        .StaticProperty("legionIndex", &legionIndex)
        .StaticProperty(
            "BattleSceneType", [] { return static_cast<std::int32_t>(BattleSceneType); },
            [](std::int32_t type) { BattleSceneType = static_cast<Game::DB::SceneType>(type); })
        .StaticField("CameraBoundArea", &CameraBoundArea)
        .StaticField("CameraCenterPos", &CameraCenterPos)
        .Static("IsInCameraArea", &IsInCameraArea)
        // A table of fight type to zoom type; entries of other kinds are passed over.
        .Static("SetGroundZooms",
                [](lua::LuaRef t) {
                    // Entries are gathered in a local map first and handed over in one call. An
                    // argument that is not a table leaves it empty, and SetGroundZooms is still
                    // called with that empty map.
                    std::map<std::int32_t, std::int32_t> zooms;
                    if (t.IsTable()) {
                        lua_State* L = t.State();
                        t.Push(L);
                        // A nil key tells lua_next to start with the first entry. The table now
                        // lies just below the key, which is the -2 in the loop condition.
                        lua_pushnil(L);
                        while (lua_next(L, -2) != 0) {
                            // Both tests look at the stored type and convert nothing, so the key
                            // stays intact for the next lua_next. From {[1]=2, [3]=2.5, x=4} only
                            // 1 to 2 is taken; a value of 2.0 or "2" is passed over as well.
                            if (lua_isinteger(L, -2) && lua_isinteger(L, -1))
                                zooms[static_cast<std::int32_t>(lua_tointeger(L, -2))] =
                                    static_cast<std::int32_t>(lua_tointeger(L, -1));
                            // Removes the value and leaves the key on the stack, since lua_next
                            // needs it to find the following entry.
                            lua_pop(L, 1);
                        }
                        // The last lua_next has already removed its key, so only the table is left
                        // to pop and the stack is back at its height from before the Push.
                        lua_pop(L, 1);
                    }
                    SetGroundZooms(zooms);
                })
        // Or one of the settings' own dictionaries of the same kind.
        .Static("SetGroundZooms",
                [](const IntIntDict& d) {
                    // Stands in when the view has no map to show. It is static so that the
                    // conditional below can choose between two existing maps by reference; a null
                    // view therefore acts like an empty dictionary.
                    static const IntIntDict::Map none;
                    const IntIntDict::Map* zooms = d.map();
                    SetGroundZooms(zooms ? *zooms : none);
                })
        .StaticProperty("IsCanUsedSoldier", &IsCanUsedSoldier)
        .Static("SetZoomType", &SetZoomType)
        .Static("GetArmyNickName", &GetArmyNickName)
        .Static("GetArmyZoomSize", &GetArmyZoomSize)
        .StaticField("HotfixGetArmyZoomSize", &HotfixGetArmyZoomSize)
        .Static("SetHotfixGetArmyZoomSize",
                [](Delegate<float(float)> fn) { HotfixGetArmyZoomSize = std::move(fn); });
}

// IsNeedQuickenPlay is static and so shared by all rooms, while the other fields belong to one
// object. A script gets to that object through the logicNet property of a BattleLogic.
void BattleNetWar::BindScript(ScriptBinder& b) {
    b.Class<BattleNetWar>()
        .StaticField("IsNeedQuickenPlay", &IsNeedQuickenPlay)
        .Field("frameIndex", &BattleNetWar::frameIndex)
        .Field("frameRecIndex", &BattleNetWar::frameRecIndex)
        .Field("UnitCount", &BattleNetWar::UnitCount)
        .Field("IsQuickenPlay", &BattleNetWar::IsQuickenPlay);
}

// logicNet and skillEnv return pointers to objects reached through the room, not copies, so a
// change made by a script acts on the running battle. IsVictory and winDest are the values that
// TakeEnd copies into the report as victory and result, so a script that writes them before the
// room ends changes what is reported.
void BattleLogic::BindScript(ScriptBinder& b) {
    b.Class<BattleLogic>()
        .StaticField("IsDelayOver", &IsDelayOver)
        .Property("fightRoomId", &BattleLogic::fightRoomId)
        .Property("logicNet", [](BattleLogic& l) { return &l.logicNet(); })
        .Property("skillEnv", [](BattleLogic& l) { return &l.skillEnv(); })
        .Field("winTeamId", &BattleLogic::winTeamId)
        .Field("winRoleId", &BattleLogic::winRoleId)
        .Field("isLeave", &BattleLogic::isLeave)
        .Field("isDisconnection", &BattleLogic::isDisconnection)
        .Field("slotId", &BattleLogic::slotId)
        .Field("IsVictory", &BattleLogic::IsVictory)
        .Field("IsGuardian", &BattleLogic::IsGuardian)
        .Field("IsCity", &BattleLogic::IsCity)
        .Field("winDest", &BattleLogic::winDest)
        .Method("IsCanOver", &BattleLogic::IsCanOver)
        .Method("IsResetBattle", &BattleLogic::IsResetBattle);
}

void MapBattleController::BindScript(ScriptBinder& b) {
    using C = MapBattleController;
    // Binds the message records before the controller class, whose methods below take those
    // records as arguments.
    b.Bind<MapBattleRecordScripts>();
    using G = BattleGroundData;
    // The fields are bound through member pointers, so each name given to the scripts is written
    // out separately from the member. Renaming a member does not change what scripts see, as long
    // as the string is kept.
    b.Class<BattleGroundData>()
        .Field("fightRoomId", &G::fightRoomId)
        .Field("listUserInfo", &G::listUserInfo)
        .Field("troops", &G::troops)
        .Field("simpleInfoList", &G::simpleInfoList)
        .Field("fightType", &G::fightType)
        .Field("slotId", &G::slotId);
    b.Class<BattleGround>()
        .Property("Data", [](BattleGround& g) { return g.Data(); })
        .Property("fightTypeVal", &BattleGround::fightTypeVal);
    // Most messages are bound twice under one name, and the kind of argument selects the overload:
    // a record goes directly to the controller, a Lua table is first read into one. Instance is a
    // property, so scripts write it without a call. A new message needs both forms if scripts are
    // to send it either way.
    b.Class<MapBattleController>()
        .StaticProperty("Instance", []() -> C& { return C::Instance(); })
        .Method("DoStartController", &C::DoStartController)
        .Method("DoEndController", &C::DoEndController)
        .Method("SetUserInfo", &C::SetUserInfo)
        .Method("SetCrossUserInfo", &C::SetCrossUserInfo)
        // Each message as its record, or as a script table keyed by the record's field names.
        .Method("ReceiveFovGround", &C::ReceiveFovGround)
        .Method("ReceiveFovGround",
                [](C& c, lua::LuaRef t) {
                    // The record starts from its defaults and is filled from the table. If Read
                    // returns false the controller is not called and no error is raised here, so a
                    // half-filled message does not reach a room. The table forms below follow the
                    // same pattern.
                    FightingStartResponse r;
                    if (MapBattleTables::Read(t, r)) c.ReceiveFovGround(r);
                })
        .Method("RemoveFovGround", &C::RemoveFovGround)
        .Method("ReceiveJoInRoom", [](C& c, const FightRoomInfoResponse& r) { c.ReceiveJoInRoom(&r); })
        .Method("ReceiveJoInRoom",
                [](C& c, lua::LuaRef t) {
                    // The controller takes this message by pointer, unlike the others, so both
                    // script forms pass the address of a record that exists and a script cannot
                    // send null through them.
                    FightRoomInfoResponse r;
                    if (MapBattleTables::Read(t, r)) c.ReceiveJoInRoom(&r);
                })
        .Method("ReceiveFightingEnd", &C::ReceiveFightingEnd)
        .Method("ReceiveFightingEnd",
                [](C& c, lua::LuaRef t) {
                    FightingEndResponse r;
                    if (MapBattleTables::Read(t, r)) c.ReceiveFightingEnd(r);
                })
        .Method("ReceiveStateSync", &C::ReceiveStateSync)
        .Method("ReceiveStateSync",
                [](C& c, lua::LuaRef t) {
                    // Arrives at the same controller method that RunMapBattleScenario uses, so a
                    // sync sent as a table and one from a scenario file take the same path from
                    // there on.
                    StateSync r;
                    if (MapBattleTables::Read(t, r)) c.ReceiveStateSync(r);
                })
        .Method("ReceiveSyncFrameIndex", &C::ReceiveSyncFrameIndex)
        .Method("ReceiveSyncFrameIndex",
                [](C& c, lua::LuaRef t) {
                    SyncFrameIndex r;
                    if (MapBattleTables::Read(t, r)) c.ReceiveSyncFrameIndex(r);
                })
        .Method("OnCheckFightRoom", &C::OnCheckFightRoom)
        .Method("OnCheckFightRoom",
                [](C& c, lua::LuaRef t) {
                    CheckFightRoomResponse r;
                    if (MapBattleTables::Read(t, r)) c.OnCheckFightRoom(r);
                })
        .Method("AddLegionPlayer",
                [](C& c, lua::LuaRef t) {
                    // March records come as tables only; there is no overload taking a
                    // LegionPlayerVO. C++ callers such as MapBattleScenarioMarches pass the record
                    // to the controller directly.
                    LegionPlayerVO r;
                    if (MapBattleTables::Read(t, r)) c.AddLegionPlayer(r);
                })
        .Method("RemoveLegionPlayer", &C::RemoveLegionPlayer)
        .Property("March", [](C& c) { return &c.March(); })
        .Method("NotifyLeaveGround", &C::NotifyLeaveGround)
        .Method("TryCheckDisconnection", &C::TryCheckDisconnection)
        .Method("OnDisconnection", &C::OnDisconnection)
        .Method("GetBattleLogic", &C::GetBattleLogic)
        .Method("GetBattleGround", &C::GetBattleGround)
        .Method("OverBattle", &C::OverBattle)
        .Method("Reset", &C::Reset);
    // The flag is read through load(), so it cannot be bound by address like the plain fields. The
    // getter and setter go through the flag's own load and assignment and give scripts an ordinary
    // boolean.
    b.Class<MapBattleLogger>().StaticProperty(
        "IsOpenLogger", []() { return MapBattleLogger::IsOpenLogger.load(); },
        [](bool on) { MapBattleLogger::IsOpenLogger = on; });
}

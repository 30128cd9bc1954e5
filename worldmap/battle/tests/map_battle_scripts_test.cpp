// The map battles as the scripts drive them, in a real Lua VM: the settings, the controller fed
// with script tables, and the "MapBattleMgr" table hearing the rooms' requests.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "script/bindings/script_bindings.h"
#include "script/lua/lua_env.h"
#include "script/lua/lua_exception.h"
#include "script/lua/lua_stack.h"
#include "script/zlua_mgr.h"
#include "util/game_entry.h"
#include "worldmap/battle/army_battle_panel_info.h"
#include "worldmap/battle/tests/room_fixture.h"
#include "worldmap/core/map_lua_net_bridge.h"
#include "worldmap/core/worldmap_core.h"

namespace {

const char* const kMapBattleMgr = R"(
calls = {}
MapBattleMgr = {}
local function note(...) local t = {} for i, v in ipairs({...}) do t[#t + 1] = tostring(v) end calls[#calls + 1] = table.concat(t, " ") end
function MapBattleMgr:ReqLeaveRoom(id) note("ReqLeaveRoom", id) end
function MapBattleMgr:CheckFightRoomRequest(rooms, troops) note("CheckFightRoomRequest", #rooms, #troops) end
function MapBattleMgr:SendBattleStepLog(time, room, type, a, d, arg1, arg2, text) note("Log", room, type, arg1, text) end
function MapBattleMgr:ReconnectionJoinRoom(id) note("Reconnection", id) end
)";

// Gives each test a running Lua VM on top of the room fixture, with the recording `MapBattleMgr`
// table loaded. State put in Lua globals lasts from one Run to the next within a test, while a
// chunk's locals end with the chunk.
class MapBattleScriptsTest : public room_test::RoomFixture {
protected:
    // The order matters at the end: the VM has to be initialised before Run can use its
    // environment, and the recording table has to be in place before a test makes a room that
    // calls it.
    MapBattleScriptsTest() {
        MapBattleController::SetBattleMgr(nullptr);  // through the bridge to the script table
        ScriptBindings::Install();
        WorldmapCore::Startup();
        WorldmapBattle::Startup();
        GameEntry::EnsureUpdateRunner();
        ZluaMgr::Instance().Init();
        Run(kMapBattleMgr);
    }
    // The bridge is a singleton that outlives the fixture, so it is reset here and the next test
    // does not start with this one's.
    ~MapBattleScriptsTest() override { MapLuaNetBridge::ResetInstance(); }
    // Runs a chunk and gives its first result as a string. No result and a nil result both come
    // back as an empty string, which is why the chunks wrap values in tostring: a nil then reads
    // as "nil" and can be told apart. A Lua error leaves as lua::LuaException.
    std::string Run(const std::string& chunk) {
        auto results = ZluaMgr::Instance().LuaEnv()->DoString(chunk, "map battle scripts");
        return results.empty() || results[0].IsNil() ? std::string() : results[0].As<std::string>();
    }
};

TEST_F(MapBattleScriptsTest, SettingsAreReadAndSetByTheScripts) {
    // At 100 ms a frame the limit is 30 frames.
    EXPECT_EQ(Run("CS.MapBattleConfig.SetFrameTime(100) return tostring(CS.MapBattleConfig.MaxValidFrame)"),
              "30");
    // A frame time of 0 must not disturb the limit: it still reads 30.
    EXPECT_EQ(Run("CS.MapBattleConfig.SetFrameTime(0) return tostring(CS.MapBattleConfig.MaxValidFrame)"),
              "30");
    // The chunk returns nothing, so the effect is checked from C++ on the next line.
    Run("CS.MapBattleConfig.SetFrameTime(50) CS.MBattleData.IsNewQuickenPlay = false");
    EXPECT_FALSE(MBattleData::IsNewQuickenPlay);
    // With no hotfix set, the built-in rule gives 2.0 for 0.6; the same call is repeated from C++
    // once the hotfixes below are cleared.
    EXPECT_EQ(Run("return tostring(CS.MBattleData.GetArmyZoomSize(0.6))"), "2.0");
    // The Lua function takes over the calculation: 0.5 * 4 = 2.0.
    EXPECT_EQ(Run("CS.MBattleData.SetHotfixGetArmyZoomSize(function(s) return s * 4 end) "
                  "return tostring(CS.MBattleData.GetArmyZoomSize(0.5))"),
              "2.0");
    // The hotfix as a field: set, read back as the same function, and cleared with nil.
    EXPECT_EQ(Run("local f = function(s) return s + 1 end CS.MBattleData.HotfixGetArmyZoomSize = f "
                  "return tostring(CS.MBattleData.HotfixGetArmyZoomSize == f) .. ' ' .. "
                  "tostring(CS.MBattleData.GetArmyZoomSize(0.5))"),
              "true 1.5");
    // Assigning nil has to empty the C++ function as well, not leave a wrapper round nil. The
    // built-in 2.0 for 0.6 then returns; the last hotfix would have given 1.6.
    Run("CS.MBattleData.HotfixGetArmyZoomSize = nil");
    EXPECT_FALSE(MBattleData::HotfixGetArmyZoomSize);
    EXPECT_EQ(MBattleData::GetArmyZoomSize(0.6f), 2.0f);
    EXPECT_EQ(Run("return CS.MBattleData.CampSuffixName"), "阵营");
    // The scene, the camera's centre and view, the zooms by fight type.
    EXPECT_EQ(Run("CS.MBattleData.BattleSceneType = 5 return tostring(CS.MBattleData.BattleSceneType)"), "5");
    // The script wrote the plain number 5; C++ sees it as the enum value CampMap.
    EXPECT_EQ(MBattleData::BattleSceneType, Game::DB::SceneType::CampMap);
    Run("CS.MBattleData.CameraCenterPos = CS.engine.Vector3(1, 2, 3)");
    EXPECT_EQ(MBattleData::CameraCenterPos, (engine::Vector3{1, 2, 3}));
    // The area is tested on the ground plane, so a point's z is compared with the rectangle's y
    // range. (10, 0, 10) lies on both upper edges and counts as inside; (11, 0, 1) is past xMax.
    MBattleData::CameraBoundArea = engine::Rect::MinMaxRect(0, 0, 10, 10);
    EXPECT_EQ(Run("return tostring(CS.MBattleData.IsInCameraArea(CS.engine.Vector3(10, 0, 10))) .. ' ' .. "
                  "tostring(CS.MBattleData.IsInCameraArea(CS.engine.Vector3(11, 0, 1)))"),
              "true false");
    // Only integer keys are taken from the table: 2 and 9 arrive, and the entry under "x" is
    // skipped without an error.
    Run("CS.MBattleData.SetGroundZooms({ [2] = 3, [9] = 4, x = 1 })");
    EXPECT_EQ(MBattleData::GroundZooms, (std::map<std::int32_t, std::int32_t>{{2, 3}, {9, 4}}));
    // The setter takes a dictionary view as well as a plain table, and the new contents replace
    // the old ones: keys 2 and 9 from the previous call do not survive.
    Run("CS.MBattleData.SetGroundZooms(CS.MBattleData.SiegeVehicleModelCount)");
    EXPECT_EQ(MBattleData::GroundZooms, MBattleData::SiegeVehicleModelCount);
}

// Each settings dictionary from the scripts: its default read through the view, then a script's
// write that the C++ setting shows; the camera's view rectangle changed in place and replaced.
TEST_F(MapBattleScriptsTest, TheSettingsDictionariesAndTheViewRectangleAreTheSettingsThemselves) {
    using D = MBattleData;
    D::SiegeVehiclePos.reset();  // as before the controller's first start
    // While the optional holds nothing, the scripts see nil instead of an empty dictionary.
    EXPECT_EQ(Run("return tostring(CS.MBattleData.SiegeVehiclePos)"), "nil");
    // Filled from its text data here because a case below reads and writes entry 1 through the
    // view.
    D::SiegeVehiclePos = D::ParseSiegeVehicleData(D::SiegeVehicleData);
    // One round trip: `read` runs first and must return `expected`, then `write` runs, then `seen`
    // looks at the C++ setting directly. Reading has to come before writing, since the write
    // changes the values that `read` expects.
    struct Case {
        const char* read;  // a chunk over `D`, the settings class
        const char* expected;
        const char* write;
        std::function<bool()> seen;
    };
    // The same key that the scripts spell out below. A lambda in the table captures it by
    // reference, so it must be declared before `cases` and live as long.
    const std::string jinzhan = "Assets/Art/Effect/Prefab/eff_jinzhan.prefab";
    // get_Item on a missing key gives nil instead of raising, as key 9 shows in the first case,
    // and lists such as Keys count from 0. The cases run in order, and the last one depends on the
    // one before it: it reads the rectangle that the in-place change left.
    const Case cases[] = {
        {"local d = D.EffAngleOfView return d:get_Item(3) .. ' ' .. d.Count .. ' ' .. "
         "tostring(d:get_Item(9))",
         "2.5 9 nil", "D.EffAngleOfView:set_Item(3, 4) D.EffAngleOfView:Remove(8)",
         [] { return D::EffAngleOfView.at(3) == 4.0f && !D::EffAngleOfView.contains(8); }},
        {"return D.SiegeVehicleModelCount:get_Item(5) .. ' ' .. "
         "tostring(D.SiegeVehicleModelCount:ContainsKey(6))",
         "3 false", "D.SiegeVehicleModelCount:Add(6, 4)",
         [] { return D::SiegeVehicleModelCount.at(6) == 4; }},
        {"local v = D.DispersedZoomData:get_Item(4) return v.x .. ',' .. v.y", "111.0,255.0",
         "D.DispersedZoomData:set_Item(2, CS.engine.Vector2(1, 2))",
         [] {
             return D::DispersedZoomData.at(2) == engine::Vector2{1, 2};
         }},
        {"return tostring(D.SkillParticleMaxCount:get_Item('Assets/Art/Effect/Prefab/eff_jinzhan.prefab'))",
         "50", "D.SkillParticleMaxCount:set_Item('Assets/Art/Effect/Prefab/eff_jinzhan.prefab', 7)",
         [&jinzhan] { return D::SkillParticleMaxCount.at(jinzhan) == 7; }},
        {"return D.GroundZooms:get_Item(2) .. ' ' .. D.GroundZooms.Count", "8 6", "D.GroundZooms:Clear()",
         [] { return D::GroundZooms.empty(); }},
        {"return tostring(D.SortCullWars:ContainsKey('BossBattleLogic')) .. ' ' .. "
         "tostring(D.SortCullWars:ContainsKey('WildBattleLogic')) .. ' ' .. D.SortCullWars.Keys[0]",
         "true false BossBattleLogic",
         "D.SortCullWars:Add('WildBattleLogic', false) D.SortCullWars:Remove('BossBattleLogic')",
         [] {
             // An entry with the value false still counts as present, so the test is on the key.
             // Room classes are keyed by their C++ type, and the scripts name them by string.
             return D::SortCullWars.contains(typeid(WildBattleLogic)) &&
                    !D::SortCullWars.contains(typeid(BossBattleLogic));
         }},
        {"return tostring(D.SkillParticleCount.Count)", "0", "D.SkillParticleCount:set_Item('fx', 2)",
         [] { return D::SkillParticleCount.at("fx") == 2; }},
        {"local p = D.SiegeVehiclePos:get_Item(1) return p.Count .. ' ' .. p[0].z .. ' ' .. p[2].z",
         "3 0.25 -0.5", "D.SiegeVehiclePos:set_Item(1, { CS.engine.Vector3(1, 0, 2) })",
         [] {
             // A Lua sequence of vectors becomes the whole new list: three positions are replaced
             // by one.
             return D::SiegeVehiclePos->at(1) == std::vector<engine::Vector3>{{1, 0, 2}};
         }},
        {"return D.GroundSkillZoomVal:get_Item(1) .. ' ' .. tostring(D.GroundSkillZoomVal:get_Item(0))",
         "1 nil", "D.GroundSkillZoomVal:set_Item(0, 5)", [] { return D::GroundSkillZoomVal.at(0) == 5; }},
        {"return tostring(D.CityPosDic.Count)", "0",
         "local p = CS.Position2D() p.x = 3 p.y = 4 D.CityPosDic:Add(7, p)",
         [] { return D::CityPosDic.at(7).x == 3 && D::CityPosDic.at(7).y == 4; }},
        // In place (the rectangle crosses by reference), then replaced whole.
        {"local r = D.CameraBoundArea return r.width .. ' ' .. r.xMax", "0.0 0.0",
         "D.CameraBoundArea.xMin = -5 D.CameraBoundArea.yMax = 7",
         [] {
             // Moving an edge leaves the opposite one where it was. From an all-zero rectangle,
             // xMin = -5 keeps xMax at 0, so the width becomes 5; yMax = 7 makes the height 7.
             return D::CameraBoundArea == engine::Rect{-5, 0, 5, 7};
         }},
        {"return tostring(D.IsInCameraArea(CS.engine.Vector3(-5, 9, 7)))", "true",
         "D.CameraBoundArea = CS.engine.Rect.MinMaxRect(1, 2, 4, 6)",
         [] {
             // Min and max corners (1, 2) and (4, 6) are stored as position and size: 1, 2, 3, 4.
             // The point (-5, 7), inside the previous rectangle, is now outside, so the area check
             // uses the new one.
             return D::CameraBoundArea == engine::Rect{1, 2, 3, 4} && !D::IsInCameraArea({-5, 0, 7});
         }},
    };
    for (const Case& c : cases) {
        // Names the failing case by its write chunk, as the cases share the checks below.
        SCOPED_TRACE(c.write);
        // Each chunk gets its own `D`, because a local does not carry over to the next Run.
        EXPECT_EQ(Run(std::string("local D = CS.MBattleData ") + c.read), c.expected);
        Run(std::string("local D = CS.MBattleData ") + c.write);
        EXPECT_TRUE(c.seen());
    }
    // A room class the scripts cannot name is refused, and the table keeps what it had.
    EXPECT_THROW(Run("CS.MBattleData.SortCullWars:set_Item('NoSuchLogic', true)"), lua::LuaException);
    // The one entry left is WildBattleLogic, added by its case above; the refused name created
    // nothing.
    EXPECT_EQ(D::SortCullWars.size(), 1u);
    D::SortCullWars = {{typeid(BossBattleLogic), true}};  // what start-up set
}

// Feeds plain tables through the whole life of room 5: the ground, the join with two units, two
// changes for frame 10, and the end at frame 12.
TEST_F(MapBattleScriptsTest, ARoomPlaysFromScriptTablesAndTellsTheScriptTable) {
    Run(R"(
local c = CS.MapBattleController.Instance
c:SetUserInfo(10, 3)
c:ReceiveFovGround({ fightRoomId = 5, pos = { x = 1, y = 2 }, fightType = 3,
    users = { { roleId = 10, nickname = "me" } }, heroes = { { roleId = 10, troopsId = 4, heroId = { 1, 2 } } } })
c:ReceiveJoInRoom({ fightRoomId = 5, frameIndex = 0, objects = {
    { index = 1, formationInfo = { { heroId = 9, soldierNum = 3, maxHp = 100 } }, initHp = 100, maxHp = 100 },
    { index = 2, bossId = 7001, soldierNum = 500, maxHp = 900 } } })
c:ReceiveStateSync({ fightRoomId = 5, frameIndex = 10, syncType = 4, speedChange = { index = 1, speed = 3.5 } })
c:ReceiveStateSync({ fightRoomId = 5, frameIndex = "bad" })
c:ReceiveStateSync({ fightRoomId = 5, frameIndex = 10, syncType = 6,
    attackResponse = { { attacker = 1, targets = { { index = 2, current = 400, maxHp = 900 } } } } })
)");
    BattleLogic* room = Controller().GetBattleLogic(5);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->ControlMgr().Count(), 2u);
    EXPECT_EQ(room->logicNet().frameIndex, 0);
    // Eleven updates from frame 0, enough to run the two changes filed under frame 10.
    for (int i = 0; i <= 10; ++i)
        room->FrameUpdate();
    EXPECT_EQ(room->executedSyncs, 2);  // the bad table was dropped
    EXPECT_EQ(room->ControlMgr().GetControlById(1)->Model()->Speed, 3.5f);
    EXPECT_EQ(room->ControlMgr().GetControlById(2)->Model()->hp, 400);
    const BattleGroundData* data = Controller().GetBattleGround(5)->Data();
    // The user and hero lists are joined by roleId: user 10 gets one entry, holding troop 4.
    ASSERT_EQ(data->simpleInfoList.size(), 1u);
    EXPECT_EQ(data->simpleInfoList[0].troops, std::vector<std::int32_t>{4});
    // Reads the ground back through the bindings, where lists count from 0. The table gave no
    // slotId, so it reads as 0, and a ground that does not exist is nil.
    EXPECT_EQ(Run(R"(local g = CS.MapBattleController.Instance:GetBattleGround(5)
local d = g.Data
return tostring(d.fightRoomId) .. " " .. tostring(d.fightType) .. " " .. tostring(g.fightTypeVal) .. " " ..
    tostring(d.slotId) .. " " .. d.listUserInfo[0].nickname .. " " .. tostring(d.troops[0].troopsId) .. " " ..
    tostring(d.simpleInfoList[0].troops[0]) .. " " .. tostring(CS.MapBattleController.Instance:GetBattleGround(6)))"),
              "5 3 3 0 me 4 4 nil");

    Run(R"(
local c = CS.MapBattleController.Instance
c:ReceiveFightingEnd({ fightRoomId = 5, frameIndex = 12, winRoleId = 10, aliveIndex = { 1 } })
)");
    // The end is for frame 12, so the room needs two more updates before the controller lets it
    // go. Nothing is read through `room` after that.
    room->FrameUpdate();
    room->FrameUpdate();
    EXPECT_EQ(Controller().GetBattleLogic(5), nullptr);
    // The log line is room 5, type 2, arg1 1 and then the text. The trailing space shows that the
    // text arrived as a string: with nil, `note` would have stopped after the 1.
    EXPECT_EQ(Run("return table.concat(calls, ';')"), "CheckFightRoomRequest 0 0;Log 5 2 1 ");
}

// The same room made from the records as classes: made, filled and read by the script, then handed
// over as they are; the enums read by name; a record's lists and optional parts kept apart.
TEST_F(MapBattleScriptsTest, ARoomPlaysFromRecordsTheScriptMakes) {
    // Both ways of filling a list are used: Add on the record's own list, and a Lua table assigned
    // whole, as for attackResponse. The returned string shows that the records stay readable after
    // the controller took them: the speed, an optional part never set as nil, AttackType.Cri as
    // its number 3, two objects, and the boss's sprite type.
    EXPECT_EQ(Run(R"(
local c = CS.MapBattleController.Instance
c:SetUserInfo(10, 3)
local start = CS.FightingStartResponse()
start.fightRoomId = 5
start.fightType = CS.eFightType.Wild
local user = CS.UserInfo()
user.roleId = 10
user.nickname = "me"
start.users:Add(user)
local heroes = CS.HeroInfoSimple()
heroes.roleId = 10
heroes.troopsId = 4
heroes.heroId:Add(1)
start.heroes:Add(heroes)
c:ReceiveFovGround(start)
local room = CS.FightRoomInfoResponse()
room.fightRoomId = 5
local army = CS.AddObjectResponse()
army.index = 1
army.initHp, army.maxHp = 100, 100
local slot = CS.FormationInfo()
slot.heroId, slot.soldierNum, slot.maxHp = 9, 3, 100
army.formationInfo:Add(slot)
local boss = CS.AddObjectResponse()
boss.index, boss.bossId, boss.soldierNum, boss.maxHp = 2, 7001, 500, 900
boss.spriteType = CS.SpriteType.BossSprite
room.objects:Add(army)
room.objects:Add(boss)
c:ReceiveJoInRoom(room)
local speed = CS.StateSync()
speed.fightRoomId, speed.frameIndex, speed.syncType = 5, 10, CS.SyncType.SpeedChange
local change = CS.SpeedChangeResponse()
change.index, change.speed = 1, 3.5
speed.speedChange = change
c:ReceiveStateSync(speed)
local hit = CS.StateSync()
hit.fightRoomId, hit.frameIndex, hit.syncType = 5, 10, CS.SyncType.Attack
local attack = CS.AttackResponse()
attack.attacker = 1
local target = CS.Target()
target.index, target.current, target.maxHp, target.attackType = 2, 400, 900, CS.AttackType.Cri
attack.targets:Add(target)
hit.attackResponse = { attack }
c:ReceiveStateSync(hit)
return tostring(speed.speedChange.speed) .. " " .. tostring(speed.moveResponse) .. " " ..
    tostring(hit.attackResponse[0].targets[0].attackType) .. " " .. tostring(room.objects.Count) .. " " ..
    tostring(room.objects[1].spriteType == CS.SpriteType.BossSprite))"),
              "3.5 nil 3 2 true");
    BattleLogic* room = Controller().GetBattleLogic(5);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->ControlMgr().Count(), 2u);
    for (int i = 0; i <= 10; ++i)
        room->FrameUpdate();
    // The same counts, speed and hp as in the table test: both forms of input must lead to the
    // same room.
    EXPECT_EQ(room->executedSyncs, 2);
    EXPECT_EQ(room->ControlMgr().GetControlById(1)->Model()->Speed, 3.5f);
    EXPECT_EQ(room->ControlMgr().GetControlById(2)->Model()->hp, 400);
    ASSERT_EQ(Controller().GetBattleGround(5)->Data()->simpleInfoList.size(), 1u);

    // A frame index record and the end, typed too; a record of another kind is dropped.
    EXPECT_EQ(Run(R"(
local c = CS.MapBattleController.Instance
local ok = pcall(c.ReceiveStateSync, c, CS.SyncFrameIndex())
local index = CS.SyncFrameIndex()
index.fightRoomId, index.frameIndex = 5, 12
c:ReceiveSyncFrameIndex(index)
local over = CS.FightingEndResponse()
over.fightRoomId, over.frameIndex, over.winRoleId = 5, 12, 10
over.aliveIndex = { 1 }
c:ReceiveFightingEnd(over)
return tostring(ok))"),
              "true");
    // The frame index and the end are not state changes, so the count stays at 2, and after this
    // first update the room still exists. The second update reaches the end and removes it.
    room->FrameUpdate();
    EXPECT_EQ(room->executedSyncs, 2);
    room->FrameUpdate();
    EXPECT_EQ(Controller().GetBattleLogic(5), nullptr);
}

// After a lost connection the server's answer sorts the rooms: one listed in notExist is dropped,
// and one listed in exist makes the controller ask the script table to reconnect to it.
TEST_F(MapBattleScriptsTest, TheCheckAnswerComesBackAsATable) {
    Join(5);
    Join(6);
    Controller().OnDisconnection();
    Run("CS.MapBattleController.Instance:OnCheckFightRoom({ exist = { 5 }, notExist = { 6 } })");
    EXPECT_EQ(Controller().GetBattleLogic(6), nullptr);
    EXPECT_EQ(Run("return table.concat(calls, ';')"), "CheckFightRoomRequest 0 0;Reconnection 5");
}

}  // namespace

namespace {

// Troops 12 and 14 are good records, while 13 has a status of the wrong type. The paths of 14 are
// filled out of order and must still arrive as 5, 6, 7.
TEST_F(MapBattleScriptsTest, MarchRecordsComeAsTablesByFieldName) {
    Run(R"(
local c = CS.MapBattleController.Instance
c:AddLegionPlayer({ troopsId = 12, userId = 10, status = 5, speed = 0.5, index = 0, carryFood = 4, foodSpend = 1,
    position = { x = 3, y = 4 }, paths = { 1, 2 }, nikeName = "march",
    formationInfo = { { heroId = 9, soldierNum = 3, maxHp = 100 }, { heroId = 8, soldierNum = 3, maxHp = 50 } } })
c:AddLegionPlayer({ troopsId = 13, status = "bad" })
-- Lists are their sequences: a count kept beside them is no item.
local paths = { n = 3 }
paths[3] = 7 paths[1] = 5 paths[2] = 6
c:AddLegionPlayer({ troopsId = 14, userId = 10, status = 5, speed = 0.5, position = { x = 3, y = 4 }, paths = paths,
    formationInfo = { { heroId = 9, soldierNum = 3, maxHp = 70 }, n = 1 } })
)");
    // A march's control is filed under its negated troopsId, so troop 14 is looked up as -14. The
    // cast gives null both for a missing control and for one of another class, so the assertion
    // below covers both.
    auto* counted = dynamic_cast<LegionUnitControl*>(Controller().March().ControlMgr().GetControlById(-14));
    ASSERT_NE(counted, nullptr);
    EXPECT_EQ(counted->LegionModel()->Paths, (std::vector<std::int32_t>{5, 6, 7}));
    // Only the one real slot counts towards the total; the `n` beside it adds nothing.
    EXPECT_EQ(counted->LegionModel()->MaxHp(), 70);
    // Troop 14 goes first, so that the count of 1 further down can only be troop 12.
    Run("CS.MapBattleController.Instance:RemoveLegionPlayer(14)");
    auto* legion = dynamic_cast<LegionUnitControl*>(Controller().March().ControlMgr().GetControlById(-12));
    ASSERT_NE(legion, nullptr);
    const LegionUnitModel* model = legion->LegionModel();
    EXPECT_EQ(model->PlayerName(), "march");
    // The sum over both formation slots: 100 + 50.
    EXPECT_EQ(model->MaxHp(), 150);
    EXPECT_EQ(model->Paths, (std::vector<std::int32_t>{1, 2}));
    EXPECT_FLOAT_EQ(model->position.y, 4.0f);
    EXPECT_EQ(model->_LegionPlayerVO.carryFood, 4);
    EXPECT_EQ(Controller().March().ControlMgr().Count(), 1u);  // the bad table was dropped
    Run("CS.MapBattleController.Instance:RemoveLegionPlayer(12)");
    EXPECT_EQ(Controller().March().ControlMgr().Count(), 0u);
}

}  // namespace

namespace {

// The role and the legion index are set before the room is filtered, because they decide which
// side each army is listed on: army 1 as friendly, army 2 as enemy.
TEST_F(MapBattleScriptsTest, ThePanelAndTheMarchesAreReadByTheScripts) {
    MBattleData::roleId = 1;
    MBattleData::mylegionIndex = 5;  // the other army (legion 0) is an enemy
    BattleLogic* room = Join(7);
    ASSERT_NE(room, nullptr);
    MBattleData::armyPanelInfo().FilterBattleLogic(*room);
    MBattleData::armyPanelInfo().ChanedState(2, 2);
    // In order: the room, the first army of each side, the state just given to army 2, and nil for
    // an army the panel does not know.
    EXPECT_EQ(Run(R"(
local p = CS.MBattleData.armyPanelInfo
local s = p:GetState(2)
return tostring(p.fightRoomId) .. " " .. tostring(p.friendly_list[0]) .. " " .. tostring(p.enemy_list[0]) .. " " ..
    tostring(s.state) .. " " .. tostring(p:GetState(9)))"),
              "7 1 2 2 nil");
    // The test adds no march for troop 3, yet the call must return a value whose x can be read,
    // here 0.0, and not nil.
    EXPECT_EQ(Run("local v = CS.MapBattleController.Instance.March:GetLegionPlayerVOByTroopsId(3) return "
                  "tostring(v.x)"),
              "0.0");
}

// The script table hears the focused room with its panel record, and reads the armies from it.
TEST_F(MapBattleScriptsTest, TheFocusedRoomsPanelReachesTheScripts) {
    // Adds the focus functions to the table the fixture already loaded; they write to a list of
    // their own, so `calls` stays apart. HideFocusBattle is an empty function, so a call to it
    // finds something to run and leaves no entry.
    Run(R"(
focus = {}
function MapBattleMgr:ChangedFocusBattle(id, panel)
    focus[#focus + 1] = "battle " .. tostring(id) .. " " .. tostring(panel.fightRoomId) .. " " ..
        tostring(panel.friendly_list[0]) .. " " .. tostring(panel.enemy_list[0])
end
function MapBattleMgr:ChangedFocusPanel(id, panel)
    focus[#focus + 1] = "panel " .. tostring(id) .. " " .. tostring(panel.friendly_list.Count)
end
function MapBattleMgr:HideFocusBattle(id) end
)");
    MBattleData::roleId = 1;
    MBattleData::mylegionIndex = 5;  // the other army (legion 0) is an enemy
    BattleLogic* room = Join(7);
    ASSERT_NE(room, nullptr);
    // The focus as the controller tells it (the ground's show is the streaming's: told directly).
    MBattleData::armyPanelInfo().FilterBattleLogic(*room);
    MapLuaNetBridge::BattleMgr()->ChangedFocusBattle(7, &MBattleData::armyPanelInfo());
    // Room 7 is marked as the focused one before its armies change, so that the removal below
    // concerns the panel on show.
    MBattleData::focusFightRoomId = 7;
    room->logicNet().RemoveNetObjects({room_test::Army(2)});  // the panel follows its armies
    // Two entries, in order: the focus with both armies listed, then one panel update after army 2
    // left, with the single friendly army still there.
    EXPECT_EQ(Run("return table.concat(focus, ';')"), "battle 7 7 1 2;panel 7 1");
}

// A script plays a straight path on an object of its own and hears the end once.
TEST_F(MapBattleScriptsTest, APathAnimationPlaysFromTheScripts) {
    // `anim` and `ended` are globals on purpose: the later chunks poll them, and a local would be
    // gone when this chunk returns.
    Run(R"(
local go = CS.engine.GameObject("missile")
anim = go:AddComponent("MapPathAttackAnimation")
anim.speed = 8
ended = 0
anim:PlayAnimation(false, { CS.engine.Vector3(0, 0, 0), CS.engine.Vector3(2, 0, 0) }, function() ended = ended + 1 end)
)");
    EXPECT_EQ(Run("return tostring(anim.IsPlaying) .. ' ' .. tostring(anim.speed)"), "true 8.0");
    // Runs frames until the callback has fired, but at most 20, so an animation that never ends
    // fails the check below instead of hanging the test.
    for (int i = 0; i < 20 && Run("return tostring(ended)") == "0"; ++i)
        player.RunFrame();
    EXPECT_EQ(Run("return tostring(ended) .. ' ' .. tostring(anim.IsPlaying)"), "1 false");
    Run("anim:OnClose()");  // closed already: the callback is gone
    EXPECT_EQ(Run("return tostring(ended)"), "1");
    // Straight ahead along z is a turn of 270 degrees about y, not 0.
    EXPECT_EQ(Run("local v = CS.MapPathAttackAnimation.GetDirectAngle(CS.engine.Vector3(0, 0, 1)) "
                  "return tostring(v.y)"),
              "270.0");
}

// The legion head widget as a script reaches it: unbound it stays hidden whatever it is told.
TEST_F(MapBattleScriptsTest, TheLegionWidgetIsBound) {
    // The type set by the script is kept, while activeSelf stays false even after SetActive(true),
    // as SetElement(nil) gave the widget nothing to show.
    EXPECT_EQ(Run(R"(
local go = CS.engine.GameObject("head")
local area = go:AddComponent("LegionArea")
area.legionType = 2
area:SetElement(nil)
area:UpdateInfo()
area:SetActive(true)
return tostring(area.legionType) .. " " .. tostring(go.activeSelf))"),
              "2 false");
}

TEST_F(MapBattleScriptsTest, TheLegionEntityIsBound) {
    // A class constant is read straight from the class table, with no object made.
    EXPECT_EQ(Run("return CS.LegionPlayer.LegionHeadUrl"), "Assets/Art/Prefab/UI/WorldLegionHead.prefab");
}

}  // namespace

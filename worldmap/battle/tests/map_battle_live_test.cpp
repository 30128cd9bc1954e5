// The map battles against the demo server's frame server on 127.0.0.1: the client's Lua VM joins
// a room through the game server's TCP service, decodes the protobuf frames with "pb" and feeds the
// controller; a lost connection reconnects after 3 s and rejoins. Each scenario's room ends with
// the digest of its headless run.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "config/data_manager.h"
#include "config/generated/records/map_skill.h"
#include "platform/testing/scratch_dir.h"

#include "net/socket/client_socket_manager.h"
#include "net/socket/tcp_long_net_service.h"
#include "net/socket/thread_const.h"
#include "platform/testing/server_process.h"
#include "platform/testing/test_paths.h"
#include "script/bindings/script_bindings.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "util/game_entry.h"
#include "worldmap/battle/battle_logic.h"
#include "worldmap/battle/battle_net_war.h"
#include "worldmap/battle/map_battle_live_run.h"
#include "worldmap/battle/map_battle_scenario.h"
#include "worldmap/battle/tests/room_fixture.h"
#include "worldmap/core/map_lua_net_bridge.h"
#include "worldmap/core/worldmap_core.h"

namespace {

class MapBattleLiveTest : public room_test::RoomFixture {
protected:
    // The server plays the scenarios of `scenarios` (the demo's when empty).
    explicit MapBattleLiveTest(const std::string& scenarios = "") : server(ServerArgs(scenarios), false) {
        Thread_Const::Socket_MapSleep = 5;
        MapBattleController::SetBattleMgr(nullptr);  // the script table "MapBattleMgr"
        ScriptBindings::Install();
        WorldmapCore::Startup();
        WorldmapBattle::Startup();
        GameEntry::EnsureUpdateRunner();
        ZluaMgr::Instance().Init();
        const std::string& line = server.FirstLine();
        const auto at = line.find("mapbattle=127.0.0.1:");
        if (at != std::string::npos) port = std::stoi(line.substr(at + 20));
    }
    ~MapBattleLiveTest() override {
        ClientSocketManager::Inst().Close();
        for (int i = 0; i < 500 && ClientSocketManager::Inst().ReceiveThreadCount() != 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Thread_Const::Socket_MapSleep = 30;
        MapLuaNetBridge::ResetInstance();
    }
    static std::vector<std::string> ServerArgs(const std::string& scenarios) {
        std::vector<std::string> args{
            "python3", std::string(engine::test::SourceDir()) + "/tools/demo_server/demo_server.py"};
        if (!scenarios.empty()) args.insert(args.end(), {"--map-battle", scenarios});
        return args;
    }
    std::string Run(const std::string& chunk) {
        auto results = ZluaMgr::Instance().LuaEnv()->DoString(chunk, "map battle live");
        return results.empty() || results[0].IsNil() ? std::string() : results[0].As<std::string>();
    }

    MapBattleRoomReport Play(const MapBattleScenario& s, int rate) {
        MapBattleLiveOptions o;
        o.port = port;
        o.rate = rate;
        o.scriptsFolder = std::string(engine::test::SourceDir()) + "/demo/MapBattle";
        return RunMapBattleLive(s, o);
    }

    engine::test::ServerProcess server;
    int port = 0;
};

class MapBattleLiveScenarioTest : public MapBattleLiveTest,
                                  public ::testing::WithParamInterface<const char*> {};

// clean: a quiet wild room; storm: a boss room with a late change, a duplicate, an 8 s gap, the
// server's drop, the reconnect 3 s later and the rejoin's burst of missed changes.
TEST_P(MapBattleLiveScenarioTest, PlaysOverTheSocketToItsHeadlessDigest) {
    ASSERT_GT(port, 0) << server.FirstLine();
    std::string error;
    const auto scenario = MapBattleScenario::Load(
        std::string(engine::test::SourceDir()) + "/demo/MapBattle/" + GetParam() + ".json", error);
    ASSERT_TRUE(scenario) << error;
    const MapBattleRoomReport live = Play(*scenario, 4);
    ASSERT_TRUE(live.ended) << Run("return table.concat(MapBattleMgr.log, '; ')");
    const MapBattleRoomReport headless = RunMapBattleScenario(*scenario);
    ASSERT_TRUE(headless.ended);
    EXPECT_EQ(live.syncs, headless.syncs);
    EXPECT_EQ(live.rejoins, headless.rejoins);
    // A live room may also stop while a loaded machine holds the server's frames back; the drop
    // must stop it.
    if (headless.stops > 0) {
        EXPECT_GT(live.stops, 0);
    }
    EXPECT_EQ(live.victory, headless.victory);
    EXPECT_EQ(live.digest, headless.digest) << live.Line() << "\n" << headless.Line();
}

INSTANTIATE_TEST_SUITE_P(Scenarios, MapBattleLiveScenarioTest, ::testing::Values("clean", "storm"));

// A scratch scenario folder, made before the server that reads it.
struct DelayedScenarioFolder {
    DelayedScenarioFolder() {
        std::ifstream proto(std::string(engine::test::SourceDir()) + "/demo/MapBattle/mapbattle.proto");
        std::stringstream text;
        text << proto.rdbuf();
        dir.Write("mapbattle.proto", text.str());
        dir.Write("delayed.json", R"({
            "player": {"roleId": 10},
            "ground": {"fightRoomId": 9077, "pos": {"x": 40, "y": 40}, "fightType": 3},
            "room": {"fightRoomId": 9077, "pos": {"x": 40, "y": 40}, "frameIndex": 0, "objects": [
                {"index": 1, "position": {"x": 38, "y": 40}, "roleId": 10, "troopsId": 1, "initHp": 5000,
                 "maxHp": 5000, "formationInfo": [{"heroId": 101, "soldierId": 1, "soldierNum": 50,
                 "maxHp": 5000}]},
                {"index": 2, "position": {"x": 42, "y": 40}, "roleId": 20, "troopsId": 2, "initHp": 5000,
                 "maxHp": 5000, "formationInfo": [{"heroId": 102, "soldierId": 2, "soldierNum": 50,
                 "maxHp": 5000}]}]},
            "syncs": [{"frameIndex": 20, "fightRoomId": 9077, "syncType": 6, "attackResponse": [
                {"attacker": 1, "heroSkill": 9101, "targets": [{"index": 2, "loss": 1500, "attackType": 1,
                 "current": 3500, "maxHp": 5000}]}]},
                {"frameIndex": 30, "fightRoomId": 9077, "syncType": 3, "buffResponse": [
                    {"index": 2, "isAdd": true, "buffId": 5, "RemianTime": 10}]},
                {"frameIndex": 40, "fightRoomId": 9077, "syncType": 10, "atkHps": [4000, 3000],
                 "attackResponse": [{"attacker": 2, "targets": [{"index": 1, "loss": 1000, "attackType": 1,
                 "current": 4000, "maxHp": 5000}]}]}],
            "end": {"fightRoomId": 9077, "frameIndex": 60, "winRoleId": 10}})");
    }
    engine::test::ScratchDir dir;
};

class MapBattleDelayedLiveTest : private DelayedScenarioFolder, public MapBattleLiveTest {
protected:
    MapBattleDelayedLiveTest() : MapBattleLiveTest(dir.Path().string()) {}
    std::string Scenario() const { return (dir.Path() / "delayed.json").string(); }
};

// A hurt its skill delays lands by the engine clock, which the live run drives at the room's rate,
// and a buff and a pushed attack follow: the room ends with the headless run's state.
TEST_F(MapBattleDelayedLiveTest, ADelayedHurtLandsAsInTheHeadlessRun) {
    ASSERT_GT(port, 0) << server.FirstLine();
    auto skills = std::make_shared<DataIndex::RowList<::map_skill>>();
    skills->push_back(std::make_unique<::map_skill>());
    skills->back()->Id = 9101;
    skills->back()->SkillDelay = 300;
    DataManager::Instance().map_Skills = skills;
    std::string error;
    const auto scenario = MapBattleScenario::Load(Scenario(), error);
    ASSERT_TRUE(scenario) << error;
    const MapBattleRoomReport live = Play(*scenario, 4);
    const MapBattleRoomReport headless = RunMapBattleScenario(*scenario);
    DataManager::Instance().map_Skills = nullptr;
    ASSERT_TRUE(live.ended) << Run("return table.concat(MapBattleMgr.log, '; ')");
    ASSERT_TRUE(headless.ended);
    EXPECT_EQ(headless.hpEnemy, 3500);
    EXPECT_EQ(headless.syncs, 3);
    EXPECT_EQ(live.syncs, headless.syncs);
    EXPECT_EQ(live.hpOwn, headless.hpOwn);
    EXPECT_EQ(live.hpEnemy, headless.hpEnemy) << live.Line() << "\n" << headless.Line();
    EXPECT_EQ(live.digest, headless.digest) << live.Line() << "\n" << headless.Line();
}

}  // namespace

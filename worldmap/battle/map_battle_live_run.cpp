/*
 * Plays one scenario room against a server from start to end. The scripts are loaded first, then
 * the controller is started and the script manager told to join, and a loop advances the engine,
 * the controller and the scripts by the same time step. The room's end reaches the loop through
 * the OnRoomEnded hook, which fills the local report.
 */
#include "worldmap/battle/map_battle_live_run.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/core/player.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "worldmap/battle/battle_logic.h"
#include "worldmap/battle/battle_net_war.h"
#include "worldmap/battle/map_battle_config.h"
#include "worldmap/battle/map_battle_controller.h"
#include "worldmap/battle/worldmap_battle.h"

namespace {

std::string LiveRunFile(const std::string& path) {
    // Binary mode keeps the bytes as they are, without line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void LiveRunLua(const std::string& chunk) {
    ZluaMgr::Instance().LuaEnv()->DoString(chunk, "map battle");
}

}  // namespace

MapBattleRoomReport RunMapBattleLive(const MapBattleScenario& s, const MapBattleLiveOptions& o) {
    const std::string schema = LiveRunFile(o.scriptsFolder + "/mapbattle.proto");
    // The schema is pasted into a Lua long string opened with [==[, so this sequence inside it
    // would close the string early and leave the rest to be parsed as code.
    if (schema.find("]==]") != std::string::npos)
        throw std::runtime_error("mapbattle.proto: unexpected \"]==]\"");
    LiveRunLua(LiveRunFile(o.scriptsFolder + "/MapBattleMgr.lua"));
    MapBattleScenarioGroundRows();
    MapBattleConfig::SetFrameTime(s.frameTime);
    MapBattleController& c = MapBattleController::Instance();
    c.DoStartController();
    c.SetUserInfo(s.roleId, s.legionIndex);
    MapBattleRoomReport report;
    report.room = s.room.fightRoomId;
    report.type = s.ground.fightType;
    BattleLogic::OnRoomEnded = [&report](const BattleLogic& room) { report.TakeEnd(room); };
    std::size_t nextMarch = 0;
    MapBattleScenarioMarches(s, -1.0, nextMarch);
    double gameMs = 0.0;
    LiveRunLua("MapBattleMgr.Start([==[" + schema + "]==], '" + o.host + "', " + std::to_string(o.port) +
               ", " + std::to_string(s.room.fightRoomId) + ", " + std::to_string(o.rate) + ")");
    if (o.setUp) o.setUp();
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    engine::Player* player = engine::Player::Current();
    // The limit is measured in wall time and is not multiplied by the rate.
    while (!report.ended && std::chrono::duration<double>(Clock::now() - start).count() < o.limitSeconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const auto now = Clock::now();
        // At rate 10 a wall step of 2 ms gives a dt of 0.02 s and moves gameMs on by 20.
        const double dt = std::chrono::duration<double>(now - last).count() * o.rate;
        last = now;
        gameMs += dt * 1000.0;
        MapBattleScenarioMarches(s, gameMs, nextMarch);
        // The service hands its frames to the scripts; the engine clock runs as fast as the room.
        if (player) MapBattleEngineFrame(*player, dt, static_cast<float>(o.rate));
        c.Update(static_cast<float>(dt));
        c.LateUpdate(static_cast<float>(dt));
        LiveRunLua("MapBattleMgr.Tick(" + std::to_string(dt) + ")");
    }
    // The hook refers to the local report, so a later room end must not find it still set.
    BattleLogic::OnRoomEnded = nullptr;
    LiveRunLua("MapBattleMgr.Stop()");
    c.DoEndController();
    return report;
}

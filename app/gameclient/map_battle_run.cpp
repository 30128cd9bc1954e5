/*
 * Checks the options first, then brings up the engine, script bindings, world map and Lua manager,
 * and hands the scenario to RunMapBattleLive. A bad address or an unloadable scenario returns
 * before the player exists, so neither leaves anything to tear down. The report's line goes to
 * standard output and failures go to standard error, which keeps the output readable by another
 * program.
 */
#include "app/gameclient/map_battle_run.h"

#include <cstdio>
#include <exception>

#include "platform/core/player.h"
#include "script/bindings/script_bindings.h"
#include "script/zlua_mgr.h"
#include "util/game_entry.h"
#include "worldmap/battle/map_battle_controller.h"
#include "worldmap/battle/map_battle_live_run.h"
#include "worldmap/battle/map_battle_scenario.h"
#include "worldmap/battle/worldmap_battle.h"
#include "worldmap/core/worldmap_core.h"

namespace gameclient {

int RunMapBattle(const MapBattleRunOptions& o) {
    MapBattleLiveOptions live;
    // The last colon splits the address, so "::1:7000" gives host "::1" and port 7000.
    const auto colon = o.address.rfind(':');
    try {
        if (colon == std::string::npos || colon == 0) throw std::invalid_argument("no port");
        live.host = o.address.substr(0, colon);
        std::size_t used = 0;
        live.port = std::stoi(o.address.substr(colon + 1), &used);
        // std::stoi stops at the first character it can't convert: "70x" yields 70 with used at 2
        // of 3 characters, so it is refused here. An empty or overflowing number throws from stoi
        // itself and reaches the same handler.
        if (used != o.address.size() - colon - 1 || live.port < 1 || live.port > 65535)
            throw std::invalid_argument("bad port");
    } catch (const std::exception&) {
        std::fprintf(stderr, "gameclient: --map-battle wants HOST:PORT, got '%s'\n", o.address.c_str());
        return 2;
    }
    live.rate = o.rate;
    live.limitSeconds = o.limitSeconds;
    live.setUp = o.setUp;
    live.scriptsFolder = o.content + "/MapBattle";
    std::string error;
    const auto scenario = MapBattleScenario::Load(live.scriptsFolder + "/" + o.scenario + ".json", error);
    if (!scenario) {
        std::fprintf(stderr, "gameclient: %s\n", error.c_str());
        return 1;
    }
    engine::Player::Settings settings;
    settings.mode = engine::Player::Mode::RealTime;
    engine::Player player(settings);
    ScriptBindings::Install();
    WorldmapCore::Startup();
    WorldmapBattle::Startup();
    GameEntry::EnsureUpdateRunner();
    ZluaMgr::Instance().Init();
    MapBattleController::SetBattleMgr(nullptr);  // the requests go to the scripts' "MapBattleMgr"
    try {
        const MapBattleRoomReport report = RunMapBattleLive(*scenario, live);
        if (!report.ended) {
            std::fprintf(stderr, "gameclient: room %lld did not end within %.0f s\n",
                         static_cast<long long>(report.room), o.limitSeconds);
            return 1;
        }
        std::printf("%s\n", report.Line().c_str());
        std::fflush(stdout);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gameclient: map battle: %s\n", e.what());
        return 1;
    }
    return 0;
}

}  // namespace gameclient

#pragma once
// A player's map battle against a frame server (tools/demo_server's map-battle listener): the
// script manager "MapBattleMgr" (MapBattleMgr.lua beside the scenarios) joins the scenario's room
// through the game server's TCP service and hands the decoded messages to the controller, which
// runs here until the room ends. The clocks of the player run `rate` times wall time, and so do
// the room's frames on the server.
//
// The caller has started the scripts (bindings, `ZluaMgr` initialised) and runs a player; the
// controller is started here and ended after the room.

#include <functional>
#include <string>

#include "worldmap/battle/map_battle_scenario.h"

struct MapBattleLiveOptions {
    std::string host = "127.0.0.1";
    int port = 0;
    std::string scriptsFolder;  // MapBattleMgr.lua and mapbattle.proto
    int rate = 10;
    double limitSeconds = 60.0;  // of wall time
    // Runs once the controller stands and the scripts asked for the room, before the first frame.
    std::function<void()> setUp;
};

// What the room did; `ended` false when the limit passed first. A script that cannot be loaded
// throws std::runtime_error.
MapBattleRoomReport RunMapBattleLive(const MapBattleScenario& scenario, const MapBattleLiveOptions& options);

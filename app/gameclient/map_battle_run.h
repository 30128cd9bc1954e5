#pragma once
// `gameclient --mode mapbattle`: a player in one map-battle room of the frame server (the demo
// server's map-battle listener), played through the scripts' "MapBattleMgr" until the room ends;
// its line "mapbattle: room=... digest=..." on standard output.

#include <functional>
#include <string>

namespace gameclient {

struct MapBattleRunOptions {
    std::string content;   // the content folder: MapBattle/<scenario>.json, MapBattleMgr.lua, mapbattle.proto
    std::string address;   // HOST:PORT of the frame server
    std::string scenario;  // the room played is this scenario's
    int rate = 10;         // the player's clocks and the room's frames run rate x wall time
    double limitSeconds = 120.0;
    // Runs once the controller stands and the scripts asked for the room (what it throws ends the
    // run, exit 1).
    std::function<void()> setUp;
};

// 0 once the room ended, 1 when it did not within the limit or could not start (printed), 2 on a
// bad address.
int RunMapBattle(const MapBattleRunOptions& options);

}  // namespace gameclient

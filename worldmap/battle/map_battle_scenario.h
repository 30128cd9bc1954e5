#pragma once
// A fight room's server traffic written down (demo/MapBattle/*.json), and a headless run of it
// through the controller: the ground, the join, each state change and frame index at its arrival
// time, the end, a lost connection and the rejoin with the missed messages in one burst. The run
// steps the controller at 60 frames a second of game time until the room ends by its last frame.
//
// The file: {"frameTime" (ms, 50 by default), "player": {"roleId", "legionIndex"}, "ground":
// FightingStartResponse, "room": FightRoomInfoResponse (joined at 0), "syncs": [StateSync + "at"], "repeat":
// [{"from", "to", "every", "sync": StateSync}], "frameIndices": [SyncFrameIndex + "at"], "end":
// FightingEndResponse + "at", "drop": {"at"}, "rejoin": FightRoomInfoResponse + "at", "marches":
// [LegionPlayerVO + "at"]}; "at" is milliseconds of game time since the join, by default the frame's own
// time (50 ms a frame from the room's frame index); a march record without one comes before the join.
// March records are the scripts' own (no server message): every run hands them over itself.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "worldmap/battle/legion_unit_control.h"
#include "worldmap/battle/map_battle_records.h"

class BattleLogic;
namespace engine {
class Player;
}

// A server message and when it arrives (scenario milliseconds). At namespace scope: a nested class
// with member initializers is not default-constructible inside its enclosing class, which the
// optional members below need.
template <class T>
struct MapBattleTimed {
    double at = 0.0;
    T value;
};

struct MapBattleScenario {
    template <class T>
    using Timed = MapBattleTimed<T>;

    std::string name;
    std::int32_t frameTime = 50;  // the server's frame length, ms (MapBattleConfig.SetFrameTime)
    std::int64_t roleId = 0;      // the player (MapBattleController.SetUserInfo)
    std::int64_t legionIndex = 0;
    FightingStartResponse ground;
    FightRoomInfoResponse room;
    std::vector<Timed<StateSync>> syncs;  // in arrival order
    std::vector<Timed<SyncFrameIndex>> frameIndices;
    std::optional<Timed<FightingEndResponse>> end;
    std::optional<double> dropAt;
    std::optional<Timed<FightRoomInfoResponse>> rejoin;
    std::vector<Timed<LegionPlayerVO>> marches;  // in arrival order; at < 0: before the join

    // The scenario of a file, or none with `error` naming what was wrong and where.
    static std::optional<MapBattleScenario> Load(const std::string& path, std::string& error);
    static std::optional<MapBattleScenario> Parse(const std::string& text, const std::string& name,
                                                  std::string& error);
};

// What one room did, as the run reports it.
struct MapBattleRoomReport {
    std::int64_t room = 0;
    std::int32_t type = 0;
    std::int32_t frames = 0;
    std::int32_t syncs = 0;
    std::int32_t remedy = 0;
    std::int32_t catchups = 0;
    std::int32_t stops = 0;
    std::int32_t rejoins = 0;
    std::string result;
    bool victory = false;
    std::uint64_t digest = 0;
    // The room's units at its end: held, alive, the hit points of the player's side and of the
    // others, and the marches then on the map.
    std::int32_t units = 0;
    std::int32_t alive = 0;
    std::int64_t hpOwn = 0;
    std::int64_t hpEnemy = 0;
    std::int32_t marches = 0;
    // The most unit renders the room's registry held at once, and the most soldier models handed
    // out at once against the soldier budget.
    std::int32_t renders = 0;
    std::int32_t soldiers = 0;
    std::int32_t soldierLimit = 0;
    // The presentation since the controller started: skill contexts run by a handle and dropped,
    // damage numbers shown, and the most unit heads in use at once.
    std::int64_t skillsRun = 0;
    std::int64_t skillsDropped = 0;
    std::int64_t texts = 0;
    std::int32_t heads = 0;
    bool ended = false;

    // The figures of a room that has just ended; `ended` becomes true.
    void TakeEnd(const BattleLogic& room);
    // "mapbattle: room=<id> type=<n> ... digest=<16 hex> units=<n> alive=<n> hp=<own>/<enemy> marches=<n>
    // renders=<peak> soldiers=<peak>/<limit> skills=<run>/<dropped> texts=<shown> heads=<peak>"
    std::string Line() const;
    // The same keys as one JSON object.
    std::string Json() const;
};

// The ground rows 9501, 9502 and 9505 when the content brought no buildings table.
void MapBattleScenarioGroundRows();

// Hands the controller the march records due by `at` ms, from `next` on.
void MapBattleScenarioMarches(const MapBattleScenario& scenario, double at, std::size_t& next);

// Runs one frame of `player` whose game time advances `dt` seconds, the room's own step, so what
// waits on the engine clock (a skill's delayed hurt) keeps pace with the room. A real-time player's
// frame is scaled by `realTimeScale` instead (its step is measured, not known ahead).
void MapBattleEngineFrame(engine::Player& player, double dt, float realTimeScale = 1.0f);

// Runs the scenario on the map-battle controller (started and ended here) for at most
// `limitSeconds` of game time; `ended` tells whether the room ran out.
MapBattleRoomReport RunMapBattleScenario(const MapBattleScenario& scenario, double limitSeconds = 600.0);

#pragma once
// The battle mode entries' shared pattern. Each entry is a row of what differs (ModeEntryRow: the
// set-up steps it takes, where the enemy spawn and the team stand, which scene objects it needs,
// which script table it reads) and a context per call (ModeEntry) that the load step and the
// later callbacks share. The steps the entries have in common are GameCtrl's: BeginModeEntry
// (set-up), LoadModeScene (scene load, failure path), PlaceModeSides (spawn point, team start,
// environment, music, loading view, camera), PlaceModeHeroes (a script team into the slot
// templates, its reports counted), FinishModeEntry (the caller's callback after a delay) and
// ModeEntryFailed. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/game_ctrl.h"
#include "platform/math/vector3.h"
#include "script/lua/lua_ref.h"

class fb;

struct GameCtrl::ModeEntryRow {
    const char* name = "";                   // the entry's operation, for messages
    GameType type = GameType::None;          // None: the caller's type
    std::optional<bool> showSoldier;         // ShowOrHideSoldier(flag), when set
    bool setLastGameType = false;            // remember the type before the entry
    bool stopHangUp = false;                 // leave the hang-up display when it runs
    bool resetSpeed = false;                 // SetGameSpeed(1, false)
    bool clearWall = false;                  // isHavWall = false
    bool reloadSameScene = false;            // reload even the scene last loaded
    std::optional<engine::Vector3> spawnAt;  // where "EnemySpawn" is put (as in the scene: none)
    std::optional<float> teamDistance;       // the team starts this far before the spawn
    bool findBarrier = false;                // "BarrierSpawn" into barrierSpawn
    bool playMusic = false;                  // music-control 100002 at 0.65
    bool closeLoading = false;               // ResLoading.Close
    bool initCamera = false;                 // MainCamera.InitCameraPos
    const char* scriptTable = nullptr;       // the script table the entry needs ("PVPMgr", ...)
};

// One call of an entry: its row, arguments and the caller's callback; alive until the last
// callback of the call has run (GameCtrl keeps it meanwhile).
class ModeEntry {
public:
    const GameCtrl::ModeEntryRow* row = nullptr;
    std::function<void()> callback;
    std::string sceneName;
    std::int32_t page = 1;
    std::int32_t round = 0;   // PVP round
    std::int32_t fbId = 0;    // stage, layer or town stage
    std::int32_t cityId = 0;  // town number
    std::int32_t modelLv = 0;
    std::int32_t other = 0;  // the entry's own extra number (exploreCopyId, enemyLv, townId)
    std::string text;        // the entry's own text (roleId)
    const ::fb* stageRow = nullptr;
    lua::LuaRef data;  // script data handed in (a team table)
    lua::LuaRef players;
    // The call's own spawn position and team distance (over the row's).
    std::optional<engine::Vector3> spawnAt;
    std::optional<float> teamDistance;
    bool finished = false;
    bool spawnRequested = false;

    // The caller's callback, once (the delayed step of FinishModeEntry).
    void Finish();
};

// What PlaceModeHeroes does with one team.
struct ModeHeroOptions {
    bool withExtras = false;               // "attrs" and "strAddSkill" go to the slot model
    std::optional<std::int32_t> expected;  // the scripts' own count, compared with the placed one
};

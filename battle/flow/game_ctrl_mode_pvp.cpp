// GameCtrl's player-against-player entries: a PVP round (its formation from "PVPMgr", then the
// opponent), the replay's scene and the peak-PVP battle set up by the peak-PVP service.
#include <utility>

#include "battle/flow/enemy_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/flow_helpers.h"
#include "battle/flow/mode_entry.h"
#include "battle/flow/mode_scripts.h"
#include "battle/targeting/fight_task_log.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_simulation_links.h"
#include "battle/units/i_targeting_links.h"
#include "battle/units/i_ui_framework_links.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace {

using GT = GameCtrl::GameType;
using flow_detail::AnyOf;
using flow_detail::Fire;

// Enters the player-against-player battles and the replay scene. A PVP round loads its scene,
// starts its logs, places the heroes that "PVPMgr" lists for the round and then asks for the
// opponent; the entry's finish is handed down this chain as a callback. The replay only prepares
// an empty field, and peak PVP leaves the round's setup and the caller's callback to its service.
// The controller's heroNum and createNum hold the expected and placed heroes of the current PVP
// round.
const GameCtrl::ModeEntryRow kPVP{
    .name = "EnterPVP",
    .showSoldier = true,
    .resetSpeed = true,
    .clearWall = true,
    .spawnAt = engine::Vector3{0.0f, 0.0f, 65.5f},
    .teamDistance = 40.0f,
    .playMusic = true,
    .closeLoading = true,
    .scriptTable = "PVPMgr",
};

const GameCtrl::ModeEntryRow kReplay{
    .name = "EnterReplay",
    .type = GT::Replay,
    .showSoldier = false,
    .resetSpeed = true,
    .clearWall = true,
    .reloadSameScene = true,
    .spawnAt = engine::Vector3{0.0f, 0.0f, 65.5f},
    .teamDistance = 40.0f,
    .playMusic = true,
};

// Like the PVP row, this one names no game type: the caller passes it, and RoundedLog later
// decides from it how the task log is started.
const GameCtrl::ModeEntryRow kPeakPVP{
    .name = "EnterPeakPVP",
    .showSoldier = true,
    .stopHangUp = true,
    .resetSpeed = true,
    .clearWall = true,
    .spawnAt = engine::Vector3{0.0f, 0.0f, 65.5f},
    .teamDistance = 40.0f,
    .playMusic = true,
    .closeLoading = true,
};

// Record and SuperPVP keep one task log over their rounds.
bool RoundedLog(GT type) {
    return AnyOf(type, {GT::Record, GT::SuperPVP});
}

}  // namespace

void GameCtrl::EnterPVP(std::function<void()> callback, GameType gtype, std::int32_t pvpround) {
    RW_PATCH(GameCtrl, EnterPVP, callback, gtype, pvpround);
    auto entry = BeginModeEntry(kPVP, gtype, pvpround, std::move(callback));
    entry->round = pvpround;
    const std::string scene = gtype == GT::PVP ? "Map10" : "Map10_High";
    LoadModeScene(entry, scene, engine::Owned(this, [this, entry](ModeEntry& e) {
                      if (!PlaceModeSides(e)) return;
                      const std::string opponent = OpponentIdText();
                      const auto type = static_cast<std::int32_t>(mGameType);
                      // A PVP battle starts a task log on each entry. A Record battle starts one
                      // in round 1, and its round 2 goes on writing to that log.
                      if (!RoundedLog(mGameType) || e.round == 1)
                          FightTaskLog::Instance().StartBattle(type, e.round, opponent);
                      StartModeLogs(0, false, 0, 0, e.sceneName, opponent, e.round, false);
                      std::function<void()> cb = [entry] { entry->Finish(); };
                      // The logs are started before this call, so they are running before the
                      // round's heroes and enemies are requested.
                      UpdatePvpRoundData(e.round, std::move(cb));
                  }));
}

// Places the round's heroes and then the opponent. The round number is the key into both script
// tables, fightTeamData for the team and heroNumList for the expected count. If there is no team
// for the round, the enemies are requested directly.
void GameCtrl::UpdatePvpRoundData(std::int32_t round, std::function<void()> callback) {
    RW_PATCH(GameCtrl, UpdatePvpRoundData, round, callback);
    FightTeam* team = FightTeam::Instance();
    if (team) team->ClearActiveSkill();
    const lua::LuaRef mgr = ModeScripts::Table("PVPMgr");
    const lua::LuaRef teams = ModeScripts::Field(mgr, "fightTeamData");
    const lua::LuaRef counts = ModeScripts::Field(mgr, "heroNumList");
    createNum = 0;
    heroNum = 0;
    const lua::LuaRef roundTeam = ModeScripts::Field(teams, std::int64_t{round});
    // The count is read only when the team table exists; otherwise heroNum keeps the 0 set above.
    if (teams.IsTable()) heroNum = ModeScripts::AsInt(ModeScripts::Field(counts, std::int64_t{round}));
    if (roundTeam.IsTable()) {
        if (team) team->ClearActiveSkill();
        // This entry only gives PlaceModeHeroes a row to work from. It is not added to
        // m_modeEntries, and the mode's own entry is finished through the callback.
        auto entry = std::make_shared<ModeEntry>();
        entry->row = &kPVP;
        ModeHeroOptions options;
        options.expected = heroNum;
        // Decides which path requests the enemies, so that only one does. With a count of 3 the
        // hero callback does it and this function returns early; with a count of 0 the last line
        // does it without waiting.
        const bool wait = heroNum != 0;
        // The callback is copied here, not moved, because the last line still needs it when
        // nothing is waited for.
        PlaceModeHeroes(entry, roundTeam, options, [this, wait, round, callback] {
            createNum = heroNum;
            if (wait) creatEnemies(round, callback);
        });
        if (wait) return;
    }
    creatEnemies(round, std::move(callback));
}

void GameCtrl::creatEnemies(std::int32_t round, std::function<void()> callback) {
    RW_PATCH(GameCtrl, creatEnemies, round, callback);
    EnemyManager* enemies = EnemyManager::Instance();
    if (!enemies) return;
    // The caller's callback runs before "PVPSceneLoaded", and that event is fired for round 1
    // only; later rounds get just the icon update and the callback.
    enemies->SpawnPVPEnemies(enemySpawn.Get(), round, [round, callback] {
        Fire("UpdateHeroSkillIcon");
        if (callback) callback();
        if (round == 1) Fire("PVPSceneLoaded");
    });
}

void GameCtrl::EnterReplay(const std::string& sceneName, std::function<void()> callback) {
    RW_PATCH(GameCtrl, EnterReplay, sceneName, callback);
    BattleLinks::Presentation().ToggleAllInstancVisible(true);
    auto entry = BeginModeEntry(kReplay, GT::Replay, 1, std::move(callback));
    LoadModeScene(entry, sceneName, engine::Owned(this, [this, entry](ModeEntry& e) {
                      if (!PlaceModeSides(e)) return;
                      reportGuanId = 0;
                      // The replay begins with no enemies at the spawn anchor. This is a static
                      // call, so it needs no manager instance.
                      EnemyManager::DestroyAllEnemy(enemySpawn.Get());
                      entry->Finish();
                  }));
}

void GameCtrl::EnterPeakPVP(std::function<void()> callback, GameType gtype) {
    RW_PATCH(GameCtrl, EnterPeakPVP, callback, gtype);
    auto entry = BeginModeEntry(kPeakPVP, gtype, 1, std::move(callback));
    LoadModeScene(
        entry, "Map11", engine::Owned(this, [this, entry](ModeEntry& e) {
            const std::int32_t a = BattleLinks::Simulation().PeakPVPGetRound();
            // The window is opened before the sides are placed, so it appears even if the step
            // ends on the next line.
            BattleLinks::UIFramework().OpenWindow("FightWindow");
            if (!PlaceModeSides(e)) return;
            const std::string opponent = OpponentIdText();
            const auto type = static_cast<std::int32_t>(mGameType);
            // Types outside RoundedLog start a log under the service's current round. Record and
            // SuperPVP start one only in round 1, so a round 2 adds to the log already open.
            if (!RoundedLog(mGameType))
                FightTaskLog::Instance().StartBattle(type, a, opponent);
            else if (a == 1)
                FightTaskLog::Instance().StartBattle(type, 1, opponent);
            BattleLinks::Targeting().FightLogSetGameId(BattleLinks::Simulation().PeakPVPGameId());
            StartModeLogs(0, false, 1, 0, "Map11", opponent, a, true);
            // The service sets the round up; the caller's callback is its to run.
            BattleLinks::Simulation().PeakPVPUpdatePvpRoundData(std::exchange(entry->callback, nullptr));
            // The callback has been moved out to the service, so the entry is only marked as
            // finished here and Finish() is not called.
            entry->finished = true;
        }));
}

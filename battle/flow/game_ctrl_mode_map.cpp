// GameCtrl's map and other entries: world-map PVE, the grid city ("GridCityMgr"), the secret
// area, the rob city fought in the current scene, tower defence, and the switches to and from the
// world-map scene.
#include <utility>

#include "battle/flow/enemy_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/flow_helpers.h"
#include "battle/flow/mode_entry.h"
#include "battle/flow/mode_scripts.h"
#include "battle/units/i_boot_links.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_targeting_links.h"
#include "battle/units/i_tower_links.h"
#include "battle/units/i_troop_flow_links.h"
#include "config/data_manager.h"
#include "config/generated/records/fb.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "script/script_call.h"
#include "util/p.h"

namespace {

using GT = GameCtrl::GameType;
using flow_detail::Fire;

// Starts the battles and scene switches that belong to the map. The usual path begins a ModeEntry
// from a constant row, loads the scene, places the sides in the scene step, spawns what the mode
// needs and then finishes the entry. The entry carries the stage row, ids and callback across
// these asynchronous steps. Rob city leaves out the scene load and does its work in one call,
// while the world map builds its entry by hand and has no sides to place. Grid city is the longest
// chain, since its heroes may have to be placed before its enemies are requested.
const GameCtrl::ModeEntryRow kWorldPVE{
    .name = "EnterWorldPVE",
    .type = GT::WorldMap_PVE,
    .showSoldier = true,
    .findBarrier = true,
    .playMusic = true,
    .closeLoading = true,
};

// No spawn point or team distance is given here: the placeSides lambda in EnterGridCityFight sets
// both positions once the enemies have loaded.
const GameCtrl::ModeEntryRow kGridCity{
    .name = "EnterGridCityFight",
    .type = GT::GridCity,
    .showSoldier = true,
    .clearWall = true,
    .reloadSameScene = true,
    .findBarrier = true,
    .playMusic = true,
    .closeLoading = true,
    .scriptTable = "GridCityMgr",
};

const GameCtrl::ModeEntryRow kSecretArea{
    .name = "EnterSecretAreaFight",
    .type = GT::SecretArea,
    .showSoldier = true,
    .clearWall = true,
    .spawnAt = engine::Vector3{0.0f, 0.0f, 65.5f},
    .teamDistance = 40.0f,
    .findBarrier = true,
    .playMusic = true,
    .closeLoading = true,
    .initCamera = true,
};

const GameCtrl::ModeEntryRow kRobCity{
    .name = "EnterRobCity",
    .type = GT::RobCity,
    .showSoldier = true,
    .resetSpeed = true,
    .clearWall = true,
};

// The row names no game type because the caller of EnterTownerDefense passes it.
const GameCtrl::ModeEntryRow kTowerDefense{
    .name = "EnterTownerDefense",
    .showSoldier = true,
    .resetSpeed = true,
    .clearWall = true,
};

// Only a name is needed, since EnterWorldMap does not go through BeginModeEntry.
const GameCtrl::ModeEntryRow kWorldMap{
    .name = "EnterWorldMap",
};

// A script table's function called without arguments, when the scripts have it.
void CallScript(const char* table, const char* function) {
    if (ScriptCall::Has(table, function)) ScriptCall::Call(table, function);
}

}  // namespace

void GameCtrl::EnterWorldPVE(std::int32_t fbId, std::int32_t round, std::function<void()> callback) {
    RW_PATCH(GameCtrl, EnterWorldPVE, fbId, round, callback);
    auto entry = BeginModeEntry(kWorldPVE, GT::WorldMap_PVE, 1, std::move(callback));
    SetsceneName("Map8");
    LoadModeScene(entry, "Map8", engine::Owned(this, [this, entry](ModeEntry& e) {
                      // A false result ends the step, leaving the entry unfinished by it; the
                      // other scene steps here use the same check.
                      if (!PlaceModeSides(e)) return;
                      FinishModeEntry(entry, 0.4f);
                  }));
}

void GameCtrl::EnterGridCityFight(std::int32_t fbId, std::int32_t modelLv, std::int32_t gateLevel,
                                  std::function<void()> callback) {
    RW_PATCH(GameCtrl, EnterGridCityFight, fbId, modelLv, gateLevel, callback);
    const ::fb* row = DataManager::Instance().GetFbById(fbId);
    auto entry = BeginModeEntry(kGridCity, GT::GridCity, 1, std::move(callback));
    entry->fbId = fbId;
    entry->modelLv = modelLv;
    entry->stageRow = row;
    // The entry has already begun at this point, so a missing row is reported through
    // ModeEntryFailed with that entry instead of by a plain return.
    if (!row) {
        ModeEntryFailed(*entry, "there is no stage row " + std::to_string(fbId));
        return;
    }
    LoadModeScene(
        entry, row->scenename, engine::Owned(this, [this, entry](ModeEntry& e) {
            if (!PlaceModeSides(e)) return;
            const lua::LuaRef mgr = ModeScripts::Table("GridCityMgr");
            const lua::LuaRef data = ModeScripts::Field(mgr, "fightTeamData");
            // Copied into the nested callbacks below, because it has to run after the enemies have
            // loaded, long after this step has returned.
            const auto placeSides = [this](bool resetCamera) {
                if (engine::Transform* spawn = enemySpawn.Get()) {
                    spawn->SetPosition({0.0f, 0.0f, 65.5f});
                    // The team stands 40 in front of the spawn point: z 65.5 less 40 gives 25.5.
                    // The controller's own transform moves there too, so teamInitPos and the
                    // transform stay equal.
                    teamInitPos = spawn->Position() - engine::Vector3{0.0f, 0.0f, 40.0f};
                    GetTransform()->SetPosition(teamInitPos);
                }
                // AfterEnterGridCityFight has already set the camera up, but before this move.
                // Passing true sets it up again from the new positions.
                if (resetCamera) BattleLinks::Presentation().InitCameraPos();
            };
            // With team data, the order is heroes, then enemies, then skills and positions.
            // Without it the hero stage is skipped and the enemies are requested at once.
            if (data.IsTable()) {
                if (FightTeam* team = FightTeam::Instance()) team->ClearActiveSkill();
                // Read now and carried along by value, whereas fightTeamSkill below is read from
                // the table only after the enemies have loaded.
                const std::string inspire = ModeScripts::Text(data, "strInspireSkill");
                ModeHeroOptions options;
                options.withExtras = true;
                PlaceModeHeroes(
                    entry, ModeScripts::Field(data, "battle"), options, [this, entry, inspire, placeSides] {
                        AfterEnterGridCityFight(
                            entry->stageRow, entry->fbId, entry->modelLv, [entry, inspire, placeSides] {
                                P::LogError("----------迷雾之地资源加载完成后的回调");
                                BattleLinks::Tower().AddRetainInspireSkills(inspire, false);
                                const std::string teamSkill =
                                    ModeScripts::Text(ModeScripts::Table("GridCityMgr"), "fightTeamSkill");
                                if (!teamSkill.empty())
                                    BattleLinks::Tower().AddRetainInspireSkills(teamSkill, true);
                                placeSides(false);
                                // The controller is looked up again at this late stage, and
                                // nothing is finished if it no longer exists.
                                if (GameCtrl* ctrl = GameCtrl::Instance()) ctrl->FinishModeEntry(entry, 0.4f);
                            });
                    });
                return;
            }
            AfterEnterGridCityFight(e.stageRow, e.fbId, e.modelLv, [entry, placeSides] {
                placeSides(true);
                if (GameCtrl* ctrl = GameCtrl::Instance()) ctrl->FinishModeEntry(entry, 0.4f);
            });
        }));
}

// Requests the city's enemies and, once they report, runs the shared tail of both grid city paths:
// script hook, weather, camera, fight view, the caller's step, then the logs. The step finishes
// the entry, so FinishModeEntry is called before StartModeLogs.
void GameCtrl::AfterEnterGridCityFight(const ::fb* row, std::int32_t fbId, std::int32_t modelLv,
                                       std::function<void()> step) {
    RW_PATCH(GameCtrl, AfterEnterGridCityFight, row, fbId, modelLv, step);
    EnemyManager* enemies = EnemyManager::Instance();
    if (!enemies) return;
    enemies->SpawnAtkCityEnemies(enemySpawn.Get(), fbId, modelLv, [this, row, fbId, step] {
        P::LogError("----------迷雾之地资源加载完成后的回调1");
        CallScript("GridCityMgr", "OnBattleSceneLoaded");
        BattleLinks::Presentation().AddWeatherEffect(true, true);
        BattleLinks::Presentation().InitCameraPos();
        BattleLinks::Presentation().SwitchToFightView();
        if (step) step();
        // A null row is tolerated here and logs a combat number of 0 and an empty scene name.
        StartModeLogs(fbId, true, fbId, row ? row->combatNum : 0, row ? row->scenename : std::string(), "0",
                      0, false);
    });
}

void GameCtrl::EnterSecretAreaFight(std::int32_t fbId, std::int32_t modelLv, std::int32_t Id,
                                    std::int32_t exploreCopyId, std::function<void()> callback) {
    RW_PATCH(GameCtrl, EnterSecretAreaFight, fbId, modelLv, Id, exploreCopyId, callback);
    const ::fb* row = DataManager::Instance().GetFbById(fbId);
    auto entry = BeginModeEntry(kSecretArea, GT::SecretArea, 1, std::move(callback));
    entry->fbId = fbId;
    entry->modelLv = modelLv;
    // Kept in the entry until the enemies have loaded, because the logs are started under this id
    // and not under fbId.
    entry->other = exploreCopyId;
    entry->stageRow = row;
    if (!row) {
        ModeEntryFailed(*entry, "there is no stage row " + std::to_string(fbId));
        return;
    }
    LoadModeScene(entry, row->scenename, engine::Owned(this, [this, entry](ModeEntry& e) {
                      if (!PlaceModeSides(e)) return;
                      EnemyManager* enemies = EnemyManager::Instance();
                      if (!enemies) return;
                      enemies->SpawnAtkCityEnemies(enemySpawn.Get(), e.fbId, e.modelLv, [this, entry] {
                          CallScript("SecretAreaMgr", "OnBattleSceneLoaded");
                          BattleLinks::Presentation().AddWeatherEffect(true, true);
                          FinishModeEntry(entry, 0.4f);
                          // The pointer can be used without a check, because a missing stage row
                          // returned before the scene load was requested.
                          const ::fb* r = entry->stageRow;
                          StartModeLogs(entry->other, true, entry->other, r->combatNum, r->scenename, "0", 0,
                                        false);
                      });
                  }));
}

void GameCtrl::EnterRobCity() {
    RW_PATCH(GameCtrl, EnterRobCity);
    auto entry = BeginModeEntry(kRobCity, GT::RobCity, 1, nullptr);
    // There is no scene load and no callback to wait for, so the entry is marked finished at once
    // and the rest runs straight through.
    entry->finished = true;
    // The fight stays in the current scene, so the anchor is looked up by name there. If the
    // object is not found, enemySpawn keeps its earlier value.
    if (engine::GameObject* spawn = engine::GameObject::Find("EnemySpawn"))
        enemySpawn = spawn->GetTransform();
    if (EnemyManager* enemies = EnemyManager::Instance()) enemies->SpawnRobCityEnemies(enemySpawn.Get());
    if (engine::Transform* barrier = barrierSpawn.Get()) barrier->GetGameObject()->SetActive(false);
    Fire("ShowFightTeamWindow");
    std::int32_t type =
        ModeScripts::Int(ModeScripts::Field(ModeScripts::Table("Player"), "robCityEnemyData"), "type");
    // Type 0 is logged as 2; other values pass unchanged, so 1 stays 1. The result serves as both
    // ids in the log call.
    if (type == 0) type = 2;
    StartModeLogs(type, true, type, 1, std::string(), OpponentIdText(), 0, false);
}

void GameCtrl::RobCityHideEnvironment() {
    RW_PATCH(GameCtrl, RobCityHideEnvironment);
    engine::GameObject* environment = engine::GameObject::Find("Environment");
    if (!environment) return;
    // The transform is stored before the object is switched off, so the hidden environment can
    // still be reached through environmentTrans.
    environmentTrans = environment->GetTransform();
    environment->SetActive(false);
}

void GameCtrl::EnterTownerDefense(const std::string& sceneName, std::function<void()> callback,
                                  GameType gtype) {
    RW_PATCH(GameCtrl, EnterTownerDefense, sceneName, callback, gtype);
    auto entry = BeginModeEntry(kTowerDefense, gtype, 1, std::move(callback));
    LoadModeScene(entry, sceneName, engine::Owned(this, [this, entry](ModeEntry& e) {
                      if (BattleLinks::TroopFlow().HasHangUpManager()) BattleLinks::TroopFlow().StopHangUp();
                      // Hang-up and health panels are cleared before the sides are placed, so this
                      // happens even when the placing fails.
                      DelAllHpPanel();
                      if (!PlaceModeSides(e)) return;
                      // Both sides go to the origin, replacing the positions they had after
                      // PlaceModeSides. teamInitPos is reset with the transform so that the two
                      // agree.
                      enemySpawn->SetPosition({});
                      BattleLinks::Boot().Close();
                      teamInitPos = {};
                      GetTransform()->SetPosition(teamInitPos);
                      BattleLinks::Targeting().FightLogSetGameId("0");
                      StartModeLogs(0, true, 1, 0, e.sceneName, "0", 0, true);
                      // No enemies are spawned in this step, so the entry is finished directly and
                      // does not wait for a wave.
                      entry->Finish();
                  }));
}

void GameCtrl::EnterWorldMap(const std::string& SceneName, std::function<void()> action) {
    RW_PATCH(GameCtrl, EnterWorldMap, SceneName, action);
    BattleLinks::Presentation().ToggleAllInstancVisible(true);
    // BeginModeEntry is bypassed, so the steps it would do for the entry are done by hand: set the
    // row, store the callback and add it to m_modeEntries.
    auto entry = std::make_shared<ModeEntry>();
    entry->row = &kWorldMap;
    entry->callback = std::move(action);
    m_modeEntries.push_back(entry);
    // The step uses only the entry and never the controller, which is why it is wrapped as
    // unowned.
    LoadModeScene(entry, SceneName, engine::Unowned([entry](ModeEntry&) { entry->Finish(); }));
}

// Reverses the visibility switch made by EnterWorldMap, then leaves the scene change and the
// callback to EnterGuanQia.
void GameCtrl::LeaveWorldMap(std::function<void()> action, bool isMapFight) {
    RW_PATCH(GameCtrl, LeaveWorldMap, action, isMapFight);
    BattleLinks::Presentation().ToggleAllInstancVisible(false);
    EnterGuanQia(std::move(action), isMapFight);
}

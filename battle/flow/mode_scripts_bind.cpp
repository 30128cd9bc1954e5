// What the scripts see of the mode entries: GameCtrl's entries (all but the peak-PVP one, which
// only its loader calls), FightTeam's mode starts, and the enemy spawner's opponent, wall and
// tower-climb operations; a script function as a callback (nil: none).
#include <functional>
#include <string>

#include "battle/flow/enemy_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/flow_scripts.h"
#include "battle/flow/game_ctrl.h"
#include "battle/flow/script_step_detail.h"
#include "platform/core/transform.h"
#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"

namespace {

using flow_detail::Step;

}  // namespace

// The registered strings are the names scripts use, so a C++ member can be renamed freely while a
// changed string breaks its callers. The lambdas accept a script callback as a LuaRef and pass it
// through Step; the other methods are bound by member pointer, so a changed C++ signature there
// also changes what scripts must pass.
void BindModeScripts(ScriptBinder& b) {
    using GT = GameCtrl::GameType;
    // The fields are bound to the members themselves: teamInitPos is written by PlaceModeSides and
    // reportGuanId by StartModeLogs, so a script that reads them before those steps sees the
    // earlier values.
    b.Class<GameCtrl>()
        .Field("teamInitPos", &GameCtrl::teamInitPos)
        .Field("WallIsBroken", &GameCtrl::WallIsBroken)
        .Field("NeutralIsPVP", &GameCtrl::NeutralIsPVP)
        .Field("reportGuanId", &GameCtrl::reportGuanId)
        .Method("EnterPVP", [](GameCtrl& self, const lua::LuaRef& callback, GT gtype,
                               std::int32_t pvpround) { self.EnterPVP(Step(callback), gtype, pvpround); })
        .Method("UpdatePvpRoundData",
                [](GameCtrl& self, std::int32_t round, const lua::LuaRef& callback) {
                    // Here the round comes first and the callback last, unlike EnterPVP, where the
                    // callback leads and the type and round follow.
                    self.UpdatePvpRoundData(round, Step(callback));
                })
        .Method("EnterReplay",
                [](GameCtrl& self, const std::string& sceneName, const lua::LuaRef& callback) {
                    self.EnterReplay(sceneName, Step(callback));
                })
        .Method("EnterBossFight",
                [](GameCtrl& self, std::int32_t bossFbId, const lua::LuaRef& callback) {
                    self.EnterBossFight(bossFbId, Step(callback));
                })
        .Method("EnterBabelFight",
                [](GameCtrl& self, std::int32_t fbId, const lua::LuaRef& callback) {
                    self.EnterBabelFight(fbId, Step(callback));
                })
        .Method(
            "EnterNeutralPlayerTownFight",
            [](GameCtrl& self, std::int32_t townId, std::int32_t modelLv, const lua::LuaRef& fightTeamData,
               const std::string& roleId, const lua::LuaRef& players, const lua::LuaRef& callback) {
                // Only the last argument becomes a C++ callback. fightTeamData and players stay
                // script references, so their contents are not read or converted at this point.
                // The town number leads, as this call carries no fbId.
                self.EnterNeutralPlayerTownFight(townId, modelLv, fightTeamData, roleId, players,
                                                 Step(callback));
            })
        .Method("InitNeutralPlayerTownData", &GameCtrl::InitNeutralPlayerTownData)
        .Method("EnterNeutralTownFight",
                [](GameCtrl& self, std::int32_t fbId, std::int32_t townId, std::int32_t modelLv,
                   std::int32_t enemyLv, const lua::LuaRef& players, const lua::LuaRef& callback) {
                    // Four integers of the same type stand in a row, so a swapped pair still
                    // compiles and binds. Position alone tells them apart, and scripts, lambda and
                    // method have to agree on it.
                    self.EnterNeutralTownFight(fbId, townId, modelLv, enemyLv, players, Step(callback));
                })
        .Method("InitNeutralTownData", &GameCtrl::InitNeutralTownData)
        .Method("EnterAttackTownFight",
                [](GameCtrl& self, std::int32_t fbId, std::int32_t cityId, std::int32_t modelLv,
                   std::int32_t id, const lua::LuaRef& callback) {
                    // The city number is second here, where EnterNeutralTownFight has its town
                    // number, but the fourth integer is id and not an enemy level.
                    self.EnterAttackTownFight(fbId, cityId, modelLv, id, Step(callback));
                })
        .Method("InitAtkCityData", &GameCtrl::InitAtkCityData)
        .Method("CityDie", &GameCtrl::CityDie)
        .Method("AddSkillByNeutralPlayerTown", &GameCtrl::AddSkillByNeutralPlayerTown)
        .Method("EnterWorldPVE",
                [](GameCtrl& self, std::int32_t fbId, std::int32_t round, const lua::LuaRef& callback) {
                    self.EnterWorldPVE(fbId, round, Step(callback));
                })
        .Method("EnterGridCityFight",
                [](GameCtrl& self, std::int32_t fbId, std::int32_t modelLv, std::int32_t gateLevel,
                   const lua::LuaRef& callback) {
                    // A script call with 12, 3, 5 and a function gives fbId 12, modelLv 3 and
                    // gateLevel 5.
                    self.EnterGridCityFight(fbId, modelLv, gateLevel, Step(callback));
                })
        .Method("EnterSecretAreaFight",
                [](GameCtrl& self, std::int32_t fbId, std::int32_t modelLv, std::int32_t id,
                   std::int32_t exploreCopyId, const lua::LuaRef& callback) {
                    // The third integer is id and the fourth exploreCopyId, whereas
                    // EnterAttackTownFight takes its id fourth; an argument list cannot be carried
                    // over from one to the other.
                    self.EnterSecretAreaFight(fbId, modelLv, id, exploreCopyId, Step(callback));
                })
        .Method("EnterRobCity", &GameCtrl::EnterRobCity)
        .Method("RobCityHideEnvironment", &GameCtrl::RobCityHideEnvironment)
        .Method("EnterTownerDefense",
                [](GameCtrl& self, const std::string& sceneName, const lua::LuaRef& callback, GT gtype) {
                    // The callback sits between the scene name and the type, so a script without
                    // one has to pass nil there to reach gtype.
                    self.EnterTownerDefense(sceneName, Step(callback), gtype);
                })
        .Method("EnterWorldMap",
                [](GameCtrl& self, const std::string& sceneName, const lua::LuaRef& action) {
                    self.EnterWorldMap(sceneName, Step(action));
                })
        .Method("LeaveWorldMap", [](GameCtrl& self, const lua::LuaRef& action, bool isMapFight) {
            // The action comes before the flag; a script with no action passes nil to keep the
            // flag in its place.
            self.LeaveWorldMap(Step(action), isMapFight);
        });
    // The two wrapped starts take the same arguments in the same order as GameCtrl's
    // EnterNeutralPlayerTownFight and EnterNeutralTownFight, so a script can use one argument list
    // for either class. Keep the pairs in step when one of them changes.
    b.Class<FightTeam>()
        .Method("StartBossFight", &FightTeam::StartBossFight)
        .Method(
            "StartNeutralPlayerTownFight",
            [](FightTeam& self, std::int32_t townId, std::int32_t modelLv, const lua::LuaRef& fightTeamData,
               const std::string& roleId, const lua::LuaRef& players, const lua::LuaRef& callback) {
                // As in the GameCtrl entry, the team and player values go on as script references
                // and only the callback is converted.
                self.StartNeutralPlayerTownFight(townId, modelLv, fightTeamData, roleId, players,
                                                 Step(callback));
            })
        .Method("StartNeutralTownFight",
                [](FightTeam& self, std::int32_t fbId, std::int32_t townId, std::int32_t modelLv,
                   std::int32_t enemyLv, const lua::LuaRef& players, const lua::LuaRef& callback) {
                    self.StartNeutralTownFight(fbId, townId, modelLv, enemyLv, players, Step(callback));
                })
        .Method("StartAttackTownFight", &FightTeam::StartAttackTownFight)
        .Method("StartAttackFight", &FightTeam::StartAttackFight)
        .Method("StartGridCityFight", &FightTeam::StartGridCityFight)
        .Method("StartSecretAreaFight", &FightTeam::StartSecretAreaFight)
        .Method("StartFightByWorldMap", &FightTeam::StartFightByWorldMap)
        .Method("StartAtkCityAi", &FightTeam::StartAtkCityAi);
    // Both wrapped spawners take the spawn point, a number and the callback, but the number
    // differs in meaning: 2 is the round for SpawnPVPEnemies and fbId for SpawnBabelEnemies. The
    // two counters at the end are bound as members, so scripts read their current values, not
    // copies made when binding.
    b.Class<EnemyManager>()
        .Method("SpawnPVPEnemies",
                [](EnemyManager& self, engine::Transform* trSpawn, std::int32_t round,
                   const lua::LuaRef& callback) { self.SpawnPVPEnemies(trSpawn, round, Step(callback)); })
        .Method("SpawnRobCityEnemies", &EnemyManager::SpawnRobCityEnemies)
        .Method("SpawnWorldRobCityEnemies", &EnemyManager::SpawnWorldRobCityEnemies)
        .Method("SpawnNeutralPlayerTownEnemies", &EnemyManager::SpawnNeutralPlayerTownEnemies)
        .Method("GetEnemyPlayerGodWeaponData", &EnemyManager::GetEnemyPlayerGodWeaponData)
        .Method("GetEnemyAIGodWeaponData", &EnemyManager::GetEnemyAIGodWeaponData)
        .Method("SpawnAtkCityWallEnemies", &EnemyManager::SpawnAtkCityWallEnemies)
        .Method("SpawnNeutralTownWallEnemies", &EnemyManager::SpawnNeutralTownWallEnemies)
        .Method("SpawnNeutralPlayerTownWallEnemies", &EnemyManager::SpawnNeutralPlayerTownWallEnemies)
        .Method("CreateWallArcher", &EnemyManager::CreateWallArcher)
        .Method("SpawnSpiderMini", &EnemyManager::SpawnSpiderMini)
        .Method("SpawnBabelEnemies",
                [](EnemyManager& self, engine::Transform* trSpawn, std::int32_t fbId,
                   const lua::LuaRef& callback) { self.SpawnBabelEnemies(trSpawn, fbId, Step(callback)); })
        .Method("IsEnemyBornOver", &EnemyManager::IsEnemyBornOver)
        .Method("ClearEnemyBornPoints", &EnemyManager::ClearEnemyBornPoints)
        .Field("pvpEnemyNum", &EnemyManager::pvpEnemyNum)
        .Field("pvpEnemyOverNum", &EnemyManager::pvpEnemyOverNum);
}

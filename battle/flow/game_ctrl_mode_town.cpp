// GameCtrl's walled-town entries on "Map4": a neutral town held by another player or by the map,
// and the attack on a town; the road of five sections that moves on when a wall falls (CityDie),
// and the morale skills both sides of a neutral-town battle get at its start.
#include <algorithm>
#include <utility>

#include "battle/flow/enemy_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/flow_helpers.h"
#include "battle/flow/flow_shared_detail.h"
#include "battle/flow/grid_template.h"
#include "battle/flow/mode_entry.h"
#include "battle/flow/mode_scripts.h"
#include "battle/units/enemy.h"
#include "battle/units/hero.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_tower_links.h"
#include "config/data_manager.h"
#include "config/generated/records/fb.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "util/p.h"

namespace {

using GT = GameCtrl::GameType;
using flow_detail::AnyOf;
using flow_detail::Fire;
using flow_detail::UnitOn;

using flow_detail::kRoadSectionGap;
using flow_detail::kSpawnBeyondWall;
// Distance on the z axis only: a spawn at z 100 puts the team at z 50, with x and y unchanged.
// Both the neutral towns and the attack on a town use it.
constexpr float kTownTeamDistance = 50.0f;

const GameCtrl::ModeEntryRow kNeutralPlayerTown{
    .name = "EnterNeutralPlayerTownFight",
    .type = GT::NeutralCity_PVP,
    .showSoldier = false,
    .findBarrier = true,
    .playMusic = true,
    .closeLoading = true,
};

const GameCtrl::ModeEntryRow kNeutralTown{
    .name = "EnterNeutralTownFight",
    .type = GT::NeutralCity_PVE,
    .showSoldier = false,
    .findBarrier = true,
    .playMusic = true,
    .closeLoading = true,
};

// Unlike the two neutral rows this one has showSoldier on. Its type also keeps CityDie from
// setting WallIsBroken, which is done for the neutral types alone.
const GameCtrl::ModeEntryRow kAttackTown{
    .name = "EnterAttackTownFight",
    .type = GT::AtkCity,
    .showSoldier = true,
    .findBarrier = true,
    .playMusic = true,
    .closeLoading = true,
};

// The wall of a road section, and the spawn point 25 beyond it.
void SpawnBeyondWall(engine::Transform* spawn, engine::Transform* section) {
    // A null section or one without this child gives no wall, and the spawn then stays where it
    // was. With a wall at z 200 the spawn goes to z 225, x and y taken from the wall.
    engine::Transform* wall = section ? section->Find("chengqiang01") : nullptr;
    if (spawn && wall) spawn->SetPosition(wall->Position() + engine::Vector3{0.0f, 0.0f, kSpawnBeyondWall});
}

}  // namespace

namespace {

// The start shared by the two neutral towns (set-up; the road laid in the load step).
void NeutralSetUp(GameCtrl& ctrl, bool isPvp) {
    ctrl.NeutralIsPVP = isPvp;
    // CityDie raises this to 1 when the wall falls, so it has to be cleared here or a second
    // battle would begin with the wall counted as broken.
    ctrl.WallIsBroken = 0;
    if (FightTeam* team = FightTeam::Instance())
        for (const std::shared_ptr<GridTemplate>& grid : team->slotTemplate)
            if (grid) grid->SetMeshActive(false);
    // Both lists must exist before the load step: NeutralRoad reads the first section from
    // mapPeriods, and CityDie gives up early when either list is null. New vectors also drop the
    // sections of an earlier battle.
    ctrl.roadObjectPool = std::make_unique<std::vector<engine::Ref<engine::Transform>>>();
    ctrl.mapPeriods = std::make_unique<std::vector<engine::Ref<engine::Transform>>>();
}

// The load step of the neutral towns: the road laid, the team 50 before the spawn, the camera.
engine::Transform* NeutralRoad(GameCtrl& ctrl, bool logLines) {
    if (logLines)
        if (engine::GameObject* map = engine::GameObject::Find("Map"))
            P::LogError("-------------------->日志1-----》" + map->Name());
    // The road comes first because the section returned below is read from the list after this
    // call. An empty list gives a null section, which is handed on to the Init methods.
    ctrl.LayRoad(false);
    engine::Transform* first =
        ctrl.mapPeriods && !ctrl.mapPeriods->empty() ? (*ctrl.mapPeriods)[0].Get() : nullptr;
    if (logLines && first) P::LogError("-------------------->日志2-----》" + first->Name());
    if (engine::Transform* spawn = ctrl.enemySpawn.Get()) {
        // The spawn is read here before the Init method moves it 25 beyond the wall, so the 50 is
        // measured from the spawn's earlier place. Swapping the two steps would shift the team as
        // well.
        ctrl.teamInitPos = spawn->Position() - engine::Vector3{0.0f, 0.0f, kTownTeamDistance};
        ctrl.GetTransform()->SetPosition(ctrl.teamInitPos);
    }
    // Runs once GameCtrl's own transform stands at teamInitPos; called earlier it would work
    // against the old position.
    BattleLinks::Presentation().InitCameraPos();
    return first;
}

}  // namespace

// Works in two stages: the arguments are stored in the entry now, and the step given to
// LoadModeScene reads them back to lay the road, spawn both sides and finish the entry.
void GameCtrl::EnterNeutralPlayerTownFight(std::int32_t townId, std::int32_t modelLv,
                                           const lua::LuaRef& fightTeamData, const std::string& roleId,
                                           const lua::LuaRef& _players, std::function<void()> callback) {
    RW_PATCH(GameCtrl, EnterNeutralPlayerTownFight, townId, modelLv, fightTeamData, roleId, _players,
             callback);
    auto entry = BeginModeEntry(kNeutralPlayerTown, GT::NeutralCity_PVP, 1, std::move(callback));
    NeutralSetUp(*this, true);
    // The entry's fields are general, so each mode decides what they carry: here other is the town
    // id and text is the role id. The load step below has to read them the same way.
    entry->other = townId;
    entry->modelLv = modelLv;
    entry->data = fightTeamData;
    entry->players = _players;
    entry->text = roleId;
    LoadModeScene(entry, "Map4", engine::Owned(this, [this, entry](ModeEntry& e) {
                      // When the sides can't be placed the step ends here, so no road is laid,
                      // nothing is spawned, and neither FinishModeEntry nor the logs run.
                      if (!PlaceModeSides(e)) return;
                      engine::Transform* first = NeutralRoad(*this, false);
                      InitNeutralPlayerTownData(first, e.other, e.modelLv, e.data, e.players);
                      FinishModeEntry(entry, 0.4f);
                      // This mode has no stage id of its own among its arguments, so the fixed
                      // value 1 is reported, and the same 1 goes first into StartModeLogs.
                      reportGuanId = 1;
                      StartModeLogs(1, true, e.other, 1, "Map4", e.text, 0, false);
                  }));
}

// Prepares the wall first and the units after it: the spawn point must be in its final place
// before EnemyManager is given it.
void GameCtrl::InitNeutralPlayerTownData(engine::Transform* section, std::int32_t townId,
                                         std::int32_t modelLv, const lua::LuaRef& fightTeamData,
                                         const lua::LuaRef& _players) {
    RW_PATCH(GameCtrl, InitNeutralPlayerTownData, section, townId, modelLv, fightTeamData, _players);
    // Cleared before the wall enemies are spawned; done afterwards it would throw away whatever
    // that spawning had put in the list.
    wallArcherList.clear();
    SetisHavWall(true);
    // CityDie later takes this section off the road, so it must be the one whose wall is being
    // defended. A null section is stored too, and CityDie then moves nothing into the pool.
    curRoadTran = section;
    SpawnBeyondWall(enemySpawn.Get(), section);
    EnemyManager* enemies = EnemyManager::Instance();
    // The field enemies need the script's team table and are left out without it. The wall enemies
    // below don't depend on it and are spawned either way.
    if (enemies && fightTeamData.IsTable())
        enemies->SpawnNeutralPlayerTownEnemies(enemySpawn.Get(), modelLv, fightTeamData);
    if (enemies) enemies->SpawnNeutralPlayerTownWallEnemies(enemySpawn.Get(), townId, modelLv, section);
    // Without a table the team data is left as it is.
    if (_players.IsTable())
        if (FightTeam* team = FightTeam::Instance()) team->InitTeamDataByWorldMapLua(_players);
}

// Same two stages as the player-held town, but the enemies come from a stage id and a level
// instead of a script table.
void GameCtrl::EnterNeutralTownFight(std::int32_t neutralTownFbId, std::int32_t townId, std::int32_t modelLv,
                                     std::int32_t enemyLv, const lua::LuaRef& players,
                                     std::function<void()> callback) {
    RW_PATCH(GameCtrl, EnterNeutralTownFight, neutralTownFbId, townId, modelLv, enemyLv, players, callback);
    auto entry = BeginModeEntry(kNeutralTown, GT::NeutralCity_PVE, 1, std::move(callback));
    NeutralSetUp(*this, false);
    entry->fbId = neutralTownFbId;
    entry->other = townId;
    entry->modelLv = modelLv;
    // cityId carries the enemy level in this mode, not a city. The load step passes it as the
    // enemyLv argument of InitNeutralTownData, so both places must change together.
    entry->cityId = enemyLv;
    entry->players = players;
    LoadModeScene(entry, "Map4", engine::Owned(this, [this, entry](ModeEntry& e) {
                      if (!PlaceModeSides(e)) return;
                      engine::Transform* first = NeutralRoad(*this, true);
                      InitNeutralTownData(first, e.fbId, e.other, e.modelLv, e.cityId, e.players);
                      FinishModeEntry(entry, 0.4f);
                      StartModeLogs(e.fbId, true, e.fbId, 1, "Map4", "0", 0, false);
                  }));
}

void GameCtrl::InitNeutralTownData(engine::Transform* section, std::int32_t guanId, std::int32_t townId,
                                   std::int32_t modelLv, std::int32_t enemyLv, const lua::LuaRef& players) {
    RW_PATCH(GameCtrl, InitNeutralTownData, section, guanId, townId, modelLv, enemyLv, players);
    wallArcherList.clear();
    SetisHavWall(true);
    // A null section leaves curRoadTran and the spawn point untouched, where the player-held town
    // would store the null.
    if (section) {
        curRoadTran = section;
        SpawnBeyondWall(enemySpawn.Get(), section);
    }
    // Both calls use the spawn point just moved beyond the wall. The field enemies depend on
    // guanId and enemyLv, those on the wall on townId, modelLv and the section.
    if (EnemyManager* enemies = EnemyManager::Instance()) {
        enemies->SpawnNeutralTownEnemies(enemySpawn.Get(), guanId, enemyLv);
        enemies->SpawnNeutralTownWallEnemies(enemySpawn.Get(), townId, modelLv, section);
    }
    if (players.IsTable())
        if (FightTeam* team = FightTeam::Instance()) team->InitTeamDataByWorldMapLua(players);
}

// After the road is laid the load step splits: with a battle table from the script the heroes are
// placed first and the rest follows in a continuation; without it the team is positioned and
// AfterEnterAttackTownFight is called directly.
void GameCtrl::EnterAttackTownFight(std::int32_t attackTownFbId, std::int32_t attackCityId,
                                    std::int32_t modelLv, std::int32_t id, std::function<void()> callback) {
    RW_PATCH(GameCtrl, EnterAttackTownFight, attackTownFbId, attackCityId, modelLv, id, callback);
    auto entry = BeginModeEntry(kAttackTown, GT::AtkCity, 1, std::move(callback));
    roadObjectPool = std::make_unique<std::vector<engine::Ref<engine::Transform>>>();
    entry->stageRow = DataManager::Instance().GetFbById(attackTownFbId);
    mapPeriods = std::make_unique<std::vector<engine::Ref<engine::Transform>>>();
    entry->fbId = attackTownFbId;
    // Values below 2 become 1, so -1, 0 and 1 all give 1 while 3 stays 3. InitAtkCityData sets the
    // team's round only above 1, so a first town leaves the round alone.
    entry->cityId = attackCityId < 2 ? 1 : attackCityId;
    entry->modelLv = modelLv;
    LoadModeScene(
        entry, "Map4", engine::Owned(this, [this, entry](ModeEntry& e) {
            if (!PlaceModeSides(e)) return;
            // Here the road has to be complete: a false result fails the entry before any hero or
            // enemy of the town is set up.
            if (!LayRoad(true)) {
                ModeEntryFailed(e, "the road of five sections is not whole");
                return;
            }
            const lua::LuaRef data = ModeScripts::Field(ModeScripts::Table("AttackTownMgr"), "fightTeamData");
            const lua::LuaRef battle = ModeScripts::Field(data, "battle");
            if (battle.IsTable()) {
                // Must come before the heroes are placed and the inspire skills are added, or it
                // could remove skills that belong to this battle.
                if (FightTeam* team = FightTeam::Instance()) team->ClearActiveSkill();
                const std::string inspire = ModeScripts::Text(data, "strInspireSkill");
                ModeHeroOptions options;
                options.withExtras = true;
                // The continuation captures inspire by value and shares ownership of the entry,
                // since this scope may be gone when it runs. Inspire skills are added only after
                // the heroes are placed, and the enemies are set up after that.
                PlaceModeHeroes(entry, battle, options, [this, entry, inspire] {
                    BattleLinks::Tower().AddRetainInspireSkills(inspire, false);
                    AfterEnterAttackTownFight(entry->stageRow, entry->fbId, entry->cityId, entry->modelLv,
                                              [entry] { entry->Finish(); });
                });
                return;
            }
            // Reached only without a battle table. It puts the team 50 before the spawn, ahead of
            // InitAtkCityData, which moves the spawn beyond the wall.
            if (engine::Transform* spawn = enemySpawn.Get()) {
                teamInitPos = spawn->Position() - engine::Vector3{0.0f, 0.0f, kTownTeamDistance};
                GetTransform()->SetPosition(teamInitPos);
            }
            BattleLinks::Presentation().InitCameraPos();
            AfterEnterAttackTownFight(e.stageRow, e.fbId, e.cityId, e.modelLv, [entry] { entry->Finish(); });
        }));
}

// Sets up the town, announces it, then finishes through an entry of its own. From
// EnterAttackTownFight the callback is the outer entry's Finish, so ending the inner entry is what
// ends the outer one.
void GameCtrl::AfterEnterAttackTownFight(const ::fb* row, std::int32_t guanId, std::int32_t atkCityId,
                                         std::int32_t modelLv, std::function<void()> callback) {
    RW_PATCH(GameCtrl, AfterEnterAttackTownFight, row, guanId, atkCityId, modelLv, callback);
    InitAtkCityData(guanId, atkCityId, modelLv, true);
    Fire("AttackTownSceneLoaded");
    BattleLinks::Presentation().AddWeatherEffect(true, true);
    // FinishModeEntry works on an entry, while this method receives just a callback; the callback
    // is therefore wrapped in a new one, which m_modeEntries also holds.
    auto entry = std::make_shared<ModeEntry>();
    entry->callback = std::move(callback);
    m_modeEntries.push_back(entry);
    FinishModeEntry(entry, 0.4f);
    // The stage row may be null; the log then gets a combat number of 0 and an empty scene name
    // instead of reading through the pointer.
    StartModeLogs(guanId, true, atkCityId, row ? row->combatNum : 0, row ? row->scenename : std::string(),
                  "0", 0, false);
}

void GameCtrl::InitAtkCityData(std::int32_t guanId, std::int32_t cityId, std::int32_t modelLv,
                               bool loadWallMonster) {
    RW_PATCH(GameCtrl, InitAtkCityData, guanId, cityId, modelLv, loadWallMonster);
    // For example town 3 sets round 3, while town 1 leaves the round as it is.
    if (cityId > 1)
        if (FightTeam* team = FightTeam::Instance()) team->SetcurRound(cityId);
    wallArcherList.clear();
    SetisHavWall(true);
    // The front of mapPeriods is the section being fought over. CityDie removes the fallen one, so
    // another call after it finds the next section here.
    curRoadTran = mapPeriods && !mapPeriods->empty() ? (*mapPeriods)[0].Get() : nullptr;
    // With no section there is no wall to place the spawn by, so the method logs the town and
    // returns before any enemy is spawned.
    if (!curRoadTran) {
        P::LogError("InitAtkCityData: the road has no section left; town " + std::to_string(cityId) +
                    " is not set up");
        return;
    }
    SpawnBeyondWall(enemySpawn.Get(), curRoadTran.Get());
    if (EnemyManager* enemies = EnemyManager::Instance()) {
        enemies->SpawnAtkCityEnemies(enemySpawn.Get(), guanId, modelLv, nullptr);
        enemies->SpawnAtkCityWallEnemies(enemySpawn.Get(), curRoadTran.Get(), modelLv, guanId,
                                         loadWallMonster);
    }
}

// Moves the fallen section from the road to the pool and puts the oldest pooled one at the far
// end. From road A B C D E and an empty pool, the falls of A and B only fill the pool; the fall of
// C places A behind E, leaving road D E A and pool B C.
void GameCtrl::CityDie() {
    RW_PATCH(GameCtrl, CityDie);
    if (AnyOf(mGameType, {GT::NeutralCity_PVE, GT::NeutralCity_PVP})) WallIsBroken = 1;
    SetisHavWall(false);
    engine::Transform* section = curRoadTran.Get();
    // The wall becomes a child of its section so that it travels along when the section is
    // recycled. This has to happen before the section can be moved below.
    if (engine::Transform* wall = curWallTran.Get(); wall && section) wall->SetParent(section, true);
    if (!mapPeriods || !roadObjectPool) return;
    if (section) {
        std::erase_if(*mapPeriods,
                      [section](const engine::Ref<engine::Transform>& r) { return r.Get() == section; });
        roadObjectPool->emplace_back(section);
    }
    // Two passed sections stay where they are; only the third one in the pool releases the oldest.
    if (roadObjectPool->size() < 3) return;
    engine::Transform* recycled = roadObjectPool->front().Get();
    roadObjectPool->erase(roadObjectPool->begin());
    if (!recycled) return;
    // The new place is measured from the section at the back of the list, or from the local origin
    // when the road is empty. Appending at the back below keeps that entry the farthest for the
    // next fall.
    engine::Transform* last = mapPeriods->empty() ? nullptr : mapPeriods->back().Get();
    const engine::Vector3 at = last ? last->LocalPosition() : engine::Vector3{};
    recycled->SetLocalPosition(at + engine::Vector3{0.0f, 0.0f, kRoadSectionGap});
    mapPeriods->emplace_back(recycled);
}

// Looks up each side's morale skill once and offers it to the units directly under that side's
// spawn. Children without the expected unit type are skipped, so the units must already be
// parented there when this is called.
void GameCtrl::AddSkillByNeutralPlayerTown() {
    RW_PATCH(GameCtrl, AddSkillByNeutralPlayerTown);
    FightTeam* team = FightTeam::Instance();
    if (!team) return;
    const auto own = team->TryGetMoraleSkill(-1);
    if (engine::Transform* side = team->playerSpawn.Get())
        for (int i = 0; i < side->ChildCount(); ++i)
            if (Hero* hero = UnitOn<Hero>(side->GetChild(i))) team->TryAddMoraleSkill(*hero, own);
    // The enemy side is found under GameCtrl's own enemySpawn, while the player's side above hangs
    // under FightTeam's playerSpawn.
    const auto theirs = team->TryGetMoraleSkillByEnemy(0);
    if (engine::Transform* side = enemySpawn.Get())
        for (int i = 0; i < side->ChildCount(); ++i)
            if (Enemy* enemy = UnitOn<Enemy>(side->GetChild(i))) team->TryAddMoraleSkill(*enemy, theirs);
}

// GameCtrl's boss stage and tower-climb layer entries: the boss wave on the stage row's scene,
// and a layer with its formation filled slot by slot from "BabelMgr" before its enemies come.
#include <utility>

#include "battle/flow/enemy_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/flow_helpers.h"
#include "battle/flow/grid_template.h"
#include "battle/flow/mode_entry.h"
#include "battle/flow/mode_scripts.h"
#include "battle/flow/slot.h"
#include "battle/flow/slot_model.h"
#include "battle/targeting/fight_task_log.h"
#include "battle/units/hero.h"
#include "battle/units/i_boot_links.h"
#include "battle/units/i_ui_controls_links.h"
#include "config/data_manager.h"
#include "config/generated/records/fb.h"
#include "config/generated/records/tower_fb.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "util/p.h"

namespace {

using GT = GameCtrl::GameType;
using flow_detail::Fire;

// Enters the boss stage and the tower-climb layer. Both entries look up their config row first,
// begin a ModeEntry from a constant row below, and hand LoadModeScene a step that places the two
// sides and starts the logs. The boss step asks for one wave and finishes the entry when that wave
// reports. The layer takes a longer path: InitBabelFightData fills the slots, the last counted
// slot to report starts CreateBabelEnemies, and the enemies' callback finishes the entry. The
// callbacks share their state through shared_ptr, because they may run after the function that
// made them has returned.
const GameCtrl::ModeEntryRow kBoss{
    .name = "EnterBossFight",
    .type = GT::Boss,
    .showSoldier = true,
    .setLastGameType = true,
    .clearWall = true,
    .teamDistance = 40.0f,
    .initCamera = true,
};

// Spawn point and team distance are left out here because EnterBabelFight works them out from the
// layer's row and writes them into the entry.
const GameCtrl::ModeEntryRow kBabel{
    .name = "EnterBabelFight",
    .type = GT::Babel,
    .showSoldier = true,
    .setLastGameType = true,
    .closeLoading = true,
    .initCamera = true,
};

}  // namespace

void GameCtrl::EnterBossFight(std::int32_t bossFbId, std::function<void()> callback) {
    RW_PATCH(GameCtrl, EnterBossFight, bossFbId, callback);
    const ::fb* row = DataManager::Instance().GetFbById(bossFbId);
    // The row is checked before BeginModeEntry, so an unknown id begins no entry: the loading
    // views are closed and the callback is dropped without being run.
    if (!row) {
        P::LogError("EnterBossFight: no stage row " + std::to_string(bossFbId) +
                    "; the battle is not entered");
        BattleLinks::Boot().Close();
        BattleLinks::UIControls().SceneLoadWindowCloseView(nullptr);
        return;
    }
    auto entry = BeginModeEntry(kBoss, GT::Boss, 1, std::move(callback));
    if (FightTeam* team = FightTeam::Instance()) team->bAddBossAtk = false;
    entry->fbId = bossFbId;
    entry->stageRow = row;
    LoadModeScene(entry, row->scenename, engine::Owned(this, [this, entry](ModeEntry& e) {
                      // When the sides cannot be placed the step ends here, with no wave, no logs
                      // and no finish from it.
                      if (!PlaceModeSides(e)) return;
                      if (FightTeam* team = FightTeam::Instance()) {
                          // Either branch leaves an existing, empty set, so drop indexes from an
                          // earlier boss fight do not carry over into this one.
                          if (team->bossDropItemIndexs)
                              team->bossDropItemIndexs->clear();
                          else
                              team->bossDropItemIndexs = std::make_unique<std::set<std::int32_t>>();
                      }
                      EnemyManager* enemies = EnemyManager::Instance();
                      if (enemies)
                          enemies->SpawnEnemies(enemySpawn.Get(), e.fbId, 1, [this, entry] {
                              // The wave's counter can fire again; the entry's step acts once.
                              if (entry->spawnRequested) return;
                              // The flag is set before the event and the finish, so a repeated
                              // report, even one raised from inside them, returns at the check
                              // above.
                              entry->spawnRequested = true;
                              Fire("BossSceneLoaded");
                              FinishModeEntry(entry, 0.4f);
                          });
                      const auto type = static_cast<std::int32_t>(mGameType);
                      reportGuanId = e.fbId;
                      // This runs as soon as SpawnEnemies has returned, whether or not the wave
                      // has reported yet. The opponent id is the manager's monsterBossId at that
                      // moment, or "0" when there is no manager.
                      FightTaskLog::Instance().StartBattle(
                          type, 0, std::to_string(enemies ? enemies->monsterBossId : 0));
                      StartModeLogs(e.fbId, false, e.fbId, e.stageRow->combatNum, e.stageRow->scenename, "0",
                                    0, false);
                  }));
}

void GameCtrl::EnterBabelFight(std::int32_t fbId, std::function<void()> callback) {
    RW_PATCH(GameCtrl, EnterBabelFight, fbId, callback);
    const ::tower_fb* row = DataManager::Instance().GetTownFbByLayer(fbId);
    // Unlike the boss entry, a missing layer row still runs the caller's callback, at once and
    // without loading a scene.
    if (!row) {
        if (callback) callback();
        return;
    }
    BattleLinks::UIControls().BattleArrayWindowIsShowArrayView(false);
    auto entry = BeginModeEntry(kBabel, GT::Babel, 1, std::move(callback));
    entry->fbId = fbId;
    // A gap below 1 counts as not configured: enemyGap 0 puts the spawn at z 25, while enemyGap 40
    // puts it at z 40.
    entry->spawnAt =
        engine::Vector3{1.9f, 0.0f, row->enemyGap < 1 ? 25.0f : static_cast<float>(row->enemyGap)};
    // The same rule holds for the distance between the sides: bothGap 0 gives 30, and bothGap 1 is
    // taken as it is.
    entry->teamDistance = row->bothGap < 1 ? 30.0f : static_cast<float>(row->bothGap);
    LoadModeScene(entry, row->sceneName, engine::Owned(this, [this, entry](ModeEntry& e) {
                      if (!PlaceModeSides(e)) return;
                      // This callback travels through InitBabelFightData into CreateBabelEnemies,
                      // so the entry is finished only after the layer's enemies have reported.
                      std::function<void()> cb = [entry] { entry->Finish(); };
                      InitBabelFightData(e.fbId, std::move(cb));
                      StartModeLogs(0, true, e.fbId, 0, e.sceneName, OpponentIdText(), 0, true);
                  }));
}

void GameCtrl::InitBabelFightData(std::int32_t fbId, std::function<void()> callback) {
    RW_PATCH(GameCtrl, InitBabelFightData, fbId, callback);
    FightTeam* team = FightTeam::Instance();
    // Without a fight team there are no slots to fill, so the enemies are requested straight away
    // and keep the callback.
    if (!team) {
        CreateBabelEnemies(fbId, std::move(callback));
        return;
    }
    team->slotGodTemplate.clear();
    team->ClearActiveSkill();
    const std::vector<ModeScripts::HeroEntry> entries =
        ModeScripts::HeroEntries(ModeScripts::Field(ModeScripts::Table("BabelMgr"), "fightTeamData"));
    // Counts the heroes the script lists. It is only compared with the seated count for the log
    // message below; the enemies wait for the seated count.
    std::int32_t scriptCount = 0;
    for (const ModeScripts::HeroEntry& e : entries)
        if (e.id >= 1) ++scriptCount;
    // Reports come from the slots that got a unit: a seat matching no slot places nothing.
    struct Build {
        std::int32_t heroNum = 0;
        std::int32_t createNum = 0;
        std::function<void()> callback;
    };
    // Each slot's callback holds this object, so the counters and the pending callback outlive
    // this function when units are made later.
    auto build = std::make_shared<Build>();
    build->callback = std::move(callback);
    struct Fill {
        SlotModel* model;
        ::Slot* slot;
        ModeScripts::HeroEntry values;
    };
    // The slots are gathered in a first pass so that heroNum is final before any Init runs. If
    // counting and Init shared one loop, a unit reporting at once would see 1 of 1 and bring the
    // enemies in before the other slots were filled.
    std::vector<Fill> fills;
    for (const std::shared_ptr<GridTemplate>& grid : team->slotTemplate) {
        SlotModel* model = grid ? grid->slotModel.Get() : nullptr;
        ::Slot* slot = grid ? grid->slot.Get() : nullptr;
        if (!model || !slot) continue;
        // A slot that no script entry names keeps these defaults and is still initialised below.
        Fill fill{model, slot, {}};
        fill.values.seat = slot->id;
        fill.values.status = 1;
        fill.values.degree = 1;
        fill.values.starLv = 1;
        // The loop does not stop at a match, so the last entry for a seat wins. Two heroes on one
        // seat give a scriptCount of 2 but add 1 to heroNum, and the mismatch is logged.
        for (const ModeScripts::HeroEntry& e : entries)
            if (e.seat == slot->id) fill.values = e;
        fill.values.seat = slot->id;
        if (fill.values.id >= 1) ++build->heroNum;
        fills.push_back(std::move(fill));
    }
    if (scriptCount != build->heroNum)
        P::LogError("InitBabelFightData: \"BabelMgr\" has " + std::to_string(scriptCount) + " heroes, " +
                    std::to_string(build->heroNum) + " find their seat; the enemies follow those");
    const std::int32_t placed = build->heroNum;
    for (Fill& fill : fills) {
        const ModeScripts::HeroEntry& v = fill.values;
        // Copied out for the callback, because v refers into fills, which is gone once this
        // function returns.
        const std::int32_t anger = v.anger;
        const bool counted = v.id >= 1;
        fill.model->Init(
            v.id, 0, false, v.lv, v.degree, v.qualityLv, v.starLv, v.seat, v.breachLev, false,
            std::make_shared<GlobalData::AttrTable>(v.attrs),
            std::make_shared<std::vector<SkillLevel>>(v.strAddSkill),
            [this, build, anger, counted, fbId](std::int32_t id, Hero* hero, SlotModel*) {
                // A counted slot reports even when its unit could not be made (no row, no model):
                // the layer's enemies must not wait for it for ever.
                if (!counted) return;
                if (!hero) P::LogError("InitBabelFightData: unit " + std::to_string(id) + " was not made");
                ++build->createNum;
                if (hero && anger > 0) hero->SetMorale(anger);
                // With five counted slots, the fifth report makes createNum 5 and starts the
                // enemies. Setting heroNum to 99 then keeps a sixth report, which makes createNum
                // 6, from starting them again.
                if (build->createNum == build->heroNum) {
                    build->heroNum = 99;
                    CreateBabelEnemies(fbId, std::exchange(build->callback, nullptr));
                }
            },
            1.0f);
        if (v.isNewSolt) team->AddSlot(v.seat, false);
        fill.slot->SetStatus(v.status);
    }
    // With no counted slot, no report can ever reach the comparison above, so the enemies are
    // started from here.
    if (placed == 0) CreateBabelEnemies(fbId, std::exchange(build->callback, nullptr));
}

void GameCtrl::CreateBabelEnemies(std::int32_t fbId, std::function<void()> callback) {
    RW_PATCH(GameCtrl, CreateBabelEnemies, fbId, callback);
    EnemyManager* enemies = EnemyManager::Instance();
    if (!enemies) return;
    // The flag lives on the heap because the lambda is all that remains when the enemies report; a
    // second report finds it set and does nothing.
    auto done = std::make_shared<bool>(false);
    enemies->SpawnBabelEnemies(enemySpawn.Get(), fbId, [done, callback] {
        if (*done) return;
        *done = true;
        Fire("UpdateHeroSkillIcon");
        Fire("BabelFightSceneLoaded");
        // A second, bare entry carries the callback through FinishModeEntry. For a layer entered
        // through EnterBabelFight, that callback is the one that finishes the mode's own entry.
        auto entry = std::make_shared<ModeEntry>();
        entry->callback = callback;
        // The controller is looked up when the enemies report instead of being captured, so the
        // lambda holds no pointer to it.
        if (GameCtrl* ctrl = GameCtrl::Instance()) {
            ctrl->m_modeEntries.push_back(entry);
            ctrl->FinishModeEntry(entry, 0.4f);
        }
    });
}

// The end of a fight of the slot formation: the death hook that gathers a burst of deaths into one
// delayed check, the check itself (lost, won, a PVP round handed on, or the wave cleared), the
// wave advance that moves the battlefield 90 forward while the formation walks back, and the end
// of transformed forms.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "battle/flow/enemy_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/flow_helpers.h"
#include "battle/flow/game_ctrl.h"
#include "battle/targeting/fight_statistics.h"
#include "battle/targeting/index_table_mgr.h"
#include "battle/units/enemy.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/global_data.h"
#include "battle/units/hero.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_targeting_links.h"
#include "battle/units/i_tower_links.h"
#include "battle/units/unit_fsm.h"
#include "config/data_manager.h"
#include "config/generated/records/fb.h"
#include "foundation/mono/coroutine_manager.h"
#include "foundation/mono/rw_single_mono.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "script/zlua_mgr.h"

namespace {

using GT = GameCtrl::GameType;
using GS = GameCtrl::GameStatus;

// Decides when a fight ends and what follows. A death starts a delayed routine that calls
// CheckFightOver, which picks one outcome: countdown over, lost, won, wave advance or no change.
// Final outcomes move curGameStatus away from Fighting, and that makes later checks return at
// once, so a result is recorded only once. A cleared wave that isn't the last keeps the status and
// shifts the battlefield before the next enemies are spawned.
constexpr float kCheckDelay = 1.0f;
constexpr float kAliveNoticeDelay = 0.2f;
// The round results the battle log is told.
constexpr std::int32_t kRoundLost = 0;
constexpr std::int32_t kRoundWon = 1;
constexpr std::int32_t kRoundCountdownOver = 4;

using flow_detail::Children;
using flow_detail::Fire;
using flow_detail::SideUnits;
using flow_detail::Standing;

// These modes report through addPvpResult instead of opening the result view.
bool IsPvp(GT type) {
    return type == GT::PVP || type == GT::SuperPVP || type == GT::Record;
}

// The modes that have one wave: an empty enemy side wins at once.
bool IsSingleWave(GT type) {
    switch (type) {
        case GT::PVP:
        case GT::SuperPVP:
        case GT::Record:
        case GT::RobCity:
        case GT::WorldMap_RobCity:
        case GT::AtkCity:
        case GT::NeutralCity_PVE:
        case GT::NeutralCity_PVP:
        case GT::GridCity:
        case GT::SecretArea:
            return true;
        default:
            return false;
    }
}

// Takes a Ref because the routine runs on another host and can outlive the team; in that case the
// check is dropped.
engine::Coroutine CheckOverRoutine(engine::Ref<FightTeam> team) {
    auto wait = engine::WaitForSeconds(kCheckDelay);
    co_await wait;
    FightTeam* t = team.Get();
    if (!t) co_return;
    // Cleared first: a death the check itself causes (the last god unit) asks for a check anew.
    t->over_check = {};
    t->CheckFightOver(false);
}

engine::Coroutine AliveNoticeRoutine(engine::Ref<FightTeam> team) {
    auto wait = engine::WaitForSeconds(kAliveNoticeDelay);
    co_await wait;
    // The handle is cleared before the event, so a death caused by a listener can queue a new
    // notice. The event is sent even if the team is gone.
    if (FightTeam* t = team.Get()) t->update_soldier = {};
    Fire("UpdateAliveSoldiers");
}

}  // namespace

// Deaths that fall into a pending wait share it: deaths at 0, 0.3 and 0.9 seconds lead to one
// check at about 1.0, while one at 1.1 starts another. The shorter notice for the scripts is
// gathered separately in the same way.
void FightTeam::CheckFightOverOnDead() {
    RW_PATCH(FightTeam, CheckFightOverOnDead);
    RwSingleMono* host = Rw::Mono::CoroutineManager::GetInstance();
    if (!host) return;
    // A handle whose routine no longer runs (its host went) counts as none pending.
    if (!over_check.IsRunning()) over_check = host->StartCoroutine(DoCheckOver());
    if (!update_soldier.IsRunning()) update_soldier = host->StartCoroutine(UpdateSoldier());
}

engine::Coroutine FightTeam::DoCheckOver() {
    RW_PATCH(FightTeam, DoCheckOver);
    return CheckOverRoutine(engine::Ref<FightTeam>(this));
}

engine::Coroutine FightTeam::UpdateSoldier() {
    RW_PATCH(FightTeam, UpdateSoldier);
    return AliveNoticeRoutine(engine::Ref<FightTeam>(this));
}

// Returns -1 when no fight is running, 2 for a loss, 1 for a win and 0 when the fight goes on or a
// PVP countdown ran out; Babel returns its tower check's own answer. If both sides are empty, the
// loss is tested first and wins over the victory.
std::int32_t FightTeam::CheckFightOver(bool isCdOver) {
    RW_PATCH(FightTeam, CheckFightOver, isCdOver);
    GameCtrl* ctrl = GameCtrl::Instance();
    if (!ctrl || ctrl->curGameStatus != GS::Fighting) return -1;
    const GT type = ctrl->gameType();
    if (type == GT::TowerDefense) return 0;
    if (type == GT::Babel) return BattleLinks::Tower().CheckBabelFightOver(isCdOver);

    DataManager& dm = DataManager::Instance();
    // The stage record supplies the wave count. It may be null; then an empty enemy side ends the
    // fight only in the single-wave modes.
    const ::fb* row = type == GT::Boss           ? dm.GetFbById(curBossGuan)
                      : type == GT::WorldMap_PVE ? dm.GetFbById(curWorldGuan)
                                                 : ctrl->StageRow(bEndless ? randomGuan : curGuan);
    // While isloadPVP is set these two modes give no verdict, whatever the unit counts are.
    if ((type == GT::SuperPVP || type == GT::Record) && isloadPVP) return 0;

    engine::Transform* own = playerSpawn.Get();
    engine::Transform* enemies = ctrl->enemySpawn.Get();
    const std::int32_t ownCount = Children(playerSpawn);
    const std::int32_t enemyCount = Children(ctrl->enemySpawn);
    ITargetingLinks& log = BattleLinks::Targeting();
    const auto closeRound = [&](std::int32_t roundwin) {
        log.FightLogFinishRound(own, enemies);
        log.FightLogReport(curRound(), true, roundwin, false);
    };

    // The countdown settles a PVP round only while both sides still have units. The log gets its
    // own result code, 4, so it can tell this from a round lost by deaths.
    if (isCdOver && IsPvp(type) && ownCount > 0 && enemyCount > 0) {
        ctrl->curGameStatus = GS::EndFail;
        addPvpResult(2);
        closeRound(kRoundCountdownOver);
        return 0;
    }

    // A countdown call never reaches the loss or the win below: both require isCdOver to be false.
    if (ownCount == 0 && type != GT::TroopFlow && !isCdOver) {
        ctrl->curGameStatus = GS::EndFail;
        BattleLinks::Audio().PlaySound("battle_fail", 1.0f);
        if (IsPvp(type)) {
            addPvpResult(0);
        } else if (bCanRevive) {
            // The revival offer is used up here, so the next defeat goes to the result view.
            // Statistics are not added on this path.
            bCanRevive = false;
            StartCoroutine(ShowReviveView());
        } else {
            FightStatistics::Instance().AddHeightFightData();
            StartCoroutine(ShowResultView());
        }
        for (Enemy* enemy : SideUnits<Enemy>(enemies))
            if (Standing(enemy)) ChangeToStateValue(enemy->myFSM, EnemyFSM::WinState);
        closeRound(kRoundLost);
        return 2;
    }

    // With a combatNum of 3, clearing round 3 wins, while clearing round 2 falls through to the
    // wave advance.
    if (type != GT::TroopFlow && enemyCount == 0 && !isCdOver &&
        (IsSingleWave(type) || (row && curRound() == row->combatNum))) {
        // Transformed forms are ended before the win effects, so only units still standing
        // afterwards celebrate. A delayed check that finds EndWin returns -1.
        ResetBattleTeamByCharacter(true, false);
        for (Hero* hero : SideUnits<Hero>(own)) {
            if (!Standing(hero)) continue;
            hero->PlayWinEffect();
            ChangeToStateValue(hero->myFSM, PlayerFSM::WinState);
        }
        ctrl->bEnvironmentTriggleEable = false;
        ctrl->curGameStatus = GS::EndWin;
        BattleLinks::Audio().PlaySound("battle_win", 1.0f);
        if (IsPvp(type)) {
            addPvpResult(1);
        } else {
            FightStatistics::Instance().AddHeightFightData();
            StartCoroutine(ShowResultView());
        }
        closeRound(kRoundWon);
        return 1;
    }

    if (type == GT::AtkCity) {
        if (IsHavJingKeOne()) BattleLinks::Flow().StartAtkCityAi();
        return 0;
    }

    // Past this point the enemy side is empty and the mode is not TroopFlow.
    if (type == GT::TroopFlow || enemyCount > 0) return 0;

    // The wave is cleared.
    Hero* god = FindGodCharacterByAll<Hero>(true);  // the last god unit of the player side
    // If the god unit is all that is left of the own side, the wave is not advanced now; its death
    // has to lead to a new verdict first. With other units present it is ended below and the
    // advance goes on.
    if (god && TryGetLastIndexHeroIsGod()) {
        god->GotoDie(true, true);  // its own death check decides anew
        return 0;
    }
    if (god) god->GotoDie(false, true);
    ClearEffectIds();
    // Raised before the spawn, which needs the new number; the log further down subtracts 1 again.
    // After clearing wave 2, wave 3 is spawned and round 2 is reported as won.
    if (type == GT::PVE) SetcurRound(curRound() + 1);
    if (type == GT::WorldMap_PVE) ++curWorldRound;
    ctrl->bEnvironmentTriggleEable = false;

    if (engine::Transform* scenery = ctrl->environmentTrans.Get())
        scenery->SetPosition(scenery->Position() + engine::Vector3{0.0f, 0.0f, GlobalData::enemyGap});
    // The enemy root moves first, because barrier and formation are placed relative to its new
    // position: at spawn z 190 the formation goes to 190 - bothGap.
    if (enemies) {
        enemies->SetPosition(enemies->Position() + engine::Vector3{0.0f, 0.0f, GlobalData::enemyGap});
        const engine::Vector3 spawn = enemies->Position();
        if (engine::Transform* barrier = ctrl->barrierSpawn.Get())
            barrier->SetPosition(spawn - engine::Vector3{0.0f, 0.0f, GlobalData::barrierGap});
        if (engine::Transform* array = tfArray.Get()) {
            array->SetPosition(spawn - engine::Vector3{0.0f, 0.0f, static_cast<float>(GlobalData::bothGap)});
            // The index table's origin follows the formation, so that its cells stay aligned with
            // the units after the shift.
            if (IndexTableMgr* grid = IndexTableMgr::instance())
                grid->SetIndexTableOriginPointOffset({0.0f, 0.0f, array->Position().z});
        }
    }
    // Started after the formation root has moved, so the units head for the new place.
    StartCoroutine(ToBattleArray());

    EnemyManager* spawner = EnemyManager::Instance();
    if (type == GT::PVE && spawner)
        spawner->SpawnEnemies(enemies, bEndless ? randomGuan : curGuan, curRound(), nullptr);
    if (type == GT::WorldMap_PVE && spawner)
        spawner->SpawnEnemies(enemies, curWorldGuan, curWorldRound, nullptr);
    if (type == GT::PVE || type == GT::WorldMap_PVE) {
        log.FightLogFinishRound(own, enemies);
        log.FightLogReport(type == GT::PVE ? curRound() - 1 : curWorldRound - 1, true, kRoundWon, false);
    }
    BattleLinks::Presentation().ResetManual();
    return 0;
}

// True only if the own side has exactly one unit and the god search finds one.
bool FightTeam::TryGetLastIndexHeroIsGod() {
    RW_PATCH(FightTeam, TryGetLastIndexHeroIsGod);
    return Children(playerSpawn) == 1 && FindGodCharacterByAll<Hero>(true) != nullptr;
}

// Ends the transformed units of both sides that are still alive; others are untouched. Without a
// GameCtrl only the own side is handled.
void FightTeam::ResetBattleTeamByCharacter(bool isHeroWin, bool isEmemyWin) {
    RW_PATCH(FightTeam, ResetBattleTeamByCharacter, isHeroWin, isEmemyWin);
    const auto end = [](ICharacter* unit) {
        if (!unit || !unit->IsDeformers() || unit->BDead()) return;
        // Tracking and fighting stop before the death, so the unit doesn't go into it with a
        // target or an attack still running.
        unit->StopTrackTarget();
        unit->StopFight();
        unit->GotoDie(false, true);
    };
    // SideUnits returns a separate list, so units that leave the spawn node as they die don't
    // disturb the walk.
    std::vector<Hero*> own = SideUnits<Hero>(playerSpawn.Get());
    for (auto it = own.rbegin(); it != own.rend(); ++it)
        end(*it);
    if (GameCtrl* ctrl = GameCtrl::Instance())
        for (Enemy* enemy : SideUnits<Enemy>(ctrl->enemySpawn.Get()))
            end(enemy);
}

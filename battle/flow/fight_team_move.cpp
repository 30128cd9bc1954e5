// FightTeam: the march start (both sides released row by row once the camera shows the fight),
// the furthest-position query and the small per-mode queries.

#include <cstdlib>

#include "battle/flow/enemy_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/flow_helpers.h"
#include "battle/flow/game_ctrl.h"
#include "battle/flow/grid_template.h"
#include "battle/targeting/fast_find_target_mgr.h"
#include "battle/targeting/fight_statistics.h"
#include "battle/targeting/fight_task_log.h"
#include "battle/units/enemy.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/fight_timer_manager.h"
#include "battle/units/hero.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_targeting_links.h"
#include "battle/units/i_tower_links.h"
#include "config/data_manager.h"
#include "config/generated/records/fb.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/monster.h"
#include "foundation/mono/timer_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/nav_mesh_agent.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "util/p.h"

namespace {

using GT = GameCtrl::GameType;

// Starts the march of both sides and answers position and mode queries about the running fight.
// StartMove walks the own units first, because the position it saves in furthestPos feeds the
// enemy setup that follows. Units of both sides go through StartAfter, which delays StartFight by
// delayFightTime times a row number, so rows leave one after another. GetFurthestPos later falls
// back on the saved position when the quadtree has no unit to offer.
constexpr std::int32_t kArcherKind = 3;
constexpr std::int32_t kEnemyRowSlots = 45;
constexpr std::int32_t kEnemyFrontRow = 4;

using flow_detail::AnyOf;

using flow_detail::UnitOn;

using flow_detail::Fire;

// A unit that is still there and alive when its start delay ends.
template <class T>
void StartAfter(T* unit, float delay) {
    // The timer holds a LiveRef instead of a raw pointer, because the unit can die or be destroyed
    // before the delay ends.
    LiveRef<T> kept(unit);
    FightTimerManager::AddTimer(
        [kept] {
            T* u = kept.Get();
            if (!u || u->IsNull() || u->BDead()) return;
            u->StartFight(true);
        },
        delay);
}

// The round report's second start, one second after the march began.
void StartRoundAgain() {
    // Both singletons are looked up when the timer fires, since the scene may have changed during
    // that second; a missing one is passed on as null.
    FightTeam* team = FightTeam::Instance();
    GameCtrl* ctrl = GameCtrl::Instance();
    BattleLinks::Targeting().FightLogStartRound(team ? team->playerSpawn.Get() : nullptr,
                                                ctrl ? ctrl->enemySpawn.Get() : nullptr);
}

}  // namespace

// Needs curGameStatus to be Fighting already; in another state it returns before touching
// anything. _startGame marks the first start: only then is starting morale rolled, and later calls
// keep the morale the units have.
void FightTeam::StartMove(bool _startGame, bool _isClearTombstons, bool _isCerateTombstonsByBable) {
    RW_PATCH(FightTeam, StartMove, _startGame, _isClearTombstons, _isCerateTombstonsByBable);
    GameCtrl* ctrl = GameCtrl::Instance();
    if (!ctrl || ctrl->curGameStatus != GameCtrl::GameStatus::Fighting) return;
    const GT type = ctrl->gameType();
    FightTaskLog::Instance().RefreshStartFightTime();
    for (const auto& grid : slotTemplate)
        if (grid) grid->SetMeshActive(false);
    BattleLinks::Audio().PlaySound("battle_start", 1.0f);
    // Cleared so that a slot filled in an earlier march can't supply a position. With no active
    // own unit maxSlot stays 1, the lookup of slot 1 fails, and furthestPos becomes the zero
    // vector.
    dicPoses.clear();
    if (_isClearTombstons) {
        ClearTombstonsEffect(true);
        ClearTombstonsEffect(false);
    }
    if (_isCerateTombstonsByBable) BattleLinks::Tower().CreateTombstoneByBabel();

    const std::int32_t gameType = static_cast<std::int32_t>(type);
    std::int32_t maxSlot = 1;
    if (engine::Transform* own = playerSpawn.Get()) {
        for (int i = 0; i < own->ChildCount(); ++i) {
            Hero* hero = UnitOn<Hero>(own->GetChild(i));
            if (!hero) continue;
            engine::GameObject* go = hero->GameObject();
            // Inactive units take no part: they get no position entry, no cooldown reset and no
            // start timer.
            if (!go || !go->ActiveSelf()) continue;
            if (engine::NavMeshAgent* agent = hero->Agent()) agent->SetRadius(hero->initRadius);
            dicPoses[hero->SlotId()] = hero->Transform()->Position();
            // The highest slot number decides the furthest position: with units in slots 3, 8 and
            // 5, furthestPos is where the unit of slot 8 stands.
            if (hero->SlotId() > maxSlot) maxSlot = hero->SlotId();
            hero->InitFarHit();
            hero->ResetAllSkillCastCD();
            if (_startGame && hero->BWuJiang()) {
                const ::hero* row = hero->TbHero();
                const HeroConfig_Skill& morale =
                    DataManager::Instance().GetHeroSkillMorale(row ? row->Id : 0, gameType);
                // Without a configured range the morale is left alone.
                if (morale.MangageRange) OnSetStartGameInItMorale(*hero, *morale.MangageRange, true);
            }
            OnAddHeroStartFight(hero);
        }
    }
    auto front = dicPoses.find(maxSlot);
    furthestPos = front != dicPoses.end() ? front->second : engine::Vector3{};

    if (engine::Transform* enemies = ctrl->enemySpawn.Get()) {
        for (int i = 0; i < enemies->ChildCount(); ++i) {
            Enemy* enemy = UnitOn<Enemy>(enemies->GetChild(i));
            if (!enemy) continue;
            engine::GameObject* go = enemy->GameObject();
            if (!go || !go->ActiveSelf()) continue;
            // Uses furthestPos, so this loop can't be moved ahead of the own side's loop.
            enemy->InitFarHit(furthestPos);
            if (!enemy->IsWall()) enemy->ResetAllSkillCastCD();
            if (_startGame && enemy->BWuJiang()) {
                DataManager& dm = DataManager::Instance();
                const std::vector<std::int32_t>* range = nullptr;
                // A monster record takes precedence; the hero record is consulted only for an
                // enemy without one. With neither, range stays null and no morale is set.
                if (enemy->tbMonster)
                    range = dm.GetMonsterSkillMorale(enemy->tbMonster->Id, gameType).MangageRange;
                else if (const ::hero* row = enemy->TbHero())
                    range = dm.GetHeroSkillMorale(row->Id, gameType).MangageRange;
                if (range) OnSetStartGameInItMorale(*enemy, *range, false);
            }
            // Behind a wall only kArcherKind units and wall-up monsters get a start timer here;
            // the others are prepared above but not started. Without a wall each active enemy
            // starts.
            if (!ctrl->isHavWall() || enemy->GetCharacterKind() == kArcherKind || enemy->IsWallUpMonster())
                OnAddEnemyStartFight(enemy);
        }
    }
    if (AnyOf(type, {GT::Boss, GT::AtkCity, GT::NeutralCity_PVE, GT::NeutralCity_PVP, GT::SuperPVP,
                     GT::Record, GT::PVP, GT::Babel})) {
        Fire("StartFightDJS");
        SetIsBabelFightRealStart(true);
    }
    ctrl->bEnvironmentTriggleEable = true;
    if (_startGame && type != GT::Record && type != GT::TowerDefense)
        FightStatistics::Instance().RestFightCollection();
    if (type == GT::PVE) {
        // An endless run fights the stage in randomGuan, so the wave count comes from that row,
        // while the scripts are still told curGuan.
        const std::int32_t stage = bEndless ? randomGuan : curGuan;
        const ::fb* row = ctrl->StageRow(stage);
        // The values are created inside the script environment, so it must exist and not be
        // disposed before they are made.
        if (const lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv(); env && !env->IsDisposed()) {
            const lua::LuaRef values[] = {env->Make(curGuan), env->Make(row ? row->combatNum : 0),
                                          env->Make(curRound())};
            Fire("StartFightMove", values);
        }
    }
    engine::Transform* enemies = ctrl->enemySpawn.Get();
    BattleLinks::Targeting().FightLogStartRound(playerSpawn.Get(), enemies);
    BattleLinks::Targeting().FightLogReport(curRound(), false, 2, false);
    TimerManager::GetInstance();
    TimerManager::StartTimer(TimerCallBack(&StartRoundAgain), 1.0f, false);
    if (BattleLinks::Presentation().HasMainCamera()) BattleLinks::Presentation().SetGuesture(true);
}

// The delay grows with the row of the slot: at a delayFightTime of 0.5, row 0 gets a delay of 0
// and row 2 waits 1.0. Without a GameCtrl the row counts as 0.
void FightTeam::OnAddHeroStartFight(Hero* _hero) {
    RW_PATCH(FightTeam, OnAddHeroStartFight, _hero);
    if (!_hero) return;
    GameCtrl* ctrl = GameCtrl::Instance();
    const std::int32_t row = ctrl ? ctrl->GetSlotIdRowIndex(_hero->SlotId()) : 0;
    StartAfter(_hero, delayFightTime * static_cast<float>(row));
}

// In the listed modes the enemy's slot is converted to a row just as for the own side. Elsewhere
// the row is the distance from kEnemyFrontRow: slot 180 gives 180 / 45 - 4 = 0, slot 90 gives |2 -
// 4| = 2 delays, and slot 225 gives 1.
void FightTeam::OnAddEnemyStartFight(Enemy* _enemy) {
    RW_PATCH(FightTeam, OnAddEnemyStartFight, _enemy);
    if (!_enemy) return;
    GameCtrl* ctrl = GameCtrl::Instance();
    const GT type = ctrl ? ctrl->gameType() : GT::None;
    std::int32_t rows = 0;
    if (AnyOf(type, {GT::PVP, GT::SuperPVP, GT::Record, GT::RobCity, GT::WorldMap_RobCity}))
        rows = ctrl ? ctrl->GetSlotIdRowIndex(_enemy->SlotId()) : 0;
    else
        rows = std::abs(_enemy->SlotId() / kEnemyRowSlots - kEnemyFrontRow);
    StartAfter(_enemy, delayFightTime * static_cast<float>(rows));
}

// Looks up the furthest unit of the chosen side in the battle quadtree. If the tree, its root or a
// unit of the expected type is missing, it answers with a stored position: furthestPos for bEnemy,
// otherwise the spawner's furthestEnemyPos, or zero without a spawner.
engine::Vector3 FightTeam::GetFurthestPos(bool bEnemy) {
    RW_PATCH(FightTeam, GetFurthestPos, bEnemy);
    FastFindTargetMgr::Tree* tree = FastFindTargetMgr::GetFastQuadTree(enFastQuadTreeClassify::Battle);
    auto furthest = [tree](enFastQuadTreeOwnerUnit owner) -> ICaster* {
        if (!tree) return nullptr;
        auto* root = tree->GetRootTree(owner);
        IFastQuadTree* unit = root ? root->furthestUnit() : nullptr;
        return unit ? unit->OwnerCaster() : nullptr;
    };
    // Where the unit stands, moved back along its facing by its navigation radius.
    auto behind = [](FakeCharacter& unit) {
        // A unit at z 10 facing +z with radius 0.5 gives z 9.5; without an agent the radius is 0
        // and the plain position is returned.
        engine::Transform* t = unit.Transform();
        const engine::NavMeshAgent* agent = unit.Agent();
        const float radius = agent ? agent->Radius() : 0.0f;
        return t->Position() - t->Forward() * radius;
    };
    if (bEnemy) {
        // The cast also covers the null case, so a missing unit and one of another type both lead
        // to the fallback.
        if (auto* enemy = dynamic_cast<Enemy*>(furthest(enFastQuadTreeOwnerUnit::Enemy)))
            return behind(*enemy);
        return furthestPos;
    }
    if (auto* hero = dynamic_cast<Hero*>(furthest(enFastQuadTreeOwnerUnit::Hero))) return behind(*hero);
    EnemyManager* spawner = EnemyManager::Instance();
    return spawner ? spawner->furthestEnemyPos : engine::Vector3{};
}

// Record fights keep a separate counter for each side, so _isHero matters only there. Modes
// without their own counter answer 1.
std::int32_t FightTeam::GetCurGameTypeRound(bool _isHero) {
    RW_PATCH(FightTeam, GetCurGameTypeRound, _isHero);
    GameCtrl* ctrl = GameCtrl::Instance();
    const GT type = ctrl ? ctrl->gameType() : GT::None;
    if (type == GT::PVP || type == GT::SuperPVP) return pvpNowRound;
    if (type == GT::Record) return _isHero ? mHeroPeakPvpMgr : mEnemyPeakPvpMgr;
    return 1;
}

// Without a GameCtrl the answer is false, even when asked about GameType::None.
bool FightTeam::ComparisonGameType(GameCtrl::GameType _gameType) {
    RW_PATCH(FightTeam, ComparisonGameType, _gameType);
    GameCtrl* ctrl = GameCtrl::Instance();
    return ctrl && ctrl->gameType() == _gameType;
}

void FightTeam::RefershDrawAreaActive(bool _active) {
    RW_PATCH(FightTeam, RefershDrawAreaActive, _active);
    // Each of the four areas may be absent on its own; those present are still switched.
    for (engine::GameObject* area :
         {recycle.Get(), recycle_2.Get(), withdrawArea1.Get(), withdrawArea2.Get()})
        if (area) area->SetActive(_active);
}

// FightTeam's starts of the map and city modes: each notes its stage id, asks the matching
// GameCtrl entry to load the mode and build both sides, and finishes in the entry's callback what
// StartFight does for a stage battle (formation handed to the unit root, camera, scripts, march).
// Also the world-map battle start, the release of a town's defenders when its wall falls, and the
// morale skills of a map battle.
#include <algorithm>
#include <exception>
#include <map>
#include <utility>

#include "battle/flow/fight_team.h"
#include "battle/flow/flow_helpers.h"
#include "battle/flow/flow_shared_detail.h"
#include "battle/flow/game_ctrl.h"
#include "battle/flow/grid_template.h"
#include "battle/flow/mode_scripts.h"
#include "battle/flow/slot_tips.h"
#include "battle/flow/world_canvas.h"
#include "battle/targeting/fight_statistics.h"
#include "battle/targeting/fight_task_log.h"
#include "battle/targeting/index_table_mgr.h"
#include "battle/units/enemy.h"
#include "battle/units/hero.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_skills_links.h"
#include "battle/units/i_tower_links.h"
#include "battle/units/i_ui_controls_links.h"
#include "foundation/mono/timer_manager.h"
#include "platform/core/coroutine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "script/lua/lua_core.h"
#include "script/script_call.h"
#include "util/p.h"

namespace {

using GT = GameCtrl::GameType;
using flow_detail::AnyOf;
using flow_detail::Fire;
using flow_detail::UnitOn;

using flow_detail::kStartSoundId;
using flow_detail::kStartSoundVolume;

// The views a mode start hides before the fight: battle array, world texts, slot speed-ups.
void HideFormationViews(FightTeam& team) {
    SlotTips::Get().IsShowArrayView(false);
    if (WorldCanvas* canvas = WorldCanvas::Instance()) canvas->IsShowTextView(false);
    team.ShowSlotSpeedUpEffect(false);
    // Has to come before MoveToUnitRoot, which adds the heroes as camera targets; clearing
    // afterwards would drop them again.
    BattleLinks::Presentation().ClearCameraTarget();
}

// The scripts' side of a started fight: the task log's teams, the team-skill view and data.
void StartFightLogs(FightTeam& team) {
    GameCtrl* ctrl = GameCtrl::Instance();
    // Without a controller the enemy side is passed as null.
    FightTaskLog::Instance().InitTeam(team.playerSpawn.Get(), ctrl ? ctrl->enemySpawn.Get() : nullptr);
    flow_detail::InitTeamSkillView();
    team.ReadToLog();
}

// The script manager's "fightTeamData" as it stands before the mode is entered.
lua::LuaRef TeamSnapshot(const char* manager) {
    return ModeScripts::Field(ModeScripts::Table(manager), "fightTeamData");
}

}  // namespace

// Hides the formation's slot holders and hands the models on them to playerSpawn, where the fight
// code looks for the player's units. Running it again is harmless to units already moved, as their
// slots no longer have them as children.
void FightTeam::MoveToUnitRoot() {
    RW_PATCH(FightTeam, MoveToUnitRoot);
    engine::Transform* own = playerSpawn.Get();
    // Stops at the shorter of the two lists, so neither is read past its end.
    for (std::size_t i = 0; i < slotPos.size() && i < slotTemplate.size(); ++i) {
        GridTemplate* grid = slotTemplate[i].get();
        if (!grid) continue;
        // The holder is hidden before the checks below, so this happens even when there is no unit
        // root to move models to.
        if (engine::GameObject* holder = grid->gameObject.Get()) holder->SetActive(false);
        engine::Transform* models = grid->modelTran.Get();
        if (!models || !own) continue;
        // Takes child 0 each time because a model that gets a new parent leaves this list and the
        // next one moves up. With three models, index 0 is taken three times; counting 0, 1, 2
        // would skip the second model and run past the end.
        for (int n = models->ChildCount(); n > 0; --n) {
            engine::Transform* model = models->GetChild(0);
            model->SetParent(own, true);
            // Children without a Hero move along too, but the camera does not follow them.
            if (Hero* hero = UnitOn<Hero>(model)) BattleLinks::Presentation().AddCameraTarget(*hero);
        }
    }
}

void FightTeam::StartBossFight(std::int32_t bossFbId, std::int32_t bossLv) {
    RW_PATCH(FightTeam, StartBossFight, bossFbId, bossLv);
    // Stage and level are noted before the controller is asked, so they are already set while the
    // mode is being entered.
    curBossGuan = bossFbId;
    bossMonsterLv = bossLv;
    if (GameCtrl* ctrl = GameCtrl::Instance())
        ctrl->EnterBossFight(bossFbId, [] { BattleLinks::UIControls().SceneLoadWindowCloseView(nullptr); });
}

void FightTeam::StartNeutralPlayerTownFight(std::int32_t townId, std::int32_t modelLv,
                                            const lua::LuaRef& fightTeamData, const std::string& roleId,
                                            const lua::LuaRef& _players, std::function<void()> callback) {
    RW_PATCH(FightTeam, StartNeutralPlayerTownFight, townId, modelLv, fightTeamData, roleId, _players,
             callback);
    // This mode gets no stage id, so 0 replaces whatever an earlier neutral fight left here.
    curNeutralGuan = 0;
    if (GameCtrl* ctrl = GameCtrl::Instance())
        ctrl->EnterNeutralPlayerTownFight(townId, modelLv, fightTeamData, roleId, _players, [this, callback] {
            // Revival is switched off before the caller's callback runs, so that callback already
            // sees the new value.
            bCanRevive = false;
            // The callback is optional: calling an empty std::function would throw.
            if (callback) callback();
        });
}

void FightTeam::StartNeutralTownFight(std::int32_t fbId, std::int32_t townId, std::int32_t modelLv,
                                      std::int32_t enemyLv, const lua::LuaRef& players,
                                      std::function<void()> callback) {
    RW_PATCH(FightTeam, StartNeutralTownFight, fbId, townId, modelLv, enemyLv, players, callback);
    // Here the stage id is stored, where the player-town start writes 0.
    curNeutralGuan = fbId;
    if (GameCtrl* ctrl = GameCtrl::Instance())
        ctrl->EnterNeutralTownFight(fbId, townId, modelLv, enemyLv, players, [this, callback] {
            bCanRevive = false;
            if (callback) callback();
        });
}

void FightTeam::StartAttackTownFight(std::int32_t fbId, std::int32_t attackCityId, std::int32_t modelLv,
                                     std::int32_t id) {
    RW_PATCH(FightTeam, StartAttackTownFight, fbId, attackCityId, modelLv, id);
    curTrialGuan = fbId;
    // Read before entering the mode, and only the yes or no goes into the callback, so later
    // changes to the script table do not alter the choice made there.
    const bool snapshot = TeamSnapshot("AttackTownMgr").IsTable();
    GameCtrl* ctrl = GameCtrl::Instance();
    if (!ctrl) return;
    ctrl->EnterAttackTownFight(fbId, attackCityId, modelLv, id, [this, snapshot] {
        bCanRevive = false;
        // Without team data there is no formation to hand over: only the loading view closes, and
        // units, camera and logs are left alone.
        if (!snapshot) {
            BattleLinks::UIControls().CloseFightLoadView();
            return;
        }
        // Fetched again instead of captured, since the callback may run later than this call and
        // the controller may have changed by then.
        GameCtrl* c = GameCtrl::Instance();
        if (engine::Transform* array = tfArray.Get(); array && c && c->curWallTran) {
            const engine::Vector3 wall = c->curWallTran->Position();
            // Puts the formation 30 units below the wall on the z axis and keeps x and y. A wall
            // at z 100 gives z 70, and the same 70 becomes the index table's origin offset below.
            array->SetPosition({wall.x, wall.y, wall.z - 30.0f});
            if (IndexTableMgr* index = IndexTableMgr::instance())
                index->SetIndexTableOriginPointOffset({0.0f, 0.0f, array->Position().z});
        }
        HideFormationViews(*this);
        BattleLinks::Presentation().InitCameraPos();
        BattleLinks::Presentation().SwitchToFightView();
        MoveToUnitRoot();
        if (c) c->DelBoxAward();
        BattleLinks::UIControls().SceneLoadWindowCloseView(nullptr);
        StartFightLogs(*this);
    });
}

void FightTeam::StartAttackFight() {
    RW_PATCH(FightTeam, StartAttackFight);
    BattleLinks::Presentation().SwitchFightViewNoAni(true);
    BattleLinks::Audio().Play(kStartSoundId, kStartSoundVolume, nullptr);
}

// The timer callback takes a plain member function without arguments, so the march's flags are
// fixed here. The late march below makes the same call but is a patch entry of its own.
void FightTeam::GridCitySkillMarch() {
    RW_PATCH(FightTeam, GridCitySkillMarch);
    StartMove(false, true, true);
}

void FightTeam::GridCityLateMarch() {
    RW_PATCH(FightTeam, GridCityLateMarch);
    StartMove(false, true, true);
}

void FightTeam::StartGridCityFight(std::int32_t fbId, std::int32_t modelLv, std::int32_t gateLevel) {
    RW_PATCH(FightTeam, StartGridCityFight, fbId, modelLv, gateLevel);
    curGridCityGuan = fbId;
    const bool snapshot = TeamSnapshot("GridCityMgr").IsTable();
    GameCtrl* ctrl = GameCtrl::Instance();
    if (!ctrl) return;
    // The rest runs in GridCityStarted when the controller calls back.
    ctrl->EnterGridCityFight(fbId, modelLv, gateLevel, [this, snapshot] { GridCityStarted(snapshot); });
}

void FightTeam::GridCityStarted(bool snapshot) {
    RW_PATCH(FightTeam, GridCityStarted, snapshot);
    bCanRevive = false;
    if (!snapshot) {
        BattleLinks::UIControls().CloseFightLoadView();
        // The event is fired on both ways out, so listeners also hear of a start without team
        // data.
        Fire("GridCityBattleStart");
        return;
    }
    HideFormationViews(*this);
    MoveToUnitRoot();
    if (GameCtrl* c = GameCtrl::Instance()) c->DelBoxAward();
    BattleLinks::UIControls().SceneLoadWindowCloseView(nullptr);
    BattleLinks::Presentation().SwitchFightViewNoAni(false);
    // The status changes before the skills and the march, so both run in a battle already marked
    // as fighting.
    if (GameCtrl* c = GameCtrl::Instance()) c->curGameStatus = GameCtrl::GameStatus::Fighting;
    BattleLinks::Audio().Play(kStartSoundId, kStartSoundVolume, nullptr);
    const lua::LuaRef mgr = ModeScripts::Table("GridCityMgr");
    const std::string skills = ModeScripts::Text(mgr, "fightTeamSkill");
    const std::int32_t level = ModeScripts::Int(mgr, "level");
    StartFightLogs(*this);
    // Both answers are kept because they are used twice: to run the skills now and to choose the
    // march delay below.
    const bool recover = skills.find("101") != std::string::npos;
    const bool revive = skills.find("111") != std::string::npos;
    if (recover) RecoverAll();
    if (revive) ReviveHero();
    TimerManager::GetInstance();
    // Either skill holds the march back: 1.7 seconds from level 5 on, otherwise 1.2. Without a
    // skill, level 4 marches at once and level 5 waits 0.5 seconds.
    if (recover || revive) {
        TimerManager::StartTimer(TimerCallBack(this, &FightTeam::GridCitySkillMarch),
                                 level >= 5 ? 1.7f : 1.2f);
    } else if (level < 5) {
        StartMove(false, true, true);
    } else {
        TimerManager::StartTimer(TimerCallBack(this, &FightTeam::GridCityLateMarch), 0.5f);
    }
    // On the delayed paths the units have not marched yet when this fires.
    Fire("GridCityBattleStart");
}

void FightTeam::StartSecretAreaFight(std::int32_t fbId, std::int32_t modelLv, std::int32_t Id,
                                     std::int32_t exploreCopyId) {
    RW_PATCH(FightTeam, StartSecretAreaFight, fbId, modelLv, Id, exploreCopyId);
    curSecretAreaGuan = fbId;
    if (GameCtrl* ctrl = GameCtrl::Instance())
        ctrl->EnterSecretAreaFight(fbId, modelLv, Id, exploreCopyId, [] {
            // The loading window is closed before the event, so listeners do not run behind it.
            BattleLinks::UIControls().SceneLoadWindowCloseView(nullptr);
            Fire("SecretAreaBattleStart");
        });
}

void FightTeam::StartFightByWorldMap() {
    RW_PATCH(FightTeam, StartFightByWorldMap);
    // Covers all templates at once, while the models are moved only after the coroutine's wait.
    for (const std::shared_ptr<GridTemplate>& grid : slotTemplate)
        if (grid)
            if (engine::GameObject* holder = grid->gameObject.Get()) holder->SetActive(false);
    HideFormationViews(*this);
    BattleLinks::Presentation().InitCameraPos();
    // The fight has not begun when this call returns; the coroutine does the remaining steps.
    StartCoroutine(WorldMapFightStart());
}

engine::Coroutine FightTeam::WorldMapFightStart() {
    auto wait = engine::WaitForSeconds(0.2f);
    co_await wait;
    GameCtrl* ctrl = GameCtrl::Instance();
    // The mode is checked after the wait because it can change in those 0.2 seconds. In another
    // mode nothing more happens here, and the holders hidden earlier stay hidden.
    if (!ctrl || !AnyOf(ctrl->gameType(), {GT::WorldMap_RobCity, GT::WorldMap_PVE})) co_return;
    bCanRevive = false;
    // Must come before the loops below: they walk the children of playerSpawn, and this call puts
    // the heroes there.
    MoveToUnitRoot();
    BattleLinks::Presentation().SwitchToFightView();
    ctrl->DelBoxAward();
    BattleLinks::Presentation().AddWeatherEffect(true, true);
    BattleLinks::Audio().Play(kStartSoundId, kStartSoundVolume, nullptr);
    ctrl->curGameStatus = GameCtrl::GameStatus::Fighting;
    Fire("UpdateAliveSoldiers");
    FightStatistics::Instance().Init();
    // Asked once for the side and shared by its heroes, so the script is not called for each unit.
    const auto own = TryGetMoraleSkill(-1);
    // Comes before the loop that updates each hero's attributes, so that no update runs ahead of
    // the clean-up.
    Hero::CleanCachedAttr();
    if (engine::Transform* side = playerSpawn.Get())
        for (int i = 0; i < side->ChildCount(); ++i)
            if (Hero* hero = UnitOn<Hero>(side->GetChild(i))) {
                // The hero enters the start statistics after its attributes are updated and before
                // its morale skills are added. Enemies below get no such update here.
                hero->UpdateFightAttrs();
                AddFightStartStatistics(hero);
                TryAddMoraleSkill(*hero, own);
            }
    const auto theirs = TryGetMoraleSkillByEnemy(0);
    if (engine::Transform* side = ctrl->enemySpawn.Get())
        for (int i = 0; i < side->ChildCount(); ++i)
            if (Enemy* enemy = UnitOn<Enemy>(side->GetChild(i))) {
                AddFightStartStatistics(enemy);
                TryAddMoraleSkill(*enemy, theirs);
            }
    FightTaskLog::Instance().InitTeam(playerSpawn.Get(), ctrl->enemySpawn.Get());
    ReadToLog();
    // With an inspire skill on this side, the coroutine ends without starting the march or
    // resetting the collected statistics.
    if (!BattleLinks::Tower().CheckHasInspireSkill(false)) {
        StartMove(true, true, true);
        FightStatistics::Instance().RestFightCollection();
    }
}

void FightTeam::StartAtkCityAi() {
    RW_PATCH(FightTeam, StartAtkCityAi);
    GameCtrl* ctrl = GameCtrl::Instance();
    engine::Transform* side = ctrl ? ctrl->enemySpawn.Get() : nullptr;
    if (!side) return;
    for (int i = 0; i < side->ChildCount(); ++i) {
        engine::Transform* child = side->GetChild(i);
        Enemy* enemy = UnitOn<Enemy>(child);
        // Inactive units, walls and units already in the fight are passed over, so a repeated call
        // does not start the same fighter twice.
        if (!enemy || !child->GetGameObject()->ActiveInHierarchy() || enemy->IsWall() || enemy->IntoFighter())
            continue;
        enemy->StartFight(true);
    }
}

std::vector<SkillLevel> FightTeam::TryGetMoraleSkill(std::int32_t morale) {
    RW_PATCH(FightTeam, TryGetMoraleSkill, morale);
    return MoraleSkills("CityMgr", "GetBuffByMorale", morale);
}

std::vector<SkillLevel> FightTeam::TryGetMoraleSkillByEnemy(std::int32_t index) {
    RW_PATCH(FightTeam, TryGetMoraleSkillByEnemy, index);
    return MoraleSkills("MapEventMgr", "GetCurBattleSkills", index);
}

// Calls the script function with the argument and turns its table into a list of skills. A missing
// function or an answer that is no table gives an empty list. An exception is logged, and the list
// is then built from the levels filed up to that point.
std::vector<SkillLevel> FightTeam::MoraleSkills(const char* table, const char* function, std::int32_t arg) {
    // Skill id to level. The scripts answer a list of {"id", "level"} entries, where a later entry
    // of an id replaces an earlier one, or a table of skill id to level.
    std::map<std::int32_t, std::int32_t> levels;
    if (!ScriptCall::Has(table, function)) return {};
    try {
        const lua::LuaRef result = ScriptCall::Call<lua::LuaRef>(table, function, arg);
        if (!result.IsTable()) return {};
        lua_State* L = result.State();
        result.Push(L);
        // An absolute index is needed because the walk keeps pushing keys and values, which would
        // shift a relative one.
        const int idx = lua_gettop(L);
        std::vector<std::pair<lua_Integer, SkillLevel>> entries;  // by list position
        lua_pushnil(L);
        while (lua_next(L, idx)) {
            // Only true Lua integers count: a key or level held as 2.0 or as the text "2" fails
            // this test.
            if (lua_isinteger(L, -2) && lua_isinteger(L, -1)) {
                levels[static_cast<std::int32_t>(lua_tointeger(L, -2))] =
                    static_cast<std::int32_t>(lua_tointeger(L, -1));
            } else if (lua_isinteger(L, -2) && lua_istable(L, -1)) {
                const lua_Integer position = lua_tointeger(L, -2);
                lua_getfield(L, -1, "id");
                // The id pushed just before has moved the entry from -1 to -2. After this call the
                // level is at -1 and the id at -2.
                lua_getfield(L, -2, "level");
                // An entry without an integer id is dropped; one with an id but no integer level
                // is kept with level 0.
                if (lua_isinteger(L, -2))
                    entries.push_back(
                        {position,
                         {static_cast<std::int32_t>(lua_tointeger(L, -2)),
                          lua_isinteger(L, -1) ? static_cast<std::int32_t>(lua_tointeger(L, -1)) : 0}});
                lua_pop(L, 2);
            }
            // Removes the value and leaves the key, which lua_next needs to find the following
            // pair.
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        // lua_next promises no order, so list position decides which entry wins. With id 7 at
        // level 1 in position 1 and at level 3 in position 2, the result is level 3.
        std::sort(entries.begin(), entries.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [position, s] : entries)
            levels[s.id] = s.level;
    } catch (const std::exception& e) {
        P::LogException(e);
    }
    // In skill-id order: the table's own walk order is its hash order, which the skills' filing
    // order (and so the battle) must not depend on.
    std::vector<SkillLevel> skills;
    for (const auto& [id, level] : levels)
        skills.push_back({id, level});
    return skills;
}

void FightTeam::TryAddMoraleSkill(ICharacter& unit, const std::vector<SkillLevel>& skills) {
    // The patch macro is given an overload number because this name is shared with the version
    // taking a pointer and a skill id, which the loop below calls.
    RW_PATCH_OVERLOAD(FightTeam, TryAddMoraleSkill, 2, unit, skills);
    // Morale skills come at level 1 whatever level the scripts give.
    for (const SkillLevel& s : skills)
        TryAddMoraleSkill(&unit, s.id);
}

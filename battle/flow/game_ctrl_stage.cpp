// GameCtrl's stage battle entry: the start of the battle side (InitGame), the entry itself
// (immediate part, return from the world map, normal entry through the scene load), the stage
// layout once the scene is ready (sections, anchors, formation, first wave, "GameOver"), its
// frame-spread form, the return to the first wave and the hazards' set-up.
#include <charconv>
#include <span>
#include <string_view>
#include <utility>

#include "assets/pool_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/flow_helpers.h"
#include "battle/flow/flow_shared_detail.h"
#include "battle/flow/game_ctrl.h"
#include "battle/targeting/fight_statistics.h"
#include "battle/targeting/fight_task_log.h"
#include "battle/units/global_data.h"
#include "battle/units/i_boot_links.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_targeting_links.h"
#include "battle/units/i_troop_flow_links.h"
#include "battle/units/i_ui_controls_links.h"
#include "battle/units/i_ui_framework_links.h"
#include "config/data_manager.h"
#include "config/generated/records/fb.h"
#include "foundation/mono/timer_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "script/zlua_mgr.h"
#include "util/p.h"

namespace {

using flow_detail::Fire;

using flow_detail::FindTransform;
using flow_detail::ParseInt;

using GT = GameCtrl::GameType;

using flow_detail::AnyOf;

// The wait of one frame between the steps of a scene load.
engine::NextFrame NextFrameWait() {
    return {};
}

}  // namespace

// Endless mode plays randomGuan, other modes curGuan. Without a team the result is 0, which
// StageRow rejects.
std::int32_t GameCtrl::CurStageId() const {
    RW_PATCH(GameCtrl, CurStageId);
    const FightTeam* team = FightTeam::Instance();
    if (!team) return 0;
    return team->bEndless ? team->randomGuan : team->curGuan;
}

// Stage ids start at 1 and rows at 0, so id 1 reads row 0 and an id equal to the row count reads
// the last one. The table keeps ownership of the returned row.
const ::fb* GameCtrl::StageRow(std::int32_t stageId) const {
    RW_PATCH(GameCtrl, StageRow, stageId);
    const auto& rows = DataManager::Instance().fbData;
    if (stageId < 1 || static_cast<std::size_t>(stageId) > DataIndex::Rows(rows)) return nullptr;
    return (*rows)[static_cast<std::size_t>(stageId - 1)].get();
}

std::int32_t GameCtrl::StageConstant(const std::string& name, std::int32_t fallback) {
    RW_PATCH(GameCtrl, StageConstant, name, fallback);
    const std::string text = DataManager::Instance().GetConstantByName(name);
    if (auto v = ParseInt(text)) return *v;
    // The insert succeeds only the first time a name is seen, so a bad constant is logged once
    // however often it is asked for.
    if (m_reportedConstants.insert(name).second)
        P::LogError("constant \"" + name + "\" is not a whole number: \"" + text + "\"; kept " +
                    std::to_string(fallback));
    return fallback;
}

// The save data must be set up before EnterGuanQia, which takes the stage id from the team.
// isEnterGame is set while the scene load may still be waiting on its timer; bEnterGame follows
// only when the stage has been laid out.
void GameCtrl::InitGame() {
    RW_PATCH(GameCtrl, InitGame);
    m_lastSceneName.clear();
    if (FightTeam* team = FightTeam::Instance()) team->InitSaveData();
    if (BattleLinks::TroopFlow().HasHangUpManager()) BattleLinks::TroopFlow().InitHangUp();
    EnterGuanQia(nullptr, false);
    GlobalData::energyMax = StageConstant("heroEnergy", 1000);
    atkCitySkipParam = StageConstant("endless_skip", 0);
    isEnterGame = true;
}

// Coming back from the world map, the stage is prepared at once without a scene load and the
// action runs before this returns. Otherwise the work continues through a timer, LoadStageScene,
// LoadingScene and finally LayoutStage, which runs the action. A stage without a row stops here,
// and the action is not called.
void GameCtrl::EnterGuanQia(std::function<void()> action, bool isMapFight) {
    RW_PATCH(GameCtrl, EnterGuanQia, action, isMapFight);
    homeFightIsNeedEnterGuanQia = false;
    if (!isMapFight) {
        if (mGameType != GameType::PVE) BattleLinks::UIFramework().ClearHistoryWindow();
        // Saved before SetGameType replaces mGameType, since LayoutStage decides by the previous
        // type whether to close the loading window. A map fight leaves both types as they are.
        lastGameType = mGameType;
        SetGameType(GameType::PVE, 1);
    }
    SetisHavWall(false);
    FightTeam* team = FightTeam::Instance();
    if (team) team->bAddBossAtk = false;
    const std::int32_t stageId = CurStageId();
    const ::fb* row = StageRow(stageId);
    if (!row) return;
    if (IsFromWorldMapScene) {
        if (!isMapFight) {
            if (engine::Transform* spawn = FindTransform("EnemySpawn")) enemySpawn = spawn;
            if (team) team->InitTeamData();
            if (engine::Transform* spawn = FindTransform("EnemySpawn")) enemySpawn = spawn;
            SpawnStageEnemies(stageId, {});
        }
        if (curGameStatus == GameStatus::Menu) ShowOrHideSoldier(false);
        IsFromWorldMapScene = false;
        if (action) action();
        Fire("WorldMapSceneEnter");
        return;
    }
    m_stageSceneName = row->scenename;
    if (team) team->curMapName = row->scenename;
    // The timer callback takes no arguments, so the action, the map-fight flag and the scene name
    // wait in members until LoadStageScene picks them up.
    m_stageAction = std::move(action);
    m_stageMapFight = isMapFight;
    TimerManager::GetInstance();  // the timers run on its object
    TimerManager::StartTimer(TimerCallBack(this, &GameCtrl::LoadStageScene), 0.1f);
}

void GameCtrl::LoadStageScene() {
    RW_PATCH(GameCtrl, LoadStageScene);
    // Moved into a local and then captured by value, so the running load does not depend on
    // m_stageAction, which a later entry may overwrite.
    std::function<void()> action = std::move(m_stageAction);
    const bool isMapFight = m_stageMapFight;
    LoadingScene(
        m_stageSceneName, [this, action, isMapFight] { LayoutStage(action, isMapFight); }, false);
}

// Lines the stage's sections up along z and places the spawn points at the far end. With combatNum
// 3, Map1 to Map3 stand at 0, 1 and 2 times mapGap, Map4 and Map5 are switched off, and MapFinal
// shares Map3's z. False means that the map, its final part or a needed section is absent.
bool GameCtrl::PlaceMapSections(std::int32_t combatNum) {
    RW_PATCH(GameCtrl, PlaceMapSections, combatNum);
    engine::Transform* map = FindTransform("Map");
    engine::Transform* final = map ? map->Find("MapFinal") : nullptr;
    if (!final) {
        P::LogError(std::string("stage scene '") + m_sceneName + "' has no " +
                    (map ? "\"Map/MapFinal\"" : "\"Map\"") + "; its sections are not laid out");
        return false;
    }
    bool whole = true;
    // Five is the upper limit. With combatNum 0 or above 5 no pass matches the last section, so
    // MapFinal, the spawn points and teamInitPos keep their old values.
    for (std::int32_t i = 1; i <= 5; ++i) {
        engine::Transform* section = map->Find("Map" + std::to_string(i));
        if (!section) {
            // An absent section is reported only if this stage uses it; scenes may have fewer than
            // five.
            if (i <= combatNum) {
                P::LogError("stage scene '" + m_sceneName + "' has no section \"Map" + std::to_string(i) +
                            "\"");
                whole = false;
            }
        } else {
            section->GetGameObject()->SetActive(false);
        }
        if (i > combatNum) continue;
        const float z = static_cast<float>(i - 1) * GlobalData::mapGap;
        if (section) {
            const engine::Vector3 p = section->LocalPosition();
            section->SetLocalPosition({p.x, p.y, z});
            section->GetGameObject()->SetActive(true);
        }
        if (i != combatNum) continue;
        const engine::Vector3 f = final->LocalPosition();
        final->SetLocalPosition({f.x, f.y, z});
        // The first wave stands 50 past the last section's z, pulled back by one enemyGap for each
        // further wave. For combatNum 1 that is z 50; for 3 it is 2 * mapGap + 50 - 2 * enemyGap.
        const engine::Vector3 spawn{f.x, f.y,
                                    z + 50.0f - static_cast<float>(combatNum - 1) * GlobalData::enemyGap};
        if (engine::Transform* e = enemySpawn.Get()) e->SetPosition(spawn);
        if (engine::Transform* b = barrierSpawn.Get())
            b->SetPosition(spawn - engine::Vector3{0.0f, 0.0f, GlobalData::barrierGap});
        // The team starts bothGap before the enemies, and the controller's own object moves there
        // with it.
        teamInitPos = spawn - engine::Vector3{0.0f, 0.0f, static_cast<float>(GlobalData::bothGap)};
        GetTransform()->SetPosition(teamInitPos);
    }
    return whole;
}

// The order matters: the spawn anchors are found first, PlaceMapSections then moves them, and only
// after that are the team and the enemies set up. The action runs once the units stand, and the
// battle records start after it.
void GameCtrl::LayoutStage(const std::function<void()>& action, bool isMapFight) {
    RW_PATCH(GameCtrl, LayoutStage, action, isMapFight);
    // Has to be tested before curGameStatus becomes Menu further down. Attack, rob and grid city
    // and replay close the window in any status; other types do so only outside the menu and if
    // they are not in the second list.
    if (AnyOf(lastGameType, {GT::AtkCity, GT::RobCity, GT::GridCity, GT::Replay}) ||
        (curGameStatus != GameStatus::Menu &&
         !AnyOf(lastGameType, {GT::Boss, GT::WorldMap_RobCity, GT::WorldMap_PVE, GT::NeutralCity_PVE,
                               GT::NeutralCity_PVP})))
        BattleLinks::UIControls().SceneLoadWindowCloseView(nullptr);
    if (m_lastSceneName != m_sceneName) BattleLinks::Presentation().AddWeatherEffect(false, false);
    if (engine::Transform* spawn = FindTransform("EnemySpawn")) enemySpawn = spawn;
    InitEnvironment();
    const std::int32_t stageId = CurStageId();
    const ::fb* row = StageRow(stageId);
    // A missing row counts as zero sections, so PlaceMapSections switches all of them off.
    const std::int32_t combatNum = row ? row->combatNum : 0;
    PlaceMapSections(combatNum);
    if (BattleLinks::Presentation().HasMainCamera()) BattleLinks::Presentation().InitCameraPos();
    if (curGameStatus != GameStatus::Menu) {
        curGameStatus = GameStatus::Menu;
        ShowOrHideSoldier(false);
    }
    FightTeam* team = FightTeam::Instance();
    if (!isMapFight) {
        if (team) team->InitTeamData();
        SpawnStageEnemies(stageId, {});
    }
    if (curGameStatus == GameStatus::Menu) {
        if (isMapFight) ShowOrHideSoldier(false);
        if (PoolManager* pool = PoolManager::Instance.Get()) pool->ShowOrHiddenMap_ZS(false);
    }
    if (action) action();
    // Fired once the first wave has been requested and the action has run, so here it marks the
    // end of the stage's set-up, not the end of a fight. Map fights do not send it.
    if (!isMapFight) Fire("GameOver");
    StageBattleStarted(team, combatNum);
    if (BattleLinks::UIFramework().IsWindowOpen("VideoPlayerWindow")) Fire("VideoStartPlay");
    TimerManager::GetInstance();
    TimerManager::StartTimer(TimerCallBack(this, &GameCtrl::CloseStartLoading),
                             PlayScreenCGHeroId >= 1 ? 0.6f : 0.2f);
    bEnterGame = true;
}

// Resets the statistics before the fight log and the task log open the new battle. The logs take
// curGuan directly, so in endless mode they do not carry the randomGuan by which the stage was
// laid out.
void GameCtrl::StageBattleStarted(FightTeam* team, std::int32_t combatNum) {
    RW_PATCH(GameCtrl, StageBattleStarted, team, combatNum);
    BattleLinks::Boot().fSetLoadPro(1.0f, "正在进入游戏...", false);
    const std::int32_t guan = team ? team->curGuan : 0;
    reportGuanId = guan;
    FightStatistics::Instance().RestFightCollection();
    const auto type = static_cast<std::int32_t>(mGameType);
    BattleLinks::Targeting().FightLogInit(type, guan, combatNum, m_sceneName, "0", 0, 0, false);
    FightTaskLog::Instance().StartBattle(type);
}

void GameCtrl::CloseStartLoading() {
    RW_PATCH(GameCtrl, CloseStartLoading);
    BattleLinks::Boot().Close();
}

// The same steps as LayoutStage, spread over frames. Action and scene name are taken by value
// because the coroutine outlives the caller's arguments across its waits; tbFb is only a pointer,
// so its row must stay alive until the end.
engine::Coroutine GameCtrl::LoadSceneOver(std::function<void()> action, bool isMapFight, std::int32_t guanId,
                                          const ::fb* tbFb, std::string sceneName) {
    if (m_lastSceneName != sceneName) BattleLinks::Presentation().AddWeatherEffect(false, false);
    auto f1 = NextFrameWait();
    co_await f1;
    if (engine::Transform* spawn = FindTransform("EnemySpawn")) enemySpawn = spawn;
    auto f2 = NextFrameWait();
    co_await f2;
    InitEnvironment();
    auto f3 = NextFrameWait();
    co_await f3;
    const std::int32_t combatNum = tbFb ? tbFb->combatNum : 0;
    PlaceMapSections(combatNum);
    auto f4 = NextFrameWait();
    co_await f4;
    if (BattleLinks::Presentation().HasMainCamera()) BattleLinks::Presentation().InitCameraPos();
    auto f5 = NextFrameWait();
    co_await f5;
    if (curGameStatus != GameStatus::Menu) {
        curGameStatus = GameStatus::Menu;
        ShowOrHideSoldier(false);
    }
    auto f6 = NextFrameWait();
    co_await f6;
    FightTeam* team = FightTeam::Instance();
    if (!isMapFight) {
        if (team) team->InitTeamData();
        // The flag is shared with the spawn callback, so it stays valid for whichever of the two
        // lasts longer. The loop below has no time limit: the coroutine goes on only after
        // SpawnStageEnemiesE has called back.
        auto stood = std::make_shared<bool>(false);
        SpawnStageEnemiesE(guanId, [stood] { *stood = true; });
        while (!*stood) {
            auto f = NextFrameWait();
            co_await f;
        }
    }
    auto f7 = NextFrameWait();
    co_await f7;
    if (curGameStatus == GameStatus::Menu) {
        if (isMapFight) ShowOrHideSoldier(false);
        if (PoolManager* pool = PoolManager::Instance.Get()) pool->ShowOrHiddenMap_ZS(false);
    }
    auto f8 = NextFrameWait();
    co_await f8;
    if (action) action();
    auto f9 = NextFrameWait();
    co_await f9;
    if (!isMapFight) Fire("GameOver");
    auto f10 = NextFrameWait();
    co_await f10;
    // The team is fetched again because several frames have passed since the earlier lookup.
    StageBattleStarted(FightTeam::Instance(), combatNum);
    auto f11 = NextFrameWait();
    co_await f11;
    TimerManager::GetInstance();
    TimerManager::StartTimer(TimerCallBack(this, &GameCtrl::CloseStartLoading), 0.6f);
    bEnterGame = true;
    // The status was set to Menu above, so unless it changed during the waits only the first list
    // counts, and just AtkCity and RobCity close the window.
    if (AnyOf(lastGameType, {GT::AtkCity, GT::RobCity}) ||
        (curGameStatus != GameStatus::Menu &&
         !AnyOf(lastGameType, {GT::Boss, GT::GridCity, GT::WorldMap_RobCity, GT::WorldMap_PVE,
                               GT::NeutralCity_PVE, GT::NeutralCity_PVP})))
        BattleLinks::UIControls().SceneLoadWindowCloseView(nullptr);
}

// Puts the stage back to its first wave without loading the scene. The wave is spawned before the
// soldiers are hidden, so it is hidden as well, and the barrier is switched on again.
void GameCtrl::ExitFightTeam() {
    RW_PATCH(GameCtrl, ExitFightTeam);
    const std::int32_t stageId = CurStageId();
    // Without an enemy anchor the wave is left out and logged, but the remaining steps still run.
    if (!enemySpawn) {
        if (engine::Transform* spawn = FindTransform("EnemySpawn"))
            enemySpawn = spawn;
        else
            P::LogError("ExitFightTeam: the scene has no \"EnemySpawn\"; the first wave is not spawned");
    }
    bEnvironmentTriggleEable = false;
    if (enemySpawn) SpawnStageEnemies(stageId, {});
    if (engine::Transform* barrier = barrierSpawn.Get()) barrier->GetGameObject()->SetActive(true);
    ShowOrHideSoldier(false);
    BattleLinks::Targeting().FightLogSetGuanQiaNextClick(false);
}

void GameCtrl::InitEnvironment() {
    RW_PATCH(GameCtrl, InitEnvironment);
    BattleLinks::Presentation().InitEnvironment();
    // Both anchors are looked up only while their handle is empty. PlaceMapSections moves
    // barrierSpawn, so this must have run before it.
    if (!environmentTrans) environmentTrans = FindTransform("Environment");
    if (!barrierSpawn) barrierSpawn = FindTransform("BarrierSpawn");
}

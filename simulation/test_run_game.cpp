/*
 * Drives a test battle on top of the game controller and the formation, without owning either.
 * GameInit sets the starting values and enters stage 1: Enter checks the stage, switches the
 * controller to PVE and requests the scene, and the load callback then prepares the scene and
 * spawns the enemies. A PVP run loads through LoadPVPRun and is started separately by StartPVPRun,
 * while ResetTeam and ResetStartFight set up and start a fight again in the loaded scene. Most
 * steps quietly do nothing when the controller or formation they need is gone.
 */
#include "simulation/test_run_game.h"

#include <algorithm>
#include <initializer_list>

#include "battle/flow/enemy_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/flow_helpers.h"
#include "battle/flow/slot_tips.h"
#include "battle/flow/world_canvas.h"
#include "battle/targeting/fight_statistics.h"
#include "battle/targeting/fight_task_log.h"
#include "battle/units/battle_links.h"
#include "battle/units/enemy.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/hero.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_boot_links.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_targeting_links.h"
#include "battle/units/i_ui_controls_links.h"
#include "config/data_manager.h"
#include "config/generated/records/fb.h"
#include "foundation/base/text_parse.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/base/settings.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

using TRType = GameCtrl::GameType;

namespace {

bool TestRunTypeIn(TRType type, std::initializer_list<TRType> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Wraps the lookup by name so that a missing object gives null instead of a call through a null
// pointer.
engine::Transform* TestRunFind(const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    return go ? go->GetTransform() : nullptr;
}

}  // namespace

namespace TestRunRules {

// The type left behind decides first, then the status. AtkCity and RobCity close the window in any
// status. Outside Menu all others do except Boss and GridCity; in Menu only the two NeutralCity
// types do. So coming from PVE closes it while Fighting but not in Menu.
bool ClosesLoadingWindow(TRType last, GameCtrl::GameStatus status) {
    if (TestRunTypeIn(last, {TRType::AtkCity, TRType::RobCity})) return true;
    if (status != GameCtrl::GameStatus::Menu) return !TestRunTypeIn(last, {TRType::Boss, TRType::GridCity});
    return TestRunTypeIn(last, {TRType::NeutralCity_PVE, TRType::NeutralCity_PVP});
}

bool PlaysBattleSound(TRType last) {
    return last != TRType::RobCity;
}

}  // namespace TestRunRules

// m_team wraps the formation by reference and exists only when there is one, so its users test
// m_team for null.
TestRunGame::TestRunGame(GameCtrl* ctrl, FightTeam* team)
    : m_ctrl(ctrl), m_fightTeam(team), m_team(team ? std::make_unique<TestRunTeam>(*team) : nullptr) {}

// One shared flow is kept for as long as both the controller and the formation stay the same
// objects. When either is replaced, the next call makes a new flow, and callbacks that hold the
// old one weakly do nothing once its last owner lets go. Run data kept in the old flow's m_team
// isn't carried over.
std::shared_ptr<TestRunGame> TestRunGame::Current() {
    static std::shared_ptr<TestRunGame> current;
    GameCtrl* ctrl = GameCtrl::Instance();
    FightTeam* team = FightTeam::Instance();
    if (!current || current->m_ctrl.Get() != ctrl || current->m_fightTeam.Get() != team)
        current = std::shared_ptr<TestRunGame>(new TestRunGame(ctrl, team));
    return current;
}

void TestRunGame::GameInit() {
    RW_PATCH(TestRunGame, GameInit);
    // Must come before Enter, which reads the checkpoint set here.
    InitFight();
    Enter();
}

void TestRunGame::InitFight() {
    RW_PATCH(TestRunGame, InitFight);
    FightTeam* team = m_fightTeam.Get();
    // Done before the formation check, so the controller gets its checkpoint even without a
    // formation.
    SetCheckpointId(1);
    if (!team) return;
    // The stored id is text; when it is absent or doesn't parse as a 32-bit integer,
    // kDefaultUserId is used.
    const auto id =
        Rw::Tool::TryParseInt32(engine::Settings::Get(kUserIdSetting, std::to_string(kDefaultUserId)));
    team->userId = id.value_or(kDefaultUserId);
    team->curWeather = 1;
    team->randomGuan = 1;
    // Reads the curGuan that SetCheckpointId has just set to 1, so endless mode is on here only if
    // endlessOpenGuan is 1 or less.
    team->bEndless = team->curGuan >= team->endlessOpenGuan;
    team->ownLastSkinId = 0;
    team->godSkinIdList.clear();
}

std::int32_t TestRunGame::CheckpointId() const {
    const GameCtrl* ctrl = m_ctrl.Get();
    // 0 is never a valid stage, since stages count from 1.
    return ctrl ? ctrl->m_checkpointId : 0;
}

// The stage number is held by both the controller and the formation. Changing it through here
// keeps m_checkpointId, reportGuanId and curGuan equal; writing one of them directly would let the
// fight log and the loaded stage differ.
void TestRunGame::SetCheckpointId(std::int32_t value) {
    RW_PATCH(TestRunGame, SetCheckpointId, value);
    if (GameCtrl* ctrl = m_ctrl.Get()) {
        ctrl->m_checkpointId = value;
        ctrl->reportGuanId = value;
    }
    if (FightTeam* team = m_fightTeam.Get()) team->curGuan = value;
}

void TestRunGame::InitFightGame(std::int32_t session) {
    RW_PATCH(TestRunGame, InitFightGame, session);
    if (m_team) m_team->InitRunData(session);
}

// Returns true once the scene load has been requested, not when the battle is ready; the rest
// happens in the callback. False means there is no controller or the checkpoint is out of range.
bool TestRunGame::Enter() {
    RW_PATCH(TestRunGame, Enter);
    GameCtrl* ctrl = m_ctrl.Get();
    if (!ctrl) return false;
    const std::int32_t checkpoint = CheckpointId();
    const std::size_t rows = DataIndex::Rows(DataManager::Instance().fbData);
    // Values below 1 are rejected before the cast, which would turn a negative number into a huge
    // unsigned one. With 50 rows, 1 to 50 pass, while 0 and 51 are refused before any game state
    // has changed.
    if (checkpoint < 1 || static_cast<std::size_t>(checkpoint) > rows) {
        engine::Debug::LogError("test run: checkpoint " + std::to_string(checkpoint) +
                                " is not a stage (1 to " + std::to_string(rows) + "); nothing entered");
        return false;
    }
    InitFightGame(1);
    // Saved before SetGameType overwrites it; closeUIScene later decides by the type that was
    // left.
    ctrl->lastGameType = ctrl->gameType();
    ctrl->SetGameType(TRType::PVE, 1);
    ctrl->SetisHavWall(false);
    if (FightTeam* team = m_fightTeam.Get()) team->bAddBossAtk = false;
    // Stage numbers start at 1 and rows at 0, so checkpoint 1 takes row 0. The controller gets a
    // plain pointer to a row that the config table keeps.
    ctrl->CurTbFb = (*DataManager::Instance().fbData)[static_cast<std::size_t>(checkpoint - 1)].get();
    const std::string scene = ctrl->sceneName();
    // The callback holds the flow weakly, so a pending load doesn't keep a replaced flow alive;
    // the scene name is copied because this function may have returned by then.
    std::weak_ptr<TestRunGame> self = weak_from_this();
    ctrl->LoadingScene(
        scene,
        [self, scene] {
            // The flow or the controller may have gone during the load, in which case the loaded
            // scene is left untouched.
            const std::shared_ptr<TestRunGame> flow = self.lock();
            GameCtrl* c = flow ? flow->m_ctrl.Get() : nullptr;
            if (!c) return;
            // The order matters. closeUIScene reads the status before initScene sets it to Menu,
            // and initScene finds the enemy spawn that InitTeam then fills. Auto play is switched
            // on last, when the team and enemies have been set up.
            flow->closeUIScene();
            flow->initScene(c->CurTbFb);
            flow->InitTeam(c->CurTbFb, flow->CheckpointId(), scene);
            c->isStartAutoGame = true;
        },
        false);
    return true;
}

// Both decisions rest on the type before this entry and on the status as it was during loading, so
// this has to run before initScene changes the status.
void TestRunGame::closeUIScene() {
    RW_PATCH(TestRunGame, closeUIScene);
    GameCtrl* ctrl = m_ctrl.Get();
    if (!ctrl) return;
    if (TestRunRules::ClosesLoadingWindow(ctrl->lastGameType, ctrl->curGameStatus))
        BattleLinks::UIControls().SceneLoadWindowCloseView(nullptr);
    if (TestRunRules::PlaysBattleSound(ctrl->lastGameType))
        BattleLinks::Audio().Play(kBattleSound, kBattleSoundVolume, nullptr);
}

// A null stage is accepted and lays out 0 sections.
void TestRunGame::initScene(const ::fb* stage) {
    RW_PATCH(TestRunGame, initScene, stage);
    GameCtrl* ctrl = m_ctrl.Get();
    if (!ctrl) return;
    BattleLinks::Presentation().AddWeatherEffect(false, false);
    // If the scene has no EnemySpawn object, the controller keeps the spawn it already had.
    if (engine::Transform* spawn = TestRunFind("EnemySpawn")) ctrl->enemySpawn = spawn;
    ctrl->InitEnvironment();
    BattleLinks::Boot().Close();
    // The sections, MapFinal, the enemy and barrier spawns and the team's start, as a stage lays them.
    ctrl->PlaceMapSections(stage ? stage->combatNum : 0);
    if (BattleLinks::Presentation().HasMainCamera()) BattleLinks::Presentation().InitCameraPos();
    // Leaves the stage waiting in Menu; StartMoveRun refuses to move until something sets
    // Fighting.
    if (ctrl->curGameStatus != GameCtrl::GameStatus::Menu) ctrl->curGameStatus = GameCtrl::GameStatus::Menu;
}

// Prepares both sides and opens the logs without starting the fight. ResetTeam calls it again with
// the stage already chosen, so it must not depend on a fresh scene load.
void TestRunGame::InitTeam(const ::fb* stage, std::int32_t stageId, const std::string& sceneName) {
    RW_PATCH(TestRunGame, InitTeam, stage, stageId, sceneName);
    engine::Debug::LogError("------------------------GameCtrl.InitTeam");
    GameCtrl* ctrl = m_ctrl.Get();
    FightTeam* team = m_fightTeam.Get();
    if (!ctrl || !team) return;
    team->InitTeamData();
    // A missing enemy manager skips only the spawning; the statistics and logs are still prepared.
    if (EnemyManager* enemies = EnemyManager::Instance())
        enemies->SpawnEnemiesRun(ctrl->enemySpawn.Get(), stageId, 1);
    flow_detail::Fire("GameOver");
    FightStatistics::Instance().RestFightCollection();
    // The same number goes to both logs, so their entries for this battle carry the same game
    // type.
    const auto type = static_cast<std::int32_t>(ctrl->gameType());
    BattleLinks::Targeting().FightLogInit(type, team->curGuan, stage ? stage->combatNum : 0, sceneName, "0",
                                          0, 0, false);
    FightTaskLog::Instance().StartBattle(type);
}

void TestRunGame::StartFightRun() {
    RW_PATCH(TestRunGame, StartFightRun);
    // The formation's fight start: revival off in the types that have none, the overlays off, the
    // slot models onto the battlefield, the attributes, the camera's move to the fight view.
    if (FightTeam* team = m_fightTeam.Get()) team->StartFight();
}

// Works only in Fighting status, so callers set that first, as ResetStartFight does. It wraps the
// formation's StartMove to keep furthestPos usable when no own hero is on the field.
void TestRunGame::StartMoveRun(bool startGame) {
    RW_PATCH(TestRunGame, StartMoveRun, startGame);
    GameCtrl* ctrl = m_ctrl.Get();
    FightTeam* team = m_fightTeam.Get();
    if (!ctrl || !team || ctrl->curGameStatus != GameCtrl::GameStatus::Fighting) return;
    bool ownHero = false;
    // Looks for one active child with a Hero and stops at the first; inactive children don't
    // count. Without a player spawn the result stays false.
    if (engine::Transform* own = team->playerSpawn.Get())
        for (int i = 0; i < own->ChildCount() && !ownHero; ++i) {
            engine::GameObject* go = own->GetChild(i)->GetGameObject();
            ownHero = go && go->ActiveSelf() && FastCasterCacheExtend::FastGetCache<Hero>(go);
        }
    // Copied before StartMove, which may change it, so that it can be put back below when no own
    // hero was found.
    const engine::Vector3 kept = team->furthestPos;
    team->StartMove(startGame, false, false);
    if (!ownHero) {
        // No position was recorded for the furthest slot: the last one stays.
        team->furthestPos = kept;
        engine::Debug::LogError("test run: no active own hero at the move start; the furthest position kept");
    }
}

// Keeps the current game type and only requests the load. The formation is checked here because
// OnPVPRunLoaded can do nothing without it. The callback holds the flow weakly, as in Enter.
void TestRunGame::LoadPVPRun() {
    RW_PATCH(TestRunGame, LoadPVPRun);
    GameCtrl* ctrl = m_ctrl.Get();
    if (!ctrl || !m_fightTeam.Get()) return;
    std::weak_ptr<TestRunGame> self = weak_from_this();
    ctrl->EnterPVP(
        [self] {
            if (const std::shared_ptr<TestRunGame> flow = self.lock()) flow->OnPVPRunLoaded();
        },
        ctrl->gameType(), 1);
}

// Readies the view but doesn't begin the fight; StartPVPRun does that. The camera drops its old
// target and returns to its start position before the switch to the fight view, so the switch
// begins from a known place.
void TestRunGame::OnPVPRunLoaded() {
    RW_PATCH(TestRunGame, OnPVPRunLoaded);
    FightTeam* team = m_fightTeam.Get();
    if (!team) return;
    team->bCanRevive = false;
    BattleLinks::Presentation().ClearCameraTarget();
    BattleLinks::Presentation().InitCameraPos();
    hideUI();
    hideSlots();
    BattleLinks::Presentation().SwitchToFightView();
}

// Each overlay is handled by itself, so a missing canvas or formation doesn't keep the others from
// being hidden.
void TestRunGame::hideUI() {
    RW_PATCH(TestRunGame, hideUI);
    SlotTips::Get().IsShowArrayView(false);
    if (WorldCanvas* canvas = WorldCanvas::Instance()) canvas->IsShowTextView(false);
    if (FightTeam* team = m_fightTeam.Get()) team->ShowSlotSpeedUpEffect(false);
}

void TestRunGame::hideSlots() {
    RW_PATCH(TestRunGame, hideSlots);
    if (FightTeam* team = m_fightTeam.Get()) team->MoveToUnitRoot();
}

// Starts the fight at once, whatever the status was. It calls the formation's StartMove directly,
// without the furthest-position handling of StartMoveRun.
void TestRunGame::StartPVPRun() {
    RW_PATCH(TestRunGame, StartPVPRun);
    GameCtrl* ctrl = m_ctrl.Get();
    FightTeam* team = m_fightTeam.Get();
    if (!ctrl || !team) return;
    BattleLinks::Audio().Play(kBattleSound, kBattleSoundVolume, nullptr);
    ctrl->curGameStatus = GameCtrl::GameStatus::Fighting;
    // Cached attributes are dropped before the loop below, so UpdateFightAttrs doesn't work from
    // values of an earlier fight.
    Hero::CleanCachedAttr();
    FightStatistics& stats = FightStatistics::Instance();
    // Must come before the units are added, so that they are entered into freshly initialised
    // statistics.
    stats.Init();
    // Own heroes are entered into the statistics and get their attributes updated; the enemies
    // below are only entered. Children without the expected unit are skipped, and a missing spawn
    // skips its side alone.
    if (engine::Transform* own = team->playerSpawn.Get())
        for (int i = 0; i < own->ChildCount(); ++i)
            if (Hero* hero = flow_detail::UnitOn<Hero>(own->GetChild(i))) {
                team->AddFightStartStatistics(hero);
                hero->UpdateFightAttrs();
            }
    if (engine::Transform* enemies = ctrl->enemySpawn.Get())
        for (int i = 0; i < enemies->ChildCount(); ++i)
            if (Enemy* enemy = flow_detail::UnitOn<Enemy>(enemies->GetChild(i)))
                team->AddFightStartStatistics(enemy);
    team->StartMove(true, true, true);
    stats.RestFightCollection();
}

// This and the three queries below answer false when the formation or controller is gone, so a
// caller can poll them without checking first.
bool TestRunGame::HasSoldier() {
    const FightTeam* team = m_fightTeam.Get();
    return team && team->HasSoldier();
}

bool TestRunGame::AutoCompoundAni() {
    const FightTeam* team = m_fightTeam.Get();
    return team && team->bAutoCompoundAni;
}

bool TestRunGame::IsStartAutoGame() {
    const GameCtrl* ctrl = m_ctrl.Get();
    return ctrl && ctrl->isStartAutoGame;
}

bool TestRunGame::IsFighting() {
    const GameCtrl* ctrl = m_ctrl.Get();
    return ctrl && ctrl->curGameStatus == GameCtrl::GameStatus::Fighting;
}

void TestRunGame::ResetFightData() {
    if (FightTeam* team = m_fightTeam.Get()) team->ResetFightData();
}

// Sets up the run data for the session and then the team again, for the stage the controller still
// holds. No scene is loaded, so the sections and spawns stay as they were placed.
void TestRunGame::ResetTeam(std::int32_t session) {
    RW_PATCH(TestRunGame, ResetTeam, session);
    GameCtrl* ctrl = m_ctrl.Get();
    if (!ctrl) return;
    InitFightGame(session);
    InitTeam(ctrl->CurTbFb, CheckpointId(), ctrl->sceneName());
}

void TestRunGame::hideUISlot() {
    RW_PATCH(TestRunGame, hideUISlot);
    hideSlots();
}

// Refreshes the attributes of the own units before a fight starts again. AtkCity and GridCity are
// left out entirely, so their cached attributes aren't even dropped.
void TestRunGame::setGameFightData() {
    RW_PATCH(TestRunGame, setGameFightData);
    GameCtrl* ctrl = m_ctrl.Get();
    FightTeam* team = m_fightTeam.Get();
    if (!ctrl || !team) return;
    const TRType type = ctrl->gameType();
    if (type == TRType::AtkCity || type == TRType::GridCity) return;
    // Comes before the loop for the same reason as in StartPVPRun: the heroes must be updated from
    // new values.
    Hero::CleanCachedAttr();
    engine::Transform* own = team->playerSpawn.Get();
    if (!own) return;
    for (int i = 0; i < own->ChildCount(); ++i) {
        engine::Transform* child = own->GetChild(i);
        if (Hero* hero = flow_detail::UnitOn<Hero>(child)) hero->UpdateFightAttrs();
        // In PVE the bought buffs are added after the attribute update, and for each child,
        // whether or not a Hero was found on it.
        if (type == TRType::PVE) team->addBuyBuffToHero(child->GetGameObject());
    }
}

// Starts the fight again without reloading. The slot models are moved and the attributes refreshed
// first, and the collected statistics are reset before anything moves.
void TestRunGame::ResetStartFight() {
    RW_PATCH(TestRunGame, ResetStartFight);
    GameCtrl* ctrl = m_ctrl.Get();
    if (!ctrl || !m_fightTeam.Get()) return;
    hideUISlot();
    setGameFightData();
    FightStatistics::Instance().RestFightCollection();
    // StartMoveRun returns at once in any other status, so this line has to stay above it.
    ctrl->curGameStatus = GameCtrl::GameStatus::Fighting;
    StartMoveRun(true);
}

// Gives null when there was no formation at construction. The pointer isn't the caller's to
// delete.
const GameRunTeamConfig::Session* TestRunGame::GetSessionInfo(std::int32_t session) {
    return m_team ? m_team->CurGameRunTeamConfig().GetSessionInfo(session) : nullptr;
}

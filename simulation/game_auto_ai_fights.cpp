// The simulator's fight set-up for each task kind, the scripts' hooks and test mode.

#include <chrono>

#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/application.h"
#include "platform/base/random.h"
#include "platform/base/settings.h"
#include "simulation/game_auto_ai_data_mgr.h"
#include "util/p.h"

namespace {

// Prepares the shared battle state for a simulated fight and sets the game type that fits the task
// kind. StartRealFight branches on m_IsTest: the real path starts a fresh resultsData, then
// LoopFightItem clears the last fight's state and calls an ExecuteTask method, while the test path
// fills resultsData with random winners and runs no battle. The real path needs the line-up texts
// from OnGameFight to be stored first; the test path needs the two accounts and m_FightLoopNum.
// Hooks with an otherwise empty body hold just their patch point.
std::int64_t SimUnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Without a GameCtrl instance nothing is set and the caller is not told. The ExecuteTask methods
// that log do so before this call, so their screen line alone does not prove that the type
// changed.
void SimSetGameType(GameCtrl::GameType type) {
    if (GameCtrl* ctrl = GameCtrl::Instance()) ctrl->SetGameType(type, 1);
}

}  // namespace

void GameAutoAIDataMgr::StartRealFight() {
    RW_PATCH(GameAutoAIDataMgr, StartRealFight);
    if (m_IsTest)
        GetFightResultTest();
    else
        GetFightResult();
}

void GameAutoAIDataMgr::GetFightResult() {
    RW_PATCH(GameAutoAIDataMgr, GetFightResult);
    ScreenLog("#### GetFightResult");
    // Boss and WorldMapNeutral tasks have no defender line-up, so the attacker's text is enough
    // for them. An arena task with an attacker's text but no defender's stops here, and
    // resultsData keeps its old content.
    if (!m_AtkJsonStr ||
        (aITaskType != AITaskType::Boss && aITaskType != AITaskType::WorldMapNeutral && !m_DefJsonStr)) {
        ScreenLog("####阵容数据错误------");
        return;
    }
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    // Must be an object: SetResult stores each result under its key and refuses other shapes. It
    // also adds its elapsed time to totalElapsed, which therefore starts as the number 0.
    body["results"] = nlohmann::ordered_json::object();
    body["taskId"] = m_TaskId;
    body["totalElapsed"] = 0;
    body["simulatorVer"] = engine::Application::Version();
    // Replaces the whole document, so results and report fields of an earlier task do not carry
    // over. It comes before LoopFightItem so that the fightStarting callback already finds the new
    // document.
    resultsData = std::move(body);
    LoopFightItem();
}

void GameAutoAIDataMgr::LoopFightItem() {
    RW_PATCH(GameAutoAIDataMgr, LoopFightItem);
    ScreenLog("##### LoopFightItem");
    // Runs ahead of the resets below, so the callback can still read the previous fight's team
    // data.
    if (fightStarting) fightStarting();
    // Wall-clock seconds, taken once the callback has returned, so its running time lies before
    // the fight's start.
    m_StartFightTime = SimUnixSeconds();
    if (FightTeam* team = FightTeam::Instance()) team->ResetFightData();
    if (GameCtrl* ctrl = GameCtrl::Instance()) ctrl->DelAllHpPanel();
    m_InitScene = false;
    if (IsArena(aITaskType))
        ExecuteTaskPVP();
    else if (aITaskType == AITaskType::Boss)
        ExecuteTaskBoss();
}

void GameAutoAIDataMgr::ExecuteTaskPVP() {
    RW_PATCH(GameAutoAIDataMgr, ExecuteTaskPVP);
    // QYDLogReport clears the same four after a report; clearing them here too covers an arena
    // task that ended without one.
    pvpCommonData = pvpAdvanced1Data = pvpAdvanced2Data = pvpAdvanced3Data = nullptr;
    if (aITaskType == AITaskType::PVP) {
        ScreenLog("#####角斗场普通战斗开始");
        SimSetGameType(GameCtrl::GameType::PVP);
    } else if (aITaskType == AITaskType::PVP_1) {
        ScreenLog("#####角斗场高级战斗开始");
        SimSetGameType(GameCtrl::GameType::SuperPVP);
    } else {
        // Arena kinds other than PVP and PVP_1 share the plain PVP type and write no start line.
        SimSetGameType(GameCtrl::GameType::PVP);
    }
}

void GameAutoAIDataMgr::ExecuteTaskBoss() {
    RW_PATCH(GameAutoAIDataMgr, ExecuteTaskBoss);
    ScreenLog("#####魔幻域战斗开始");
    SimSetGameType(GameCtrl::GameType::Boss);
    // Starts each Boss fight from zero, so that the previous fight's value is not carried into
    // this one.
    if (FightTeam* team = FightTeam::Instance()) team->bossHitHarm = 0;
}

void GameAutoAIDataMgr::ExecuteTaskWorldMapOccupation() {
    RW_PATCH(GameAutoAIDataMgr, ExecuteTaskWorldMapOccupation);
    ScreenLog("#####大地图【掠夺城池】战斗开始");
    SimSetGameType(GameCtrl::GameType::WorldMap_RobCity);
}

void GameAutoAIDataMgr::ExecuteTaskWorldMapNeutral() {
    RW_PATCH(GameAutoAIDataMgr, ExecuteTaskWorldMapNeutral);
    ScreenLog("#####大地图攻打中立镇无主战斗开始");
    SimSetGameType(GameCtrl::GameType::NeutralCity_PVE);
}

void GameAutoAIDataMgr::ExecuteTaskWorldMapNeutralPlayer() {
    RW_PATCH(GameAutoAIDataMgr, ExecuteTaskWorldMapNeutralPlayer);
    ScreenLog("#####大地图攻打中立镇有主战斗开始");
    SimSetGameType(GameCtrl::GameType::NeutralCity_PVP);
}

void GameAutoAIDataMgr::StartPvpFight() {
    RW_PATCH(GameAutoAIDataMgr, StartPvpFight);
}

void GameAutoAIDataMgr::UpdatePvpRoundData(std::int32_t round, std::function<void()> callback) {
    RW_PATCH(GameAutoAIDataMgr, UpdatePvpRoundData, round, callback);
}

void GameAutoAIDataMgr::InitSimulatorEnemyTeamData() {
    RW_PATCH(GameAutoAIDataMgr, InitSimulatorEnemyTeamData);
}

void GameAutoAIDataMgr::OnGameAIFightTeamCallback(const std::optional<std::string>& o) {
    RW_PATCH(GameAutoAIDataMgr, OnGameAIFightTeamCallback, o);
}

void GameAutoAIDataMgr::StartManualAI() {
    RW_PATCH(GameAutoAIDataMgr, StartManualAI);
    GetFightData();
}

void GameAutoAIDataMgr::GetAIDataTest() {
    RW_PATCH(GameAutoAIDataMgr, GetAIDataTest);
    m_AtkAccid = engine::Settings::Get("sim.testAtkAccid");
    m_DefAccid = engine::Settings::Get("sim.testDefAccid");
    m_FightLoopNum = 10;
    areaid = std::string("3");
    // Marks a task as in progress before the data is requested; otherwise the next
    // GameAutoLoopMgr::Run would fetch another task on top of this one.
    m_IsData = true;
    GetFightData();
}

void GameAutoAIDataMgr::GetFightResultTest() {
    RW_PATCH(GameAutoAIDataMgr, GetFightResultTest);
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    // An array here, unlike the keyed object of the real path, so SetResult returns false while
    // this document is in place.
    body["results"] = nlohmann::ordered_json::array();
    for (std::int32_t i = 0; i < m_FightLoopNum; ++i) {
        const auto start = std::chrono::steady_clock::now();
        // The winner is drawn, not fought for: a 6 lets the attacker win, a 5 the defender.
        const bool attackerWins = engine::Random::Range(1, 10) > 5;
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        entry["times"] = i;
        entry["winnerAccid"] = attackerWins ? m_AtkAccid : m_DefAccid;
        entry["loserAccid"] = attackerWins ? m_DefAccid : m_AtkAccid;
        // Covers just the draw and the building of the entry. With 40 microseconds, elapsed is
        // 0.00004 while the screen line shows 0, because the cast to milliseconds cuts off the
        // fraction.
        const auto took = std::chrono::steady_clock::now() - start;
        entry["elapsed"] = std::chrono::duration<double>(took).count();
        body["results"].push_back(std::move(entry));
        ScreenLog("单次时间" +
                  std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
    }
    resultsData = std::move(body);
    ScreenLog("上报数据");
    // Lets the next GameAutoLoopMgr::Run fetch a new task without waiting for the time limit.
    m_IsData = false;
}

// The answer comes back through OnGameAICallback like that of a real report, so it also clears
// m_IsData and calls reportAnswered.
void GameAutoAIDataMgr::FightCallbackTest() {
    RW_PATCH(GameAutoAIDataMgr, FightCallbackTest);
    const nlohmann::ordered_json probe = {{"results", nlohmann::ordered_json::array({{{"times", 1}}})},
                                          {"taskId", "tttttttt"},
                                          {"totalElapsed", 0}};
    // To the chosen server (the original sent the probe to production whatever was chosen).
    PostToServer(ServerUrl() + kCallbackPath, probe.dump(), &GameAutoAIDataMgr::OnGameAICallback);
}

// What the scripts reach of the server-driven battles: the peak PVP executor's entries and
// accessors, and the simulator's fights, reports and task fields.

#include "script/lua/script_binder.h"
#include "simulation/game_auto_ai_data_mgr.h"
#include "simulation/game_auto_loop_mgr.h"
#include "simulation/peak_pvp_mgr.h"
#include "simulation/simulation_startup.h"
#include "simulation/test_run_startup.h"

namespace SimulationStartup {

void BindScripts(ScriptBinder& b) {
    b.Class<PeakPVPMgr>()
        .Static("RequestPeakPVP", &PeakPVPMgr::RequestPeakPVP)
        .Static("OnGameTopPVP", &PeakPVPMgr::OnGameTopPVP)
        .Static("GetGameID", &PeakPVPMgr::GetGameID)
        .Static("GetRound", &PeakPVPMgr::GetRound)
        .Static("GetHpPercent", &PeakPVPMgr::GetHpPercent)
        .Static("GetWinnerCount", &PeakPVPMgr::GetWinnerCount)
        .Static("EndRound", &PeakPVPMgr::EndRound)
        .Static("GameEnd", &PeakPVPMgr::GameEnd)
        .Static("RunRoundContinuation", &PeakPVPMgr::RunRoundContinuation)
        .Static("RequestReport", &PeakPVPMgr::RequestReport)
        .Static("RequestPeakPVPTest", &PeakPVPMgr::RequestPeakPVPTest)
        .Static("RequestPeakPVPTestLoop", &PeakPVPMgr::RequestPeakPVPTestLoop)
        .Static("RequestPeakPVPTest2", &PeakPVPMgr::RequestPeakPVPTest2)
        .StaticField("round_count", &PeakPVPMgr::round_count)
        .StaticField("m_AtkUserId", &PeakPVPMgr::m_AtkUserId)
        .StaticField("m_AtkJsonStr", &PeakPVPMgr::m_AtkJsonStr)
        .StaticField("m_DefJsonStr", &PeakPVPMgr::m_DefJsonStr)
        .StaticField("battleDetial", &PeakPVPMgr::battleDetial);
    b.Class<GameAutoAIDataMgr>()
        .StaticProperty("Instance", []() -> GameAutoAIDataMgr& { return GameAutoAIDataMgr::Instance(); })
        .Method("GetAIData", &GameAutoAIDataMgr::GetAIData)
        .Method("GetFightData", &GameAutoAIDataMgr::GetFightData)
        .Method("StartRealFight", &GameAutoAIDataMgr::StartRealFight)
        .Method("LoopFightItem", &GameAutoAIDataMgr::LoopFightItem)
        .Method("SetResult", &GameAutoAIDataMgr::SetResult)
        .Method("ExecuteTaskWorldMapOccupation", &GameAutoAIDataMgr::ExecuteTaskWorldMapOccupation)
        .Method("ExecuteTaskWorldMapNeutral", &GameAutoAIDataMgr::ExecuteTaskWorldMapNeutral)
        .Method("ExecuteTaskWorldMapNeutralPlayer", &GameAutoAIDataMgr::ExecuteTaskWorldMapNeutralPlayer)
        .Method("FightCallback", &GameAutoAIDataMgr::FightCallback)
        .Method("SeManualAIData", &GameAutoAIDataMgr::SeManualAIData)
        .Method("StartManualAI", &GameAutoAIDataMgr::StartManualAI)
        .Method("SetTaskType", &GameAutoAIDataMgr::SetTaskType)
        .Method("SetSecretKey", &GameAutoAIDataMgr::SetSecretKey)
        .Method("ClearData", &GameAutoAIDataMgr::ClearData)
        .Method("GetAtkAccid", &GameAutoAIDataMgr::GetAtkAccid)
        .Method("GetAtkUserId", &GameAutoAIDataMgr::GetAtkUserId)
        .Method("GetDefUserId", &GameAutoAIDataMgr::GetDefUserId)
        .Method("GetGameLogReportUrl", &GameAutoAIDataMgr::GetGameLogReportUrl)
        .Field("m_FightLoopNum", &GameAutoAIDataMgr::m_FightLoopNum)
        .Field("simulateRate", &GameAutoAIDataMgr::simulateRate)
        .Field("m_TaskId", &GameAutoAIDataMgr::m_TaskId)
        .Field("m_AtkAccid", &GameAutoAIDataMgr::m_AtkAccid)
        .Field("m_DefAccid", &GameAutoAIDataMgr::m_DefAccid)
        .Field("m_IsData", &GameAutoAIDataMgr::m_IsData)
        .Field("m_IsTest", &GameAutoAIDataMgr::m_IsTest)
        .Field("m_IsLoop", &GameAutoAIDataMgr::m_IsLoop)
        .Field("startHeroNum", &GameAutoAIDataMgr::startHeroNum)
        .Field("startEnemyNum", &GameAutoAIDataMgr::startEnemyNum)
        .Field("pvpRound", &GameAutoAIDataMgr::pvpRound)
        .Field("pvptotal", &GameAutoAIDataMgr::pvptotal)
        .Field("m_EndFightTime", &GameAutoAIDataMgr::m_EndFightTime)
        .Property("aITaskType",
                  [](GameAutoAIDataMgr& self) { return static_cast<std::int32_t>(self.aITaskType); })
        // The sides' line-ups as received (empty text for none).
        .Property("m_AtkJsonStr", [](GameAutoAIDataMgr& self) { return self.m_AtkJsonStr.value_or(""); })
        .Property("m_DefJsonStr", [](GameAutoAIDataMgr& self) { return self.m_DefJsonStr.value_or(""); });
    b.Class<GameAutoLoopMgr>()
        .StaticProperty("Instance", []() -> GameAutoLoopMgr& { return GameAutoLoopMgr::Instance(); })
        .Method("SleepRum", &GameAutoLoopMgr::SleepRum)
        .Method("SetOverTime", &GameAutoLoopMgr::SetOverTime)
        .Field("m_RunIng", &GameAutoLoopMgr::m_RunIng)
        .Field("m_RunNum", &GameAutoLoopMgr::m_RunNum);
    TestRunStartup::BindScripts(b);
}

}  // namespace SimulationStartup

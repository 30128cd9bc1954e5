// What the scripts reach of the server-driven battles: the peak PVP executor's entries, routines,
// accessors and state; the simulator's classes bind themselves beside their code
// (simulator_scripts.cpp, line_up_scripts.cpp).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/mono/coroutine_manager.h"
#include "foundation/mono/rw_single_mono.h"
#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"
#include "simulation/game_auto_ai_data_mgr.h"
#include "simulation/game_auto_ai_http_tool.h"
#include "simulation/game_auto_ai_script.h"
#include "simulation/game_auto_loop_mgr.h"
#include "simulation/game_auto_loop_script.h"
#include "simulation/peak_pvp_mgr.h"
#include "simulation/simulation_startup.h"
#include "simulation/test_log.h"
#include "simulation/test_run_startup.h"

namespace {

// The executor's routines run on the foundation's hidden host component, as its own do.
void PeakPVPStart(engine::Coroutine routine) {
    Rw::Mono::CoroutineManager::GetInstance()->StartCoroutine(std::move(routine));
}

// A script function as an action or a predicate; nil gives none, a closed script state skips it.
std::function<void()> PeakPVPAction(const lua::LuaRef& fn) {
    if (!fn.IsFunction()) return {};
    return [fn] {
        if (fn.LiveState()) fn.Call();
    };
}
std::function<bool()> PeakPVPPredicate(const lua::LuaRef& fn) {
    if (!fn.IsFunction()) return {};
    return [fn] { return fn.LiveState() && fn.Call<bool>(); };
}

}  // namespace

void PeakPVPMgr::BindScript(ScriptBinder& b) {
    b.Bind<CampPvpBattleListData>();
    using M = PeakPVPMgr;
    b.Class<M>()
        // Polling and the match.
        .Static("RequestPeakPVP", &M::RequestPeakPVP)
        .Static("DoRequest", [] { PeakPVPStart(M::DoRequest()); })
        .Static("NextPeakPVP", [] { PeakPVPStart(M::NextPeakPVP()); })
        .Static("OnGameTopPVP", &M::OnGameTopPVP)
        .Static("NewGame", &M::NewGame)
        .Static("ParseEnemyLeaderLv", &M::ParseEnemyLeaderLv)
        // Rounds: the scripts run the continuation once both teams stand.
        .Static("UpdatePvpRoundData", [](const lua::LuaRef& fn) { M::UpdatePvpRoundData(PeakPVPAction(fn)); })
        .Static("RunRoundContinuation", &M::RunRoundContinuation)
        .Static("EndRound", &M::EndRound)
        .Static("GameEnd", &M::GameEnd)
        // Uploads, reports and the local test entries.
        .Static("ExcuteReport", [] { PeakPVPStart(M::ExcuteReport()); })
        .Static("WaitForComplete",
                [](const lua::LuaRef& callback, const lua::LuaRef& allComplete) {
                    PeakPVPStart(M::WaitForComplete(PeakPVPAction(callback), PeakPVPPredicate(allComplete)));
                })
        .Static("RequestReport", &M::RequestReport)
        .Static("RequestPeakPVPTest", &M::RequestPeakPVPTest)
        .Static("RequestPeakPVPTestLoop", &M::RequestPeakPVPTestLoop)
        .Static("RequestPeakPVPTest2", &M::RequestPeakPVPTest2)
        // Accessors (v: side 1 or 2).
        .Static("GetGameID", &M::GetGameID)
        .Static("GetRound", &M::GetRound)
        .Static("GetHpPercent", &M::GetHpPercent)
        .Static("GetWinnerCount", &M::GetWinnerCount)
        .Static("GetWinnerBuff",
                [](std::int32_t v) -> std::optional<std::vector<std::int32_t>> {
                    const std::vector<std::int32_t>* buffs = M::GetWinnerBuff(v);
                    if (!buffs) return std::nullopt;
                    return *buffs;
                })
        // State.
        .StaticField("round_count", &M::round_count)
        .StaticProperty("is_requested", [] { return M::is_requested; })
        .StaticField("m_AtkUserId", &M::m_AtkUserId)
        .StaticField("m_AtkJsonStr", &M::m_AtkJsonStr)
        .StaticField("m_DefJsonStr", &M::m_DefJsonStr)
        .StaticField("m_PvpAtkTeamData", &M::m_PvpAtkTeamData)
        .StaticField("m_PvpDefTeamData", &M::m_PvpDefTeamData)
        .StaticField("battleDetial", &M::battleDetial)
        .StaticField("m_StartFightTime", &M::m_StartFightTime)
        .StaticField("m_EndFightTime", &M::m_EndFightTime)
        .StaticProperty("run_type", [] { return M::run_type; })
        .StaticProperty("loop_json", [] { return M::loop_json; });
    b.Enum<M::RunType>({{"Excute", M::RunType::Excute},
                        {"Local", M::RunType::Local},
                        {"Report", M::RunType::Report},
                        {"LocalLoop", M::RunType::LocalLoop}});
}

namespace SimulationStartup {

void BindScripts(ScriptBinder& b) {
    b.Bind<PeakPVPMgr>();
    b.Bind<GameAutoAIDataMgr>();
    b.Bind<GameAutoLoopMgr>();
    b.Bind<GameAutoLoopScript>();
    b.Bind<GameAutoAIScript>();
    b.Bind<GameAutoEnableScript>();
    b.Bind<test_log>();
    b.Bind<GameAutoAIHttpTool>();
    TestRunStartup::BindScripts(b);
}

}  // namespace SimulationStartup

// What the scripts reach of the automation-server simulator: the manager's task, fields, fights
// and reports, the loop, and the scene's components (loop, panel, panel holder, on-screen log,
// request component). The access key is set through SetSecretKey and never read back.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/component.h"
#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"
#include "simulation/game_auto_ai_data_mgr.h"
#include "simulation/game_auto_ai_http_tool.h"
#include "simulation/game_auto_ai_script.h"
#include "simulation/game_auto_loop_mgr.h"
#include "simulation/game_auto_loop_script.h"
#include "simulation/pull_battle_pair.h"
#include "simulation/script_ref_field.h"
#include "simulation/test_log.h"

namespace {

// A script function as a completion; nil gives none, and a closed script state skips it.
std::function<void()> SimAction(const lua::LuaRef& fn) {
    // Anything that is not a function, not just nil, gives an empty std::function, so the receiver
    // can test it before calling.
    if (!fn.IsFunction()) return {};
    // The reference is captured by value and so lives as long as the completion. LiveState is
    // asked at call time because a fight or request may finish after the script state has closed.
    return [fn] {
        if (fn.LiveState()) fn.Call();
    };
}

// The same wrapping as SimAction, for completions that carry a text. An absent text is passed on
// as an empty optional, which keeps a failed request apart from an empty answer.
std::function<void(const std::optional<std::string>&)> SimAnswer(const lua::LuaRef& fn) {
    if (!fn.IsFunction()) return {};
    return [fn](const std::optional<std::string>& text) {
        if (fn.LiveState()) fn.Call(text);
    };
}

// Only a real Lua string counts as text. The number 5 gives no text here, although Lua itself
// would readily turn it into "5"; nil, tables and booleans give none either.
std::optional<std::string> SimText(const lua::LuaRef& o) {
    if (o.Type() != LUA_TSTRING) return std::nullopt;
    return o.As<std::string>();
}

// A JSON value of the scripts as its text ("" for none), and back (an empty or unreadable text
// gives none).
std::string SimJsonText(const nlohmann::ordered_json& v) {
    // A null value becomes "" instead of the text null. A JSON string that is itself empty still
    // dumps as two quote characters, so the two cases stay apart.
    return v.is_null() ? std::string() : v.dump();
}
// Replaces the whole value and merges nothing. With ordered_json the keys keep their order: {"b":
// 1, "a": 2} is read back through SimJsonText as {"b":1,"a":2}, without the spaces.
void SimSetJson(nlohmann::ordered_json& v, const std::string& text) {
    // The false argument turns parse exceptions off, so a bad text yields a discarded value
    // instead of a throw. That value is made null at once, because SimJsonText tests for null
    // only.
    v = nlohmann::ordered_json::parse(text, nullptr, false);
    if (v.is_discarded()) v = nullptr;
}

// The member pointer is a template argument, so both lambdas need no capture. Scripts see a text
// snapshot: to change one key they must read the text, edit it and assign the whole text back, as
// editing the string they read leaves the field untouched.
template <nlohmann::ordered_json GameAutoAIDataMgr::*Field>
void SimJsonProperty(lua::ClassBuilder<GameAutoAIDataMgr>& c, const char* name) {
    c.Property(
        name, [](GameAutoAIDataMgr& m) { return SimJsonText(m.*Field); },
        [](GameAutoAIDataMgr& m, const std::string& text) { SimSetJson(m.*Field, text); });
}

}  // namespace

// Members whose types cross unaided are bound by pointer; a lambda stands where nil, an optional
// or JSON has to be translated. The line-up texts and resultsData have a getter only, and there an
// unset value and an empty text both read as "".
void GameAutoAIDataMgr::BindScript(ScriptBinder& b) {
    b.Bind<CampBattleListData>();
    // PeakPVPMgr's BindScript asks for this class too, and BindScripts binds that manager first,
    // so this code relies on Bind accepting a class it has already met.
    b.Bind<CampPvpBattleListData>();
    b.Bind<PBPData>();
    using M = GameAutoAIDataMgr;
    // The builder is kept in a variable because the JSON properties are added to it by separate
    // calls below. In the chain, updateUrlTest picks its overload by the first argument: (true,
    // fn) goes to the instance version with a completion, while (fn) or a lone nil goes to the
    // static one.
    auto c = b.Class<M>();
    // The explicit M& return type matters: with a deduced type the lambda would return a copy of
    // the manager, and scripts would work on that copy.
    c.StaticProperty("Instance", []() -> M& { return M::Instance(); })
        .StaticProperty("CS_GAME_FIGHT_REQUEST", [] { return std::string(CS_GAME_FIGHT_REQUEST); })
        .StaticProperty("CS_GAME_AI_REQUEST", [] { return std::string(CS_GAME_AI_REQUEST); })
        .StaticProperty("CS_GAME_FIGHT_START", [] { return std::string(CS_GAME_FIGHT_START); })
        .StaticProperty("CS_GAME_AI_CALLBACK", [] { return std::string(CS_GAME_AI_CALLBACK); })
        .StaticProperty("CS_GAME_AI_FIGHT_TEAM_CALLBACK",
                        [] { return std::string(CS_GAME_AI_FIGHT_TEAM_CALLBACK); })
        .StaticProperty("START_FIGHT_DJS", [] { return std::string(START_FIGHT_DJS); })
        // Pulling and taking a task; answers are texts, nil for a failed request.
        .Method("GetAIData", &M::GetAIData)
        .Method("OnGameAI", [](M& m, const lua::LuaRef& o) { m.OnGameAI(SimText(o)); })
        .Method("OnGameFight", [](M& m, const lua::LuaRef& o) { m.OnGameFight(SimText(o)); })
        .Method("OnGameAICallback", [](M& m, const lua::LuaRef& o) { m.OnGameAICallback(SimText(o)); })
        .Method("OnGameAIFightTeamCallback",
                [](M& m, const lua::LuaRef& o) { m.OnGameAIFightTeamCallback(SimText(o)); })
        .Method("GetFightData", &M::GetFightData)
        .Method("GetPvpFightData", &M::GetPvpFightData)
        // Fights.
        .Method("StartRealFight", &M::StartRealFight)
        .Method("GetFightResult", &M::GetFightResult)
        .Method("LoopFightItem", &M::LoopFightItem)
        .Method("ExecuteTaskPVP", &M::ExecuteTaskPVP)
        .Method("ExecuteTaskBoss", &M::ExecuteTaskBoss)
        .Method("ExecuteTaskWorldMapOccupation", &M::ExecuteTaskWorldMapOccupation)
        .Method("ExecuteTaskWorldMapNeutral", &M::ExecuteTaskWorldMapNeutral)
        .Method("ExecuteTaskWorldMapNeutralPlayer", &M::ExecuteTaskWorldMapNeutralPlayer)
        .Method("StartPvpFight", &M::StartPvpFight)
        .Method("UpdatePvpRoundData",
                [](M& m, std::int32_t round, const lua::LuaRef& fn) {
                    // Unlike the peak PVP entry of the same name, the script names the round
                    // itself. A nil function arrives as an empty completion.
                    m.UpdatePvpRoundData(round, SimAction(fn));
                })
        .Method("InitSimulatorEnemyTeamData", &M::InitSimulatorEnemyTeamData)
        .Method("SetResult", &M::SetResult)
        // Reports.
        .Method("FightCallback", &M::FightCallback)
        .Method("QYDLogReport",
                [](M& m, bool ok, const lua::LuaRef& msg) { m.QYDLogReport(ok, SimText(msg)); })
        .Method("MHYLogReport",
                [](M& m, bool ok, const lua::LuaRef& msg) { m.MHYLogReport(ok, SimText(msg)); })
        .Method("CASTLELogReport", &M::CASTLELogReport)
        // Operator entries and test mode.
        .Method("SeManualAIData", &M::SeManualAIData)
        .Method("StartManualAI", &M::StartManualAI)
        .Method("SetTaskType", &M::SetTaskType)
        .Method("SetSecretKey", &M::SetSecretKey)
        .Method("ClearData", &M::ClearData)
        .Method("GetAIDataTest", &M::GetAIDataTest)
        .Method("GetFightResultTest", &M::GetFightResultTest)
        .Method("FightCallbackTest", &M::FightCallbackTest)
        .Static("updateUrlTest",
                [](const lua::LuaRef& a, const lua::LuaRef& b2) {
                    // (action) switches; (test, action) sets.
                    if (a.Type() == LUA_TBOOLEAN)
                        M::Instance().updateUrlTest(a.As<bool>(), SimAction(b2));
                    else
                        M::updateUrlTest(SimAction(a));
                })
        .Static("isUrlTest", &M::isUrlTest)
        .Static("IsNullOrEmpty", [](const lua::LuaRef& v) { return M::IsNullOrEmpty(SimText(v)); })
        // Accessors and fields.
        .Method("GetAtkAccid", &M::GetAtkAccid)
        .Method("GetAtkUserId", &M::GetAtkUserId)
        .Method("GetDefUserId", &M::GetDefUserId)
        .Method("GetGameLogReportUrl", &M::GetGameLogReportUrl)
        .Field("m_FightLoopNum", &M::m_FightLoopNum)
        .Field("simulateRate", &M::simulateRate)
        .Field("areaid", &M::areaid)
        .Field("m_TaskId", &M::m_TaskId)
        .Field("m_AtkAccid", &M::m_AtkAccid)
        .Field("m_AtkUserId", &M::m_AtkUserId)
        .Field("m_DefAccid", &M::m_DefAccid)
        .Field("m_DefUserId", &M::m_DefUserId)
        .Field("m_AtkTeamData", &M::m_AtkTeamData)
        .Field("m_DefTeamData", &M::m_DefTeamData)
        .Field("m_PvpAtkTeamData", &M::m_PvpAtkTeamData)
        .Field("m_PvpDefTeamData", &M::m_PvpDefTeamData)
        .Field("m_TeamHttp", &M::m_TeamHttp)
        .Field("m_IsData", &M::m_IsData)
        .Field("m_IsTest", &M::m_IsTest)
        .Field("m_IsUrlTest", &M::m_IsUrlTest)
        .Field("m_IsLoop", &M::m_IsLoop)
        .Field("m_InitScene", &M::m_InitScene)
        .Field("m_IsManual", &M::m_IsManual)
        .Field("pBPData", &M::pBPData)
        .Field("startHeroNum", &M::startHeroNum)
        .Field("startEnemyNum", &M::startEnemyNum)
        .Field("mTaskType", &M::mTaskType)
        .Field("pvpRound", &M::pvpRound)
        .Field("pvptotal", &M::pvptotal)
        .Field("m_StartFightTime", &M::m_StartFightTime)
        .Field("m_EndFightTime", &M::m_EndFightTime)
        .Property(
            "aITaskType", [](M& m) { return m.aITaskType; }, [](M& m, AITaskType t) { m.aITaskType = t; })
        // The sides' line-ups as received (empty text for none).
        .Property("m_AtkJsonStr", [](M& m) { return m.m_AtkJsonStr.value_or(""); })
        .Property("m_DefJsonStr", [](M& m) { return m.m_DefJsonStr.value_or(""); })
        // The result body being built, as JSON text ("" for none).
        .Property("resultsData", [](M& m) { return m.resultsData ? m.resultsData->dump() : std::string(); });
    // These four fields hold JSON values, which scripts exchange as text, so they go through
    // SimJsonProperty where the other fields use Field.
    SimJsonProperty<&M::pvpCommonData>(c, "pvpCommonData");
    SimJsonProperty<&M::pvpAdvanced1Data>(c, "pvpAdvanced1Data");
    SimJsonProperty<&M::pvpAdvanced2Data>(c, "pvpAdvanced2Data");
    SimJsonProperty<&M::pvpAdvanced3Data>(c, "pvpAdvanced3Data");
    // The names scripts use for the values of aITaskType. A task type added to the enum needs a
    // row here as well, or scripts have no name for it.
    b.Enum<AITaskType>({{"PVP", AITaskType::PVP},
                        {"PVP_1", AITaskType::PVP_1},
                        {"PVP_2", AITaskType::PVP_2},
                        {"PVP_3", AITaskType::PVP_3},
                        {"Boss", AITaskType::Boss},
                        {"WorldMapOccupation", AITaskType::WorldMapOccupation},
                        {"WorldMapNeutral", AITaskType::WorldMapNeutral},
                        {"WorldMapNeutralPlayer", AITaskType::WorldMapNeutralPlayer},
                        {"Record", AITaskType::Record}});
}

// Run is overloaded, so the cast is needed to pick the version without arguments; a bare member
// pointer would be ambiguous. SLEEP_TIME and OVER_TIME are bound as fields of the instance like
// the counters, in spite of their constant-style names.
void GameAutoLoopMgr::BindScript(ScriptBinder& b) {
    using L = GameAutoLoopMgr;
    b.Class<L>()
        .StaticProperty("Instance", []() -> L& { return L::Instance(); })
        .Method("Run", static_cast<void (L::*)()>(&L::Run))
        .Method("SleepRum", &L::SleepRum)
        .Method("SetOverTime", &L::SetOverTime)
        .Field("m_Totatime", &L::m_Totatime)
        .Field("m_isSleep", &L::m_isSleep)
        .Field("SLEEP_TIME", &L::SLEEP_TIME)
        .Field("OVER_TIME", &L::OVER_TIME)
        .Field("m_RunIng", &L::m_RunIng)
        .Field("m_RunNum", &L::m_RunNum);
}

// Scripts get both the SetIsGameReady method and the IsGameReady field. Assigning the field
// bypasses whatever the method does besides.
void GameAutoLoopScript::BindScript(ScriptBinder& b) {
    using S = GameAutoLoopScript;
    auto c = b.Class<S>();
    // Naming the component base lets scripts use the inherited component members on this class
    // too.
    c.Base<engine::Component>()
        .StaticProperty("Instance", [] { return S::Instance(); })
        .Method("SetIsGameReady", &S::SetIsGameReady)
        .Field("startRun", &S::startRun)
        .Field("IsGameReady", &S::IsGameReady);
    // References to scene objects go through BindRefField, a free function that takes the builder;
    // that is why the builder has a name here.
    BindRefField(c, "btn1", &S::btn1);
}

// The strings are the names scripts use, and nothing ties them to the members beside them.
// Renaming a member in C++ leaves the script name as it was, and a changed string breaks the
// scripts that use it without a compile error.
void GameAutoAIScript::BindScript(ScriptBinder& b) {
    using S = GameAutoAIScript;
    auto c = b.Class<S>();
    c.Base<engine::Component>().Method("OnRun", &S::OnRun).Field("startRun", &S::startRun);
    BindRefField(c, "btn1", &S::btn1);
    BindRefField(c, "btn2", &S::btn2);
    BindRefField(c, "btn3", &S::btn3);
    BindRefField(c, "btnswitchPro", &S::btnswitchPro);
    BindRefField(c, "Text1", &S::Text1);
    BindRefField(c, "Text2", &S::Text2);
    BindRefField(c, "proText", &S::proText);
    BindRefField(c, "inputField1", &S::inputField1);
    BindRefField(c, "inputField2", &S::inputField2);
    BindRefField(c, "inputField3", &S::inputField3);
    BindRefField(c, "inputField4", &S::inputField4);
    BindRefField(c, "inputField5", &S::inputField5);
    BindRefField(c, "inputField6", &S::inputField6);
}

// Adds no methods of its own: scripts take the instance and reach the two referenced objects
// through it.
void GameAutoEnableScript::BindScript(ScriptBinder& b) {
    using S = GameAutoEnableScript;
    auto c = b.Class<S>();
    c.Base<engine::Component>().StaticProperty("Instance", [] { return S::Instance(); });
    BindRefField(c, "gameAutoAiLog", &S::gameAutoAiLog);
    BindRefField(c, "gameAutoAiMain", &S::gameAutoAiMain);
}

// The three switches are bound as accessor pairs, so a script's plain assignment runs the setter,
// where a bound field would only store the value. The instance property is called Inst here, not
// Instance as in the other classes.
void test_log::BindScript(ScriptBinder& b) {
    auto c = b.Class<test_log>();
    c.Base<engine::Component>()
        .StaticProperty("Inst", [] { return test_log::Inst(); })
        .Method("Log", &test_log::Log)
        .Property("IsActive", &test_log::IsActive, &test_log::SetIsActive)
        .Property("IsClose", &test_log::IsClose, &test_log::SetIsClose)
        .Property("IsCloseTime", &test_log::IsCloseTime, &test_log::SetIsCloseTime);
    BindRefField(c, "mTxt", &test_log::mTxt);
    BindRefField(c, "mScrollView", &test_log::mScrollView);
    BindRefField(c, "mParent", &test_log::mParent);
    BindRefField(c, "Clic", &test_log::Clic);
}

// Both requests return nothing to the script; the answer comes only through the function passed
// in. Without a function the request is still made and its answer is dropped.
void GameAutoAIHttpTool::BindScript(ScriptBinder& b) {
    using T = GameAutoAIHttpTool;
    b.Class<T>()
        .Base<engine::Component>()
        .StaticProperty("Instance", [] { return T::Instance(); })
        .Method("Get", [](T& t, const std::string& url, const lua::LuaRef& fn) { t.Get(url, SimAnswer(fn)); })
        .Method("Post", [](T& t, const std::string& url, const std::string& json, const lua::LuaRef& fn) {
            // The body is taken as ready JSON text and handed on as it is; the script does the
            // encoding, and nothing here checks it.
            t.Post(url, json, SimAnswer(fn));
        });
}

// The simulator's pull and the taking of a task: checks, task kind, and the line-up query.

#include "simulation/game_auto_ai_data_mgr.h"

#include <charconv>
#include <utility>

#include "foundation/patch/patch_hook.h"
#include "net/http/lua_web_mgr.h"
#include "platform/base/application.h"
#include "platform/base/settings.h"
#include "platform/http/http_client.h"
#include "platform/io/player_prefs.h"
#include "script/lua/lua_ref.h"
#include "simulation/game_auto_ai_http_tool.h"
#include "simulation/game_auto_loop_mgr.h"
#include "simulation/sim_secret_key.h"
#include "simulation/test_log.h"
#include "util/format_with.h"
#include "util/game_utility.h"
#include "util/p.h"

namespace {

// A decimal int32, or none.
std::optional<std::int32_t> SimNumber(const std::string& text) {
    // The whole text has to be the number: "12" gives 12, "-4" gives -4, while "12a", " 12" and
    // "+12" give none, since from_chars skips no blanks and takes no plus sign. A value past the
    // int32 range, such as "2147483648", sets ec and gives none as well.
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Plain functions for the HTTP tool's callback: they look the singleton up when the answer comes,
// so no object pointer is held while the request runs.
void SimPullAnswer(const std::optional<std::string>& o) {
    GameAutoAIDataMgr::Instance().OnGameAI(o);
}

void SimReportAnswer(const std::optional<std::string>& o) {
    GameAutoAIDataMgr::Instance().OnGameAICallback(o);
}

// An answer the scripts hand back through the script HTTP service's events: its text, or none
// (a failed request, or anything but a text).
std::optional<std::string> SimEventText(const lua::LuaRef& o) {
    // Tested by exact Lua type, so a number is not turned into text but counts as no answer, the
    // same as nil.
    if (o.Type() != LUA_TSTRING) return std::nullopt;
    return o.As<std::string>();
}

// Script-side answers enter through the same handlers as the native posts, so both routes share
// one set of checks.
void SimOnPullEvent(lua::LuaRef o) {
    GameAutoAIDataMgr::Instance().OnGameAI(SimEventText(o));
}

void SimOnLineUpEvent(lua::LuaRef o) {
    GameAutoAIDataMgr::Instance().OnGameFight(SimEventText(o));
}

void SimOnReportEvent(lua::LuaRef o) {
    GameAutoAIDataMgr::Instance().OnGameAICallback(SimEventText(o));
}

void SimOnFightTeamEvent(lua::LuaRef o) {
    GameAutoAIDataMgr::Instance().OnGameAIFightTeamCallback(SimEventText(o));
}

}  // namespace

// The member initializers cannot supply the server choice and the key, which come from stored
// preferences and settings; ResetState reads both.
GameAutoAIDataMgr::GameAutoAIDataMgr() {
    ResetState();
}

// Keeps the event subscriptions and the static callbacks (screenLine, reportAnswered,
// fightStarting); only the instance's fields go back.
void GameAutoAIDataMgr::ResetState() {
    m_FightLoopNum = 1;
    simulateRate = 1;
    areaid = std::string("3");
    m_TaskId = "1";
    m_AtkAccid.clear();
    m_AtkUserId.clear();
    m_DefAccid.clear();
    m_DefUserId.clear();
    m_AtkJsonStr.reset();
    m_DefJsonStr.reset();
    m_AtkTeamData = {};
    m_DefTeamData = {};
    m_PvpAtkTeamData = {};
    m_PvpDefTeamData = {};
    m_TeamHttp.clear();
    resultsData.reset();
    m_IsData = false;
    m_IsTest = false;
    m_IsLoop = true;
    m_InitScene = true;
    m_IsManual = false;
    pBPData = {};
    aITaskType = AITaskType::PVP;
    startHeroNum = 1;
    startEnemyNum = 1;
    mTaskType.clear();
    pvpRound = -1;
    pvptotal = 0;
    pvpCommonData = pvpAdvanced1Data = pvpAdvanced2Data = pvpAdvanced3Data = nullptr;
    m_StartFightTime = m_EndFightTime = 0;
    m_IsUrlTest = isUrlTest();
    // A stored key wins over the configured default, which is read only when Load returns none.
    if (std::optional<std::string> stored = SimSecretKey::Load())
        m_SecretKey = std::move(*stored);
    else
        m_SecretKey = engine::Settings::Get("sim.defaultSecretKey");
}

std::string GameAutoAIDataMgr::SimDeviceTag() {
    try {
        return GameUtility::getPhoneIMEI();
    } catch (const std::exception&) {
        return {};  // no host: the pull goes without a device id
    }
}

// Connects the script HTTP events to their handlers. GetFightData only sends a request under
// CS_GAME_FIGHT_REQUEST; its answer reaches OnGameFight through the subscription made here.
void GameAutoAIDataMgr::OnAfterCreateInstance() {
    RW_PATCH(GameAutoAIDataMgr, OnAfterCreateInstance);
    ScreenLog("__###OnAfterCreateInstance");
    LuaWebMgr& web = LuaWebMgr::Instance();
    web.Subscribe(CS_GAME_AI_REQUEST, &SimOnPullEvent);
    web.Subscribe(CS_GAME_FIGHT_REQUEST, &SimOnLineUpEvent);
    web.Subscribe(CS_GAME_AI_CALLBACK, &SimOnReportEvent);
    web.Subscribe(CS_GAME_AI_FIGHT_TEAM_CALLBACK, &SimOnFightTeamEvent);
}

void GameAutoAIDataMgr::ScreenLog(const std::string& text) {
    test_log::Write(text);
    // screenLine is optional, and calling an empty std::function would throw.
    if (screenLine) screenLine(text);
}

// Worked out afresh at each call, so a changed m_IsUrlTest takes effect with the next request.
std::string GameAutoAIDataMgr::ServerUrl() const {
    return engine::Settings::Get(m_IsUrlTest ? "sim.testServerUrl" : "sim.serverUrl");
}

std::string GameAutoAIDataMgr::GetGameLogReportUrl() const {
    RW_PATCH(GameAutoAIDataMgr, GetGameLogReportUrl);
    return engine::Settings::Get(m_IsUrlTest ? "sim.logTestUrl" : "sim.logUrl") + kLogPath;
}

void GameAutoAIDataMgr::GetAIData() {
    RW_PATCH(GameAutoAIDataMgr, GetAIData);
    // Test mode leaves before m_IsData is raised and before the key check, so it needs no key.
    if (m_IsTest) {
        GetAIDataTest();
        return;
    }
    ScreenLog(m_IsUrlTest ? "当前环境--->测试环境" : "当前环境--->正式环境");
    // While this is set SeManualAIData does nothing, so an operator's entry cannot overwrite a
    // pulled task; ClearData lowers it.
    m_IsData = true;
    if (m_SecretKey.empty()) {
        // Nothing to pull with: say so and let the loop sleep.
        ScreenLog("没有secretKey，不拉取AI任务 (sim.defaultSecretKey or the panel's key)");
        GameAutoLoopMgr::Instance().SleepRum();
        return;
    }
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["simulatorVer"] = engine::Application::Version();
    body["secretKey"] = m_SecretKey;
    body["tag"] = SimDeviceTag();
    body["temp"] = mTaskType;
    ScreenLog("开始拉取AI数据");
    PostToServer(ServerUrl() + kPullPath, body.dump(), &GameAutoAIDataMgr::OnGameAI);
}

// The member pointer only selects which plain function the tool gets: OnGameAI maps to
// SimPullAnswer, everything else to SimReportAnswer. A further kind of answer needs its own branch
// here.
void GameAutoAIDataMgr::PostToServer(const std::string& url, const std::string& body,
                                     void (GameAutoAIDataMgr::*answer)(const std::optional<std::string>&)) {
    GameAutoAIHttpTool* tool = GameAutoAIHttpTool::Instance();
    if (!tool) return;  // not sent: the loop's time limit ends the task
    if (answer == &GameAutoAIDataMgr::OnGameAI)
        tool->Post(url, body, &SimPullAnswer);
    else
        tool->Post(url, body, &SimReportAnswer);
}

// Takes a pull answer in stages: text present, JSON readable, code "200", fields copied, required
// fields checked, kind chosen, line-ups fetched. Each refusal calls SleepRum and returns, so the
// loop is told whenever a task is not taken.
void GameAutoAIDataMgr::OnGameAI(const std::optional<std::string>& o) {
    RW_PATCH(GameAutoAIDataMgr, OnGameAI, o);
    GameAutoLoopMgr& loop = GameAutoLoopMgr::Instance();
    if (!o) {
        ScreenLog("AI任务接口 pull_battle_pair 协议失败无响应");
        loop.SleepRum();
        return;
    }
    P::Log(FormatWith("任务数据{0}", *o));
    // A pulled task ends manual mode, which SeManualAIData had switched on.
    m_IsManual = false;
    // A new task: the line-ups of the last one are gone, whatever this answer brings.
    m_AtkJsonStr.reset();
    m_DefJsonStr.reset();
    ScreenLog("获取到AI任务接口返回--->任务内容" + *o);
    PullBattlePair answer;
    try {
        // Both malformed JSON and a field of the wrong type throw from the same exception base, so
        // the one handler below covers parsing and conversion.
        answer = nlohmann::ordered_json::parse(*o).get<PullBattlePair>();
    } catch (const nlohmann::ordered_json::exception& e) {
        ScreenLog(FormatWith("AI任务接口 pull_battle_pair 协议失败 msg = {0}", e.what()));
        loop.SleepRum();
        return;
    }
    if (answer.code != "200") {
        ScreenLog(FormatWith("AI任务接口 pull_battle_pair 协议失败 msg = {0}", answer.msg));
        loop.SleepRum();
        return;
    }
    // answer.data is moved from here on; config refers into pBPData, not into answer, and stays
    // valid until pBPData is assigned again.
    pBPData = std::move(answer.data);
    const PBPDataConfig& config = pBPData.config;
    m_AtkAccid = pBPData.aiUser.accid;
    m_AtkUserId = pBPData.aiUser.userId;
    m_DefAccid = pBPData.naturalUser.accid;
    m_DefUserId = pBPData.naturalUser.userId;
    // The attacker's area when the task names none; none at all when neither does.
    areaid = config.areaid;
    if (!areaid && !pBPData.aiUser.areaId.empty()) areaid = pBPData.aiUser.areaId;
    m_TaskId = pBPData.taskId;
    m_FightLoopNum = config.simulateTimes;
    simulateRate = config.simulateRate;
    m_TeamHttp = config.serv;
    loop.SetOverTime(config.simulateOutTime);
    // Zero or negative counts become 1: a task with simulateTimes 0 still runs one fight. Only the
    // two members are raised; config keeps the values as received.
    if (simulateRate < 1) simulateRate = 1;
    if (m_FightLoopNum < 1) m_FightLoopNum = 1;
    // A defender is required only for NEW_QYD; the other kinds pass without one. The area is
    // checked here too, which is what allows *areaid to be read unchecked further down.
    if (m_AtkAccid.empty() || m_TaskId.empty() || !areaid || config.instruction.empty() ||
        (config.instruction == "NEW_QYD" && m_DefAccid.empty())) {
        ScreenLog(FormatWith(
            "AI任务接口 pull_battle_pair 返回数据为空值  atkAccid = {0}   defAccid = {1}   areaid = {2}   "
            "taskId = {3}   m_FightLoopNum = {4}",
            m_AtkAccid, m_DefAccid, areaid.value_or(""), m_TaskId, std::to_string(m_FightLoopNum)));
        loop.SleepRum();
        return;
    }
    ScreenLog("执行任务--->任务Id" + m_TaskId);
    ScreenLog(
        FormatWith("AI任务数据拉取成功m_AtkAccid:{0},m_DefAccid:{1},areaid:{2},m_TaskId:{3},simulateRate:{4},"
                   "m_FightLoopNum:{5},",
                   m_AtkAccid, m_DefAccid, *areaid, m_TaskId, std::to_string(simulateRate),
                   std::to_string(m_FightLoopNum)));
    if (config.instruction == "NEW_QYD") {
        // subType is read for this instruction alone, so its text does not matter to the others.
        const std::optional<std::int32_t> sub = SimNumber(config.subType);
        if (!sub) {
            // Refused: the task cannot be read; reported failed so the server can hand it on.
            aITaskType = AITaskType::PVP;
            QYDLogReport(false, "subType \"" + config.subType + "\" is not a number");
            loop.SleepRum();
            return;
        }
        ScreenLog("任务类型群英殿" + std::to_string(*sub));
        // subType counts from 1 and the enum from 0: "1" is PVP (0) and "4" is PVP_3 (3). All four
        // lie within IsArena's range, so they take the arena query.
        switch (*sub) {
            case 1:
                aITaskType = AITaskType::PVP;
                break;
            case 2:
                aITaskType = AITaskType::PVP_1;
                break;
            case 3:
                aITaskType = AITaskType::PVP_2;
                break;
            case 4:
                aITaskType = AITaskType::PVP_3;
                break;
            default:
                break;
        }
    } else if (config.instruction == "NEW_MHY") {
        aITaskType = AITaskType::Boss;
        ScreenLog("任务类型魔幻域");
    } else if (config.instruction == "NEW_CASTLE_OCCUPY") {
        // An owner id that is empty or "0" means nobody holds the place; any other id makes it a
        // fight against a player.
        aITaskType = !config.ownerUserId.empty() && config.ownerUserId != "0"
                         ? AITaskType::WorldMapNeutralPlayer
                         : AITaskType::WorldMapNeutral;
    } else if (config.instruction == "NEW_CASTLE_PLUNDER") {
        aITaskType = AITaskType::WorldMapOccupation;
    }
    // World map kinds hand the same answer text straight to OnGameFight. The others query the game
    // server first and reach OnGameFight by event.
    if (IsWorldMap(aITaskType)) {
        OnGameFight(*o);  // the line-ups came with the task
        return;
    }
    GetFightData();
}

std::string GameAutoAIDataMgr::FightDataUrl() const {
    using engine::HttpRequest;
    // Account ids and area are URL-encoded below, as an "&" or "=" inside one would split the
    // query. m_TeamHttp goes in as it is, being the base address.
    const std::string area = areaid.value_or("");
    if (IsArena(aITaskType)) {
        // Only PVP is type "1"; PVP_1, PVP_2 and PVP_3 all send "2". FightDataBody repeats this
        // rule, so change both together.
        const std::string arenaType = aITaskType == AITaskType::PVP ? "1" : "2";
        return FormatWith(
            "{0}/gameServer100/inner/abattoir/mirrorBattle/queryBoth?accidA={1}&accidB={2}&areaId={3}"
            "&arenaType={4}",
            m_TeamHttp, HttpRequest::UrlEncode(m_AtkAccid), HttpRequest::UrlEncode(m_DefAccid),
            HttpRequest::UrlEncode(area), arenaType);
    }
    // This address spells the key areaid, the arena one areaId. The last three parameters are sent
    // with empty values.
    return FormatWith(
        "{0}/gameServer100/inner/getNewBatterInfo?accidA={1}&accidB={2}&areaid={3}&businessType={4}"
        "&mainType={5}&subType={6}",
        m_TeamHttp, HttpRequest::UrlEncode(m_AtkAccid), HttpRequest::UrlEncode(m_DefAccid),
        HttpRequest::UrlEncode(area), "", "", "");
}

nlohmann::ordered_json GameAutoAIDataMgr::FightDataBody() const {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["accidA"] = m_AtkAccid;
    body["accidB"] = m_DefAccid;
    // The body uses areaid for every kind, even where the address says areaId. Values stay
    // unencoded, since dump does the JSON escaping.
    body["areaid"] = areaid.value_or("");
    if (IsArena(aITaskType)) body["arenaType"] = aITaskType == AITaskType::PVP ? "1" : "2";
    return body;
}

void GameAutoAIDataMgr::GetFightData() {
    RW_PATCH(GameAutoAIDataMgr, GetFightData);
    if (IsArena(aITaskType)) {
        GetPvpFightData();
        return;
    }
    const std::string body = FightDataBody().dump();
    const std::string url = FightDataUrl();
    P::Log(FormatWith("获取阵容参数{0}", body));
    ScreenLog(url);
    ScreenLog("getNewBatterInfo接口-->拉取战斗阵容参数 = " + body);
    LuaWebMgr::Instance().AddWebMsgKiru(CS_GAME_FIGHT_REQUEST, url, "", body, "", false, true);
}

void GameAutoAIDataMgr::GetPvpFightData() {
    RW_PATCH(GameAutoAIDataMgr, GetPvpFightData);
    const std::string body = FightDataBody().dump();
    const std::string url = FightDataUrl();
    P::Log(FormatWith("获取阵容参数{0}", body));
    ScreenLog(url);
    ScreenLog("mirrorBaltte/queryBoth接口-->拉取战斗阵容参数 = " + body);
    // Sent under the same event name as the general query, so OnGameFight receives both kinds of
    // answer.
    LuaWebMgr::Instance().AddWebMsgKiru(CS_GAME_FIGHT_REQUEST, url, "", body, "", false, true);
}

void GameAutoAIDataMgr::SeManualAIData(const std::string& atkAccid, const std::string& defAccid,
                                       std::int32_t _simulateRate, std::int32_t fightLoopNum,
                                       const std::string& _areaid) {
    RW_PATCH(GameAutoAIDataMgr, SeManualAIData, atkAccid, defAccid, _simulateRate, fightLoopNum, _areaid);
    // A pulled task has priority: the call changes nothing until ClearData has run.
    if (m_IsData) return;
    m_AtkAccid = atkAccid;
    m_DefAccid = defAccid;
    simulateRate = _simulateRate;
    m_FightLoopNum = fightLoopNum;
    areaid = _areaid;
    m_IsManual = true;
    GetFightData();
}

void GameAutoAIDataMgr::SetTaskType(const std::string& type) {
    RW_PATCH(GameAutoAIDataMgr, SetTaskType, type);
    // An empty type keeps the previous one, which goes out as "temp" with the next pull.
    if (!type.empty()) mTaskType = type;
}

void GameAutoAIDataMgr::SetSecretKey(const std::string& _secretKey) {
    RW_PATCH(GameAutoAIDataMgr, SetSecretKey, _secretKey);
    // Set before saving, so the key serves this run even if storing it fails.
    m_SecretKey = _secretKey;
    try {
        SimSecretKey::Save(_secretKey);
        ScreenLog("secretKey已保存");
    } catch (const std::exception& e) {
        // The error names the setting, never the key.
        P::LogError(std::string("the secretKey is not stored: ") + e.what());
        ScreenLog("secretKey未保存 (crypto.accountKey)");
    }
}

bool GameAutoAIDataMgr::isUrlTest() {
    RW_PATCH_STATIC(GameAutoAIDataMgr, isUrlTest);
    // Any stored value other than "1" selects the production server.
    return engine::PlayerPrefs::GetString("isurltest") == "1";
}

void GameAutoAIDataMgr::updateUrlTest(std::function<void()> action) {
    RW_PATCH_STATIC_OVERLOAD(GameAutoAIDataMgr, updateUrlTest, 0, action);
    GameAutoAIDataMgr& mgr = Instance();
    // The bool argument picks the other overload, which does the storing and the pull.
    mgr.updateUrlTest(!mgr.m_IsUrlTest, std::move(action));
}

void GameAutoAIDataMgr::updateUrlTest(bool test, std::function<void()> action) {
    RW_PATCH_OVERLOAD(GameAutoAIDataMgr, updateUrlTest, 1, test, action);
    // Has to precede GetAIData, because ServerUrl reads the flag to choose where the pull goes.
    m_IsUrlTest = test;
    engine::PlayerPrefs::SetString("isurltest", test ? "1" : "0");
    engine::PlayerPrefs::Save();
    GetAIData();
    // Runs once GetAIData has returned, whether or not a task was taken; an empty action is
    // allowed.
    if (action) action();
}

// Drops the result body, so SetResult refuses further results, and reopens SeManualAIData. The
// task's fields and line-ups stay.
void GameAutoAIDataMgr::ClearData() {
    RW_PATCH(GameAutoAIDataMgr, ClearData);
    resultsData.reset();
    m_IsData = false;
}

// The automation-server simulator: taking tasks (a table of pull answers), the line-up query's
// address, reports against the demo server with the key never shown, the answer codes, the sealed
// key, the request component and the loop.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/units/i_ui_framework_links.h"
#include "net/http/lua_web_mgr.h"
#include "platform/base/application.h"
#include "platform/base/settings.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/time.h"
#include "platform/io/player_prefs.h"
#include "platform/resource/resources.h"
#include "platform/testing/run_frames_until.h"
#include "platform/testing/scratch_dir.h"
#include "platform/testing/test_paths.h"
#include "platform/ui/button.h"
#include "script/lua/lua_env.h"
#include "simulation/game_auto_ai_data_mgr.h"
#include "simulation/game_auto_ai_http_tool.h"
#include "simulation/game_auto_loop_mgr.h"
#include "simulation/game_auto_loop_script.h"
#include "simulation/sim_secret_key.h"
#include "simulation/simulation_startup.h"
#include "simulation/tests/demo_server.h"
#include "util/base64.h"

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Given to the demo server and to the data manager alike, so that reports are accepted. Several
// tests also search the screen lines and the stored preference for this text, so it must not occur
// in ordinary output.
constexpr const char* kSimTestKey = "k-8f3a-secret";

// The managers, the screenLine hook, the settings and the preferences outlive a single test. SetUp
// therefore resets the managers and points everything at this test's own directory and server, and
// TearDown undoes it, or one test's task would show up in the next.
class GameAutoAITest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::SetPersistentDataPath(scratch.Path().string());
        engine::Settings::Set("sim.serverUrl", server.Base());
        host = engine::GameObject::Create("SimulatorHttp");
        host->AddComponent<GameAutoAIHttpTool>();
        GameAutoAIDataMgr& mgr = GameAutoAIDataMgr::Instance();
        // Reset first, then set the key: the other way round, the key would depend on what a reset
        // leaves alone.
        mgr.ResetState();
        mgr.m_SecretKey = kSimTestKey;
        GameAutoLoopMgr::Instance().ResetState();
        // The hook captures this fixture, so TearDown has to clear it before the fixture is
        // destroyed.
        GameAutoAIDataMgr::screenLine = [this](const std::string& line) { screen.push_back(line); };
    }
    void TearDown() override {
        // Comes first, so that requests still in flight are answered while the hook and the
        // managers' state are in place, and not during the next test.
        engine::test::SettleFrames(player);
        GameAutoAIDataMgr::screenLine = nullptr;
        GameAutoAIDataMgr::Instance().ResetState();
        GameAutoLoopMgr::Instance().ResetState();
        engine::Settings::ClearOverrides();
        // The preferences are closed here because the scratch directory is removed only
        // afterwards, when the fixture's members are destroyed.
        engine::PlayerPrefs::Close();
    }
    bool Screened(const std::string& part) const {
        for (const std::string& line : screen)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    // Counts lines, not occurrences: each comparison adds 0 or 1, so a line holding the text twice
    // still counts once.
    int CountScreened(const std::string& part) const {
        int n = 0;
        for (const std::string& line : screen)
            n += line.find(part) != std::string::npos;
        return n;
    }
    // Builds the text of a successful pull answer. The attacker is fixed, def is the defender's
    // accid and may be empty, and the entries of more go into config. The two areas differ on
    // purpose of lookup: config has "3" and the attacker has "5", so a test can tell which one was
    // used.
    static std::string Task(const std::string& instruction, const std::string& subType,
                            const std::string& def, ordered_json more = ordered_json::object()) {
        ordered_json config = {{"simulateRate", 1}, {"simulateTimes", 2},  {"simulateOutTime", 0},
                               {"areaid", "3"},     {"serv", "http://gs"}, {"instruction", instruction},
                               {"subType", subType}};
        // An entry of more replaces a default of the same name, even with null: {"simulateTimes",
        // 0} turns the 2 above into 0, and {"areaid", nullptr} leaves the key there without a
        // value.
        for (auto it = more.begin(); it != more.end(); ++it)
            config[it.key()] = it.value();
        return ordered_json{{"code", "200"},
                            {"msg", ""},
                            {"data",
                             {{"config", config},
                              {"aiUser", {{"accid", "acc-a1"}, {"userId", "8101"}, {"areaId", "5"}}},
                              {"taskId", "t9"},
                              {"naturalUser", {{"accid", def}, {"userId", "8201"}}}}}}
            .dump();
    }

    engine::Player player;
    engine::test::ScratchDir scratch;
    // Members are destroyed in reverse order, so the server object goes before the scratch
    // directory and the player goes last.
    simulation_test::DemoServer server{{"--content",
                                        std::string(engine::test::SourceDir()) + "/demo/simulation",
                                        "--secret-key", kSimTestKey}};
    // Kept so that a test can remove the request component by destroying the object that carries
    // it.
    engine::GameObject* host = nullptr;
    std::vector<std::string> screen;
};

// A world-map task's fields and both line-ups (less the one dropped).
ordered_json Castle(ordered_json more, const char* drop = nullptr) {
    ordered_json c = {{"itemId", 5},
                      {"townLv", 2},
                      {"defenderId", "9"},
                      {"selfBattle", {{"userId", "1"}, {"battle", ordered_json::array()}}},
                      {"targetBattle", {{"userId", "2"}, {"skills", {{"1", "1"}}}}}};
    for (auto it = more.begin(); it != more.end(); ++it)
        c[it.key()] = it.value();
    // Erased after the merge, so drop wins over a key of the same name in more.
    // Castle({{"ownerUserId", "0"}}, "selfBattle") keeps itemId, townLv, defenderId and
    // targetBattle and gains ownerUserId.
    if (drop) c.erase(drop);
    return c;
}

// Takes away the attacker's area, which stands in when config.areaid is null. Together with a null
// areaid the task has no area left and must be refused.
std::string NoArea(const std::string& task) {
    ordered_json j = ordered_json::parse(task);
    j["data"]["aiUser"].erase("areaId");
    return j.dump();
}

// The rows share one manager that is not reset between them, so their order matters: the last rows
// check that a task starts without the line-ups of the castle tasks before it.
TEST_F(GameAutoAITest, PullAnswersTakenOrRefused) {
    const struct {
        const char* name;
        // nullopt stands for a request that brought no answer, which is a different case from an
        // answer that cannot be parsed.
        std::optional<std::string> answer;
        bool taken;
        // The kind after the call. Most refused rows keep the PVP set before the call, but the two
        // castle rows without a line-up are refused after their kind has been stored, so they
        // expect the new one.
        AITaskType kind;
        const char* line;
    } cases[] = {
        {"no answer", std::nullopt, false, AITaskType::PVP, "协议失败无响应"},
        {"not JSON", std::string("<html>"), false, AITaskType::PVP, "协议失败 msg = "},
        {"code 500", std::string(R"({"code": "500", "msg": "busy"})"), false, AITaskType::PVP,
         "协议失败 msg = busy"},
        {"arena without defender", Task("NEW_QYD", "2", ""), false, AITaskType::PVP, "返回数据为空值"},
        {"boss without defender", Task("NEW_MHY", "", ""), true, AITaskType::Boss, "任务类型魔幻域"},
        {"arena class 2", Task("NEW_QYD", "2", "acc-d1"), true, AITaskType::PVP_1, "任务类型群英殿2"},
        {"arena class 4", Task("NEW_QYD", "4", "acc-d1"), true, AITaskType::PVP_3, "任务类型群英殿4"},
        {"arena class not a number", Task("NEW_QYD", "x", "acc-d1"), false, AITaskType::PVP,
         "回调角斗场模拟任务--->="},
        {"neutral town without owner", Task("NEW_CASTLE_OCCUPY", "", "", Castle({{"ownerUserId", "0"}})),
         true, AITaskType::WorldMapNeutral, "AI任务数据拉取成功"},
        {"neutral town with owner", Task("NEW_CASTLE_OCCUPY", "", "", Castle({{"ownerUserId", "12345"}})),
         true, AITaskType::WorldMapNeutralPlayer, "AI任务数据拉取成功"},
        {"plunder", Task("NEW_CASTLE_PLUNDER", "", "acc-d1", Castle({})), true,
         AITaskType::WorldMapOccupation, "执行任务--->任务Idt9"},
        {"no instruction", Task("", "", "acc-d1"), false, AITaskType::PVP, "返回数据为空值"},
        {"no area anywhere", NoArea(Task("NEW_MHY", "", "", {{"areaid", nullptr}})), false, AITaskType::PVP,
         "返回数据为空值"},
        // The earlier castle tasks' line-ups must not stand in for a missing one.
        {"arena after the castles", Task("NEW_QYD", "2", "acc-d1"), true, AITaskType::PVP_1,
         "任务类型群英殿2"},
        {"neutral town without its line-up",
         Task("NEW_CASTLE_OCCUPY", "", "", Castle({{"ownerUserId", "0"}}, "selfBattle")), false,
         AITaskType::WorldMapNeutral, "攻打中立镇无主阵容数据下发错误"},
        {"plunder without the defender's line-up",
         Task("NEW_CASTLE_PLUNDER", "", "acc-d1", Castle({}, "targetBattle")), false,
         AITaskType::WorldMapOccupation, "攻打城池阵容数据下发错误"},
    };
    for (const auto& c : cases) {
        GameAutoAIDataMgr& mgr = GameAutoAIDataMgr::Instance();
        // Kind, sleep flag and screen are put back before each row, so that what is checked below
        // comes from this answer and not from the row before.
        mgr.aITaskType = AITaskType::PVP;
        GameAutoLoopMgr::Instance().m_isSleep = false;
        screen.clear();
        mgr.OnGameAI(c.answer);
        // Refusing a task is what sends the loop to sleep; a task that was taken must leave it
        // awake.
        EXPECT_EQ(GameAutoLoopMgr::Instance().m_isSleep, !c.taken) << c.name;
        EXPECT_EQ(mgr.aITaskType, c.kind) << c.name;
        EXPECT_TRUE(Screened(c.line)) << c.name;
        // Relies on the order of the enum: kinds from WorldMapOccupation upwards count as
        // world-map tasks. Such a task is refused when its kind is already known, so a failure
        // report with code -1 is expected besides the sleep.
        if (!c.taken && mgr.aITaskType >= AITaskType::WorldMapOccupation) {
            EXPECT_TRUE(Screened("回调大地图模拟任务--->=")) << c.name << ": reported";
            EXPECT_TRUE(Screened(R"("code":"-1")")) << c.name << ": as a failure";
        }
    }
}

TEST_F(GameAutoAITest, LineUpAnswersTakenOrFailed) {
    std::ifstream in(std::string(engine::test::SourceDir()) + "/demo/simulation/lineups.json");
    const ordered_json lineups = ordered_json::parse(in);
    // Builds a line-up answer from the demo file, one entry per accid in the given form. lineups
    // is const, so looking up an id or form cannot add it: both must exist in the file. To test a
    // missing side, leave its id out of accids.
    auto answer = [&](const char* code, const char* form, std::vector<std::string> accids) {
        ordered_json a = {{"code", code}, {"errorMsg", "bad area"}, {"data", ordered_json::object()}};
        for (const std::string& id : accids)
            a["data"][id] = lineups[id][form];
        return a.dump();
    };
    const struct {
        const char* name;
        AITaskType kind;
        std::string answer;
        const char* line;
        const char* report;  // the failure report's route, empty for none
    } cases[] = {
        {"arena, both sides", AITaskType::PVP, answer("0", "pvp", {"acc-a1", "acc-d1"}),
         "拉取战斗阵容信息成功", ""},
        {"arena, code 1", AITaskType::PVP_1, answer("1", "pvp", {"acc-a1", "acc-d1"}),
         "阵容数据下发错误\"bad area\"", "v2/abattoir-callback"},
        {"arena, no defender", AITaskType::PVP, answer("0", "pvp", {"acc-a1"}), "角斗场阵容数据下发错误",
         "v2/abattoir-callback"},
        {"boss, attacker only", AITaskType::Boss, answer("0", "single", {"acc-a1"}), "拉取战斗阵容信息成功",
         ""},
        {"boss, attacker missing", AITaskType::Boss, answer("0", "single", {"acc-d1"}), "阵容数据下发错误",
         "v2/magic-field-callback"},
        {"boss, not JSON", AITaskType::Boss, "<html>", "阵容数据下发错误", "v2/magic-field-callback"},
        {"boss, attacker null", AITaskType::Boss, R"({"code": "0", "data": {"acc-a1": null}})",
         "阵容数据下发错误", "v2/magic-field-callback"},
    };
    // The server keeps the reports of the earlier rows, so the count runs on through the table.
    // The first row adds none; the second, with code 1, must appear at index 0 and the third at
    // index 1.
    std::size_t reports = 0;
    for (const auto& c : cases) {
        GameAutoAIDataMgr& mgr = GameAutoAIDataMgr::Instance();
        // The reset takes away the line-ups of the row before; the key is set again afterwards
        // because the failure reports need it.
        mgr.ResetState();
        mgr.m_SecretKey = kSimTestKey;
        mgr.aITaskType = c.kind;
        mgr.m_AtkAccid = "acc-a1";
        // A boss task has no defender, so an empty accid here must not make the answer fail.
        mgr.m_DefAccid = c.kind == AITaskType::Boss ? "" : "acc-d1";
        screen.clear();
        mgr.OnGameFight(c.answer);
        EXPECT_TRUE(Screened(c.line)) << c.name;
        // A failure report is sent over HTTP, so frames have to run until it has arrived. Reading
        // the state earlier could miss it, and would also hide a report that should not have been
        // sent.
        ASSERT_TRUE(engine::test::SettleFrames(player));
        const json state = server.State()["automation"]["reports"];
        // Tests the first character of the route, which is the terminator when no report is
        // expected.
        if (*c.report) {
            ASSERT_EQ(state.size(), reports + 1) << c.name;
            EXPECT_EQ(state[reports]["route"], c.report) << c.name;
            EXPECT_EQ(state[reports]["body"]["code"], "-1") << c.name;
            ++reports;
        } else {
            EXPECT_EQ(state.size(), reports) << c.name;
        }
        if (std::string(c.name) == "arena, both sides") {
            // The user ids come from the line-ups in the file, which shows that each side was
            // parsed into its own team data and that the two were not swapped.
            EXPECT_EQ(mgr.m_PvpAtkTeamData.userId, 8101);
            EXPECT_EQ(mgr.m_PvpDefTeamData.userId, 8201);
        }
    }
    // Report 0 belongs to the row with code 1. The server's errorMsg is passed on as plain text
    // here, while the screen line of that row shows it in its JSON quotes.
    EXPECT_EQ(server.State()["automation"]["reports"][0]["body"]["message"], "bad area");
}

TEST_F(GameAutoAITest, FightsStartOnlyWithTheirLineUpsAndTestModeMakesItsResultsUp) {
    GameAutoAIDataMgr& mgr = GameAutoAIDataMgr::Instance();
    mgr.aITaskType = AITaskType::PVP;
    // Only the attacker's line-up is there. An arena fight needs both, so it must not start and
    // must leave resultsData empty; the boss fight below starts with the same single line-up.
    mgr.m_AtkJsonStr = "{}";
    mgr.StartRealFight();
    EXPECT_TRUE(Screened("####阵容数据错误------"));
    EXPECT_FALSE(mgr.resultsData);
    mgr.aITaskType = AITaskType::Boss;
    mgr.m_TaskId = "t5";
    mgr.StartRealFight();
    ASSERT_TRUE(mgr.resultsData);
    // Comparing the dumped text fixes the order of the keys as well as their values.
    EXPECT_EQ(mgr.resultsData->dump(),
              R"({"results":{},"taskId":"t5","totalElapsed":0,"simulatorVer":"1.0.0"})");
    EXPECT_TRUE(Screened("#####魔幻域战斗开始"));
    EXPECT_FALSE(mgr.m_InitScene);

    // In test mode StartRealFight makes up one entry per fight, m_FightLoopNum in number, and ends
    // the task itself, which is why m_IsData is false afterwards.
    mgr.m_IsTest = true;
    mgr.m_FightLoopNum = 4;
    mgr.m_AtkAccid = "a";
    mgr.m_DefAccid = "d";
    mgr.m_IsData = true;
    mgr.StartRealFight();
    ASSERT_EQ((*mgr.resultsData)["results"].size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const auto& entry = (*mgr.resultsData)["results"][static_cast<std::size_t>(i)];
        EXPECT_EQ(entry["times"], i);
        // Which of "a" and "d" wins is left open; the entry only has to name two different sides.
        EXPECT_NE(entry["winnerAccid"], entry["loserAccid"]);
    }
    EXPECT_EQ(CountScreened("单次时间"), 4);
    EXPECT_FALSE(mgr.m_IsData);
    // The probe goes to the chosen server (which refuses it without the key).
    mgr.FightCallbackTest();
    // The refusal comes back as an HTTP answer, so the line appears only after some frames. The
    // server counts the refused request apart from the reports.
    ASSERT_TRUE(engine::test::RunFramesUntil(player, [&] { return Screened("战斗结果上报接口请求失败"); }));
    EXPECT_EQ(server.State()["automation"]["refused"], 1);
}

TEST_F(GameAutoAITest, TheScriptsFillTheResultsOfAStartedTaskOnly) {
    GameAutoAIDataMgr& mgr = GameAutoAIDataMgr::Instance();
    // Without a started fight there is no result object to fill. The call must return false and
    // must not create one.
    EXPECT_FALSE(mgr.SetResult("0", R"({"times": 0})", 1.0)) << "no fights began";
    EXPECT_FALSE(mgr.resultsData);
    mgr.aITaskType = AITaskType::Boss;
    mgr.m_TaskId = "t5";
    mgr.m_AtkJsonStr = "{}";
    // StartRealFight announces the first fight and LoopFightItem the next, so the hook runs twice.
    // It captures this local, so it is cleared as soon as both calls are done.
    int setUp = 0;
    GameAutoAIDataMgr::fightStarting = [&setUp] { ++setUp; };
    mgr.StartRealFight();
    mgr.LoopFightItem();
    GameAutoAIDataMgr::fightStarting = nullptr;
    EXPECT_EQ(setUp, 2) << "each fight's set-up is announced";
    EXPECT_TRUE(mgr.SetResult("0", R"({"times": 0, "winnerAccid": "a"})", 1.5));
    EXPECT_TRUE(mgr.SetResult("1", R"({"times": 1})", 2.25));
    // Text that cannot be parsed is turned down as a whole: neither an entry "2" nor its 9.0
    // seconds reach the results.
    EXPECT_FALSE(mgr.SetResult("2", "{not json", 9.0));
    EXPECT_TRUE(mgr.SetResult("0", R"({"times": 0, "winnerAccid": "b"})", 0.25))
        << "a fight again replaces its entry";
    // totalElapsed is the sum over the accepted calls, 1.5 + 2.25 + 0.25 = 4.0. The repeated fight
    // "0" replaces its entry, but the 1.5 of its first run stays in the sum.
    EXPECT_EQ(
        mgr.resultsData->dump(),
        R"({"results":{"0":{"times":0,"winnerAccid":"b"},"1":{"times":1}},"taskId":"t5","totalElapsed":4.0,)"
        R"("simulatorVer":"1.0.0"})");
    // Test mode's made-up results are a list: nothing is put into it.
    mgr.m_IsTest = true;
    mgr.m_IsData = true;
    mgr.StartRealFight();
    EXPECT_FALSE(mgr.SetResult("0", "{}", 1.0));
}

TEST_F(GameAutoAITest, TheScriptsHandTheAnswersBackThroughTheServiceEvents) {
    std::ifstream in(std::string(engine::test::SourceDir()) + "/demo/simulation/lineups.json");
    const ordered_json lineups = ordered_json::parse(in);
    const ordered_json answer = {
        {"code", "0"},
        {"data", {{"acc-a1", lineups["acc-a1"]["pvp"]}, {"acc-d1", lineups["acc-d1"]["pvp"]}}}};
    GameAutoAIDataMgr& mgr = GameAutoAIDataMgr::Instance();
    mgr.aITaskType = AITaskType::PVP;
    mgr.m_AtkAccid = "acc-a1";
    mgr.m_DefAccid = "acc-d1";
    // Holds the Lua state that the values made with Make belong to, so it has to live until the
    // last message has been fired.
    lua::LuaEnv env;
    // A failed request comes back as nil: nothing is taken.
    LuaWebMgr::Instance().FireCSMessage(GameAutoAIDataMgr::CS_GAME_FIGHT_REQUEST, lua::LuaRef());
    EXPECT_FALSE(Screened("获取到阵营数据"));
    // Fired with the same event as the nil above, so the payload alone decides whether a line-up
    // is taken. The work is done within the call, and no frame is needed before the checks.
    LuaWebMgr::Instance().FireCSMessage(GameAutoAIDataMgr::CS_GAME_FIGHT_REQUEST, env.Make(answer.dump()));
    EXPECT_TRUE(Screened("拉取战斗阵容信息成功，开始战斗"));
    EXPECT_EQ(mgr.m_PvpDefTeamData.userId, 8201);
    // A report's answer ends the task.
    std::vector<bool> answered;
    // The hook receives the raw answer and whether it counted as success. It writes to a local
    // vector, so it is cleared before the test goes on.
    GameAutoAIDataMgr::reportAnswered = [&answered](const std::optional<std::string>&, bool ok) {
        answered.push_back(ok);
    };
    mgr.m_IsData = true;
    LuaWebMgr::Instance().FireCSMessage(GameAutoAIDataMgr::CS_GAME_AI_CALLBACK,
                                        env.Make(std::string(R"({"code": 0})")));
    GameAutoAIDataMgr::reportAnswered = nullptr;
    EXPECT_FALSE(mgr.m_IsData);
    // Comparing the whole vector also shows that the hook ran exactly once. The code here is the
    // number 0, not the string.
    EXPECT_EQ(answered, std::vector<bool>{true});
}

// The scripts take a castle task, read what it brought, keep their arena data and report.
TEST_F(GameAutoAITest, TheScriptsTakeATaskReadItsFieldsAndReport) {
    lua::LuaEnv env;
    // Must come before the script runs, since this is what makes the CS names known to it.
    SimulationStartup::BindScripts(env.Binder());
    // townLv is overridden from Castle's 2 to 3, so the value read back in Lua is known to come
    // from this task.
    env.SetGlobal("task", Task("NEW_CASTLE_OCCUPY", "", "", Castle({{"ownerUserId", "0"}, {"townLv", 3}})));
    env.DoString(R"lua(
        local M = CS.GameAutoAIDataMgr
        local mgr = M.Instance
        mgr:OnGameAI(task)
        neutral = mgr.aITaskType == CS.AITaskType.WorldMapNeutral
        instruction = mgr.pBPData.config.instruction
        townLv = mgr.pBPData.config.townLv
        selfUser = mgr.pBPData.config.selfBattle.userId
        teamUser = mgr.m_AtkTeamData.userId
        attacker = mgr.pBPData.aiUser.accid
        atkText = mgr.m_AtkJsonStr
        area = mgr.areaid
        mgr.pvpCommonData = '{"round": 1}'
        common = mgr.pvpCommonData
        mgr.pvpAdvanced1Data = 'not json'
        advanced = mgr.pvpAdvanced1Data
        mgr.m_StartFightTime = 1234
        empties = M.IsNullOrEmpty(nil) and M.IsNullOrEmpty("") and not M.IsNullOrEmpty("x")
        fightStart = M.CS_GAME_FIGHT_START
        mgr:QYDLogReport(false, nil)
        cleared = mgr.pvpCommonData
    )lua",
                 "simulator");
    EXPECT_TRUE(env.Global("neutral").As<bool>());
    EXPECT_EQ(env.Global("instruction").As<std::string>(), "NEW_CASTLE_OCCUPY");
    EXPECT_EQ(env.Global("townLv").As<int>(), 3);
    EXPECT_EQ(env.Global("selfUser").As<std::string>(), "1");
    EXPECT_EQ(env.Global("teamUser").As<std::string>(), "1");
    EXPECT_EQ(env.Global("attacker").As<std::string>(), "acc-a1");
    // The attacker's text is the selfBattle object written out again, with its keys in the order
    // they had in the task.
    EXPECT_EQ(env.Global("atkText").As<std::string>(), R"({"userId":"1","battle":[]})");
    // The task has both areas, and config's "3" goes before the attacker's "5".
    EXPECT_EQ(env.Global("area").As<std::string>(), "3");
    // The text is parsed on the way in and written out again on reading, so the space after the
    // colon is gone. For the same reason text that is not JSON reads back as an empty string.
    EXPECT_EQ(env.Global("common").As<std::string>(), R"({"round":1})");
    EXPECT_EQ(env.Global("advanced").As<std::string>(), "");
    EXPECT_EQ(GameAutoAIDataMgr::Instance().m_StartFightTime, 1234);
    EXPECT_TRUE(env.Global("empties").As<bool>());
    EXPECT_EQ(env.Global("fightStart").As<std::string>(), "cs_game_fight_start");
    EXPECT_EQ(env.Global("cleared").As<std::string>(), "") << "a report empties the arena data";
    // The report sent from the script is still on its way when DoString returns.
    ASSERT_TRUE(engine::test::SettleFrames(player));
    const json reports = server.State()["automation"]["reports"];
    ASSERT_EQ(reports.size(), 1u);
    // QYDLogReport uses the arena route whatever the current task is: here the task is a castle
    // one. A nil message is replaced by the default text checked below.
    EXPECT_EQ(reports[0]["route"], "v2/abattoir-callback");
    EXPECT_EQ(reports[0]["body"]["message"], "阵容下发错误");
}

TEST_F(GameAutoAITest, TheLoopComponentRunsTheLoopWhileAutoRunIsOnAndItsButtonOpensTheMainWindow) {
    // Nothing answers there, so no task can arrive and change the counts of pulls.
    engine::Settings::Set("sim.serverUrl", "http://127.0.0.1:1");
    engine::GameObject* scene = engine::GameObject::Create("GameAutoLoop");
    engine::GameObject* button = engine::GameObject::Create("Button");
    // The button has to be a child of the scene object before the loop component is added, because
    // btn1 is expected to be set right after AddComponent.
    button->GetTransform()->SetParent(scene->GetTransform(), false);
    button->AddComponent<engine::Button>();
    GameAutoLoopScript* loop = scene->AddComponent<GameAutoLoopScript>();
    EXPECT_EQ(GameAutoLoopScript::Instance(), loop);
    ASSERT_TRUE(loop->btn1);
    player.RunFrame();
    EXPECT_EQ(CountScreened("开始拉取AI数据"), 1);
    loop->startRun = false;
    // Clears the countdown and the task flag, so that neither of them can be what holds back a
    // pull during the next frames. Only startRun is left to explain why the count stays at 1.
    GameAutoLoopMgr::Instance().m_Totatime = 0;
    GameAutoAIDataMgr::Instance().m_IsData = false;
    for (int i = 0; i < 5; ++i)
        player.RunFrame();
    EXPECT_EQ(CountScreened("开始拉取AI数据"), 1);
    // With no framework set, UIFramework() still returns an object that records the calls by name,
    // so the button can be checked without any real window.
    BattleLinks::SetUIFramework(nullptr);
    loop->btn1->onClick.Invoke();
    ASSERT_FALSE(BattleLinks::UIFramework().Calls().empty());
    EXPECT_EQ(BattleLinks::UIFramework().Calls().back(), "WindowManager.OpenWindow MainWindow");
    loop->SetIsGameReady();
    EXPECT_TRUE(loop->IsGameReady);
    // This object is not one of the fixture's, so the test has to remove it itself, or the loop
    // component would go on running.
    engine::Object::Destroy(scene);
}

TEST_F(GameAutoAITest, TaskFieldsFightsTimeLimitsAndTheAttackersArea) {
    GameAutoAIDataMgr& mgr = GameAutoAIDataMgr::Instance();
    GameAutoLoopMgr& loop = GameAutoLoopMgr::Instance();
    // Values below 1 are raised: 0 fights become 1 and a rate of -3 becomes 1. The time limit of
    // 30 is handed on to the loop.
    mgr.OnGameAI(
        Task("NEW_MHY", "", "", {{"simulateTimes", 0}, {"simulateRate", -3}, {"simulateOutTime", 30}}));
    EXPECT_EQ(mgr.m_FightLoopNum, 1);
    EXPECT_EQ(mgr.simulateRate, 1);
    EXPECT_FLOAT_EQ(loop.OVER_TIME, 30.0f);
    // A limit of 0 means that none was given, so the 30 from the call before stays. This check
    // depends on the two calls coming in this order.
    mgr.OnGameAI(Task("NEW_MHY", "", "", {{"simulateOutTime", 0}}));
    EXPECT_FLOAT_EQ(loop.OVER_TIME, 30.0f);
    EXPECT_EQ(mgr.m_TaskId, "t9");
    EXPECT_EQ(mgr.m_TeamHttp, "http://gs");
    mgr.OnGameAI(Task("NEW_MHY", "", "", {{"areaid", nullptr}}).replace(0, 0, ""));
    mgr.OnGameAI(Task("NEW_MHY", "", "", {{"areaid", nullptr}}));
    // config.areaid null: the attacker's area.
    EXPECT_EQ(mgr.areaid, std::optional<std::string>("5"));
}

TEST_F(GameAutoAITest, TheLineUpQueryEncodesItsValues) {
    GameAutoAIDataMgr& mgr = GameAutoAIDataMgr::Instance();
    mgr.m_TeamHttp = "http://gs";
    // The values hold characters that would split or end a query string. Encoded, "a b&c=d"
    // becomes a%20b%26c%3Dd, so it stays a single value.
    mgr.m_AtkAccid = "a b&c=d";
    mgr.m_DefAccid = "x/y?";
    mgr.areaid = "3#";
    mgr.aITaskType = AITaskType::PVP_1;
    EXPECT_EQ(mgr.FightDataUrl(),
              "http://gs/gameServer100/inner/abattoir/mirrorBattle/queryBoth?accidA=a%20b%26c%3Dd"
              "&accidB=x%2Fy%3F&areaId=3%23&arenaType=2");
    // The body carries the same values unescaped, since JSON needs no URL encoding. The area's key
    // is also spelled differently: areaId in the arena's address, areaid in the body.
    EXPECT_EQ(mgr.FightDataBody().dump(),
              R"({"accidA":"a b&c=d","accidB":"x/y?","areaid":"3#","arenaType":"2"})");
    // arenaType follows the kind: PVP_1 gave 2 above, and PVP gives 1.
    mgr.aITaskType = AITaskType::PVP;
    EXPECT_NE(mgr.FightDataUrl().find("&arenaType=1"), std::string::npos);
    // A boss task asks another route. Its accidB is sent even though it is empty, and the body has
    // no arenaType.
    mgr.aITaskType = AITaskType::Boss;
    mgr.m_DefAccid.clear();
    EXPECT_EQ(mgr.FightDataUrl(),
              "http://gs/gameServer100/inner/getNewBatterInfo?accidA=a%20b%26c%3Dd&accidB=&areaid=3%23"
              "&businessType=&mainType=&subType=");
    EXPECT_EQ(mgr.FightDataBody().dump(), R"({"accidA":"a b&c=d","accidB":"","areaid":"3#"})");
}

TEST_F(GameAutoAITest, ReportsReachTheServerWithTheKeyWhichNoLineShows) {
    GameAutoAIDataMgr& mgr = GameAutoAIDataMgr::Instance();
    mgr.m_TaskId = "t1";
    mgr.m_IsData = true;
    mgr.aITaskType = AITaskType::Boss;
    // The three calls go to three different routes, so each report can be found again by its
    // route. None of them waits for an answer.
    mgr.FightCallback();
    mgr.QYDLogReport(false, std::nullopt);
    mgr.CASTLELogReport(false);
    // The searched text is the common beginning of the success and the failure line, so the wait
    // ends when all three are answered either way. That all succeeded is checked further down.
    ASSERT_TRUE(
        engine::test::RunFramesUntil(player, [&] { return CountScreened("战斗结果上报接口请求") == 3; }));
    const json reports = server.State()["automation"]["reports"];
    ASSERT_EQ(reports.size(), 3u);
    // The three requests are in flight together, so the server may see them in any order.
    const auto report = [&](const std::string& route) {
        for (const json& r : reports)
            if (r["route"] == route) return r;
        return json();
    };
    const json field = report("v2/magic-field-callback");
    EXPECT_EQ(field["body"]["code"], "0");
    EXPECT_EQ(field["body"]["message"], "模拟成功");
    EXPECT_EQ(field["body"]["secretKey"], kSimTestKey);
    const json abattoir = report("v2/abattoir-callback");
    EXPECT_EQ(abattoir["body"]["code"], "-1");
    EXPECT_EQ(abattoir["body"]["message"], "阵容下发错误");
    EXPECT_FALSE(report("v2/atlas-attack-callback").is_null());
    EXPECT_FALSE(mgr.m_IsData);
    EXPECT_EQ(CountScreened("战斗结果上报接口请求成功"), 3);
    for (const std::string& line : screen)
        EXPECT_EQ(line.find(kSimTestKey), std::string::npos) << line;
    // Fields are masked by their name and not by comparing their value with the key: "abc" is not
    // the current key and is hidden all the same. Other fields, such as x, stay as they are.
    EXPECT_EQ(mgr.Masked(R"({"secretKey":"abc","tag":"imei","x":1})"),
              R"({"secretKey":"***","tag":"***","x":1})");
}

// A code counts as a number or as its text. A missing code, a fraction, a word and an answer that
// is not JSON are failures, not errors that stop the task from ending.
TEST_F(GameAutoAITest, ReportAnswersCountAsSuccessOnlyForTheCodes200And0) {
    const struct {
        const char* answer;
        bool ok;
    } cases[] = {{R"({"code":200})", true},   {R"({"code":0})", true},    {R"({"code":"0"})", true},
                 {R"({"code":"200"})", true}, {R"({"code":500})", false}, {R"({"code":"abc"})", false},
                 {R"({"code":1.5})", false},  {R"({})", false},           {"not json", false}};
    GameAutoAIDataMgr& mgr = GameAutoAIDataMgr::Instance();
    for (const auto& c : cases) {
        screen.clear();
        mgr.m_IsData = true;
        // The counter runs on over the whole process, so only its growth by one can be checked.
        const int unloads = engine::Resources::UnloadUnusedAssetsCount();
        mgr.OnGameAICallback(std::string(c.answer));
        // A failed report ends the task too; otherwise the loop would hold on to it.
        EXPECT_FALSE(mgr.m_IsData) << c.answer;
        EXPECT_TRUE(Screened(c.ok ? "请求成功" : "请求失败")) << c.answer;
        EXPECT_EQ(engine::Resources::UnloadUnusedAssetsCount(), unloads + 1)
            << c.answer << ": assets unloaded";
    }
    screen.clear();
    mgr.m_IsData = true;
    const int unloads = engine::Resources::UnloadUnusedAssetsCount();
    // Without an answer the task ends as well, but quietly: no line is written and no assets are
    // unloaded.
    mgr.OnGameAICallback(std::nullopt);
    EXPECT_FALSE(mgr.m_IsData);
    EXPECT_TRUE(screen.empty());
    EXPECT_EQ(engine::Resources::UnloadUnusedAssetsCount(), unloads) << "no answer, nothing unloaded";
}

TEST_F(GameAutoAITest, ManualTasksTaskTypesAndAPullWithoutAKey) {
    GameAutoAIDataMgr& mgr = GameAutoAIDataMgr::Instance();
    // While a task is held, manual data is ignored, so the attacker must not become "m1".
    mgr.m_IsData = true;
    mgr.SeManualAIData("m1", "m2", 1, 3, "9");
    EXPECT_NE(mgr.m_AtkAccid, "m1");
    mgr.SetTaskType("boss");
    // An empty type leaves the one set before, so "boss" remains.
    mgr.SetTaskType("");
    EXPECT_EQ(mgr.mTaskType, "boss");
    // Releases the task set up above, so that the empty key is the only thing left that can stop
    // the pull.
    mgr.m_IsData = false;
    mgr.m_SecretKey.clear();
    mgr.GetAIData();
    EXPECT_TRUE(Screened("没有secretKey"));
    EXPECT_TRUE(GameAutoLoopMgr::Instance().m_isSleep);
    // Gives a request time to reach the server, so that the zero below means that none was sent
    // and not that it was still on its way.
    engine::test::SettleFrames(player);
    EXPECT_EQ(server.State()["automation"]["pulls"], 0);
}

TEST_F(GameAutoAITest, APullSendsTheKeyAndTheTaskTypeAndTakesTheLeasedTask) {
    // The fixture's server was started without --tasks, so this test runs a second one that has
    // two tasks to give. TearDown drops the changed address with the other overrides.
    simulation_test::DemoServer tasks{{"--content",
                                       std::string(engine::test::SourceDir()) + "/demo/simulation", "--tasks",
                                       "2", "--secret-key", kSimTestKey}};
    engine::Settings::Set("sim.serverUrl", tasks.Base());
    GameAutoAIDataMgr& mgr = GameAutoAIDataMgr::Instance();
    mgr.GetAIData();
    ASSERT_TRUE(engine::test::RunFramesUntil(player, [&] { return Screened("执行任务--->任务Id"); }));
    EXPECT_EQ(mgr.m_TaskId, "t1");
    EXPECT_EQ(mgr.aITaskType, AITaskType::PVP);
    // The leased task names the demo server itself as the place to ask for line-ups.
    EXPECT_EQ(mgr.m_TeamHttp, tasks.Base());
    EXPECT_TRUE(mgr.m_IsData);
    EXPECT_EQ(tasks.State()["automation"]["tasks"][0]["state"], "leased");
    // A refused key comes back as an answer with a message, so it is shown with that message and
    // not as a missing answer.
    mgr.m_SecretKey = "wrong";
    screen.clear();
    mgr.GetAIData();
    ASSERT_TRUE(
        engine::test::RunFramesUntil(player, [&] { return Screened("协议失败 msg = wrong secretKey"); }));
}

TEST_F(GameAutoAITest, TheKeyIsStoredSealed) {
    // Sealing needs this setting: here 32 bytes in Base64. The stored text must not contain the
    // key, yet Load has to give it back unchanged.
    engine::Settings::Set("crypto.accountKey", Base64::Encode(std::string(32, 'k')));
    GameAutoAIDataMgr::Instance().SetSecretKey(kSimTestKey);
    const std::string stored = engine::PlayerPrefs::GetString("secretKey");
    EXPECT_FALSE(stored.empty());
    EXPECT_EQ(stored.find(kSimTestKey), std::string::npos);
    EXPECT_EQ(SimSecretKey::Load(), std::optional<std::string>(kSimTestKey));
    engine::Settings::Unset("crypto.accountKey");
    // Without this the entry sealed above would still be there, and HasKey could not tell whether
    // the second call had stored anything.
    engine::PlayerPrefs::DeleteKey("secretKey");
    GameAutoAIDataMgr::Instance().SetSecretKey(kSimTestKey);
    // With no account key there is nothing to seal with, and then the key is not stored at all,
    // rather than stored readable.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("secretKey"));
    for (const std::string& line : screen)
        EXPECT_EQ(line.find(kSimTestKey), std::string::npos) << line;
}

TEST_F(GameAutoAITest, TheRequestComponentAnswersNoneOnAFailedPost) {
    // Both posts are in flight together and may be answered in either order: each keeps its own.
    std::optional<std::optional<std::string>> badJson;
    // Two levels of optional: the outer one is empty until the callback has run, the inner one is
    // empty when the callback was given no answer. The wait below looks at the outer one only.
    std::optional<std::optional<std::string>> badKey;
    GameAutoAIHttpTool::Instance()->Post(server.Base() + "/ai-server/simulator/v2/pull-battle-pair",
                                         "not json",
                                         [&](const std::optional<std::string>& o) { badJson = o; });
    GameAutoAIHttpTool::Instance()->Post(server.Base() + "/ai-server/simulator/v2/pull-battle-pair",
                                         R"({"secretKey": "x"})",
                                         [&](const std::optional<std::string>& o) { badKey = o; });
    ASSERT_TRUE(engine::test::RunFramesUntil(player, [&] { return badJson && badKey; }));
    EXPECT_FALSE(*badJson);  // 400
    ASSERT_TRUE(*badKey);
    // A refused key still brings a body, and its text holds the code. So the caller can show the
    // reason, unlike for the malformed request above.
    EXPECT_NE((*badKey)->find("403"), std::string::npos);
    engine::Object::Destroy(host);
    // Destroying takes effect in the course of a frame; after it Instance() has to be null and not
    // point at the old component.
    player.RunFrame();
    EXPECT_EQ(GameAutoAIHttpTool::Instance(), nullptr);
}

TEST_F(GameAutoAITest, TheLoopPullsSleepsFiveSecondsAndPullsAgainWithoutAnAnswer) {
    engine::Settings::Set("sim.serverUrl", "http://127.0.0.1:1");  // nothing listens
    GameAutoLoopMgr& loop = GameAutoLoopMgr::Instance();
    for (int step = 0; step < 120; ++step) {  // 12 s of 0.1 s steps
        // Pulls fall near 0, 5 and 10 seconds. Two sleeps of five seconds end within the 12, and
        // the third is still running, hence three pulls and three missing answers but only two
        // sleep lines.
        loop.Run(0.1f);
        // Lets the failed request come back before the loop's clock moves on. Otherwise the time a
        // real connection takes to fail would shift the pulls between the steps.
        ASSERT_TRUE(engine::test::RunFramesUntil(
            player, [] { return engine::HttpClient::Shared().InFlight() == 0; }));
        player.RunFrame();
    }
    EXPECT_EQ(CountScreened("开始拉取AI数据"), 3);
    EXPECT_EQ(CountScreened("协议失败无响应"), 3);
    EXPECT_EQ(CountScreened("没有AI任务数据，休息5秒-----"), 2);
}

TEST_F(GameAutoAITest, ATaskKeepsTheLimitItStartedWithAndRealTimeEndsItToo) {
    // Pulls go to a closed port, and no frame runs: their answers never come, the loop alone decides.
    engine::Settings::Set("sim.serverUrl", "http://127.0.0.1:1");
    GameAutoAIDataMgr& mgr = GameAutoAIDataMgr::Instance();
    GameAutoLoopMgr& loop = GameAutoLoopMgr::Instance();
    loop.Run(0);  // the first pull: a 720 s countdown
    // The flag is already set while a pull waits for its answer, which keeps the loop from pulling
    // again meanwhile.
    EXPECT_TRUE(mgr.m_IsData);
    // Changes the limit for later pulls only. The countdown that is running keeps its 720 seconds.
    loop.SetOverTime(30);
    loop.Run(31);  // still the 720 s it started with
    // 31 + 688 = 719 seconds, one short of the limit, so there is still only the first pull.
    loop.Run(688);
    EXPECT_EQ(CountScreened("开始拉取AI数据"), 1);
    loop.Run(2);  // 721 s: dropped and pulled again, now with 30 s
    EXPECT_EQ(CountScreened("开始拉取AI数据"), 2);
    EXPECT_FLOAT_EQ(loop.m_Totatime, 30.0f);
    // With game time standing still, the engine's real time still ends the sleeps and the tasks.
    engine::Time::SetTimeScale(0);
    // Run() without an argument takes the time from the engine. Two pulls have been counted so
    // far, so reaching four takes two more, which could not happen if the loop counted scaled time
    // alone.
    ASSERT_TRUE(engine::test::RunFramesUntil(player, [&] {
        loop.Run();
        return CountScreened("开始拉取AI数据") >= 4;
    }));
    // The time scale belongs to the engine and not to the fixture, so it is set back here for the
    // tests that follow.
    engine::Time::SetTimeScale(1);
}

}  // namespace

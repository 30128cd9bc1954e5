// The peak PVP executor against the local demo server: polling, intake, uploads by mode, the
// exception reports and the rounds that cannot be settled.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/mono/coroutine_manager.h"
#include "foundation/mono/rw_single_mono.h"
#include "platform/base/application.h"
#include "platform/base/settings.h"
#include "platform/core/player.h"
#include "platform/testing/run_frames_until.h"
#include "platform/testing/scratch_dir.h"
#include "platform/testing/test_paths.h"
#include "script/lua/lua_env.h"
#include "simulation/peak_pvp_mgr.h"
#include "simulation/simulation_startup.h"
#include "simulation/tests/demo_server.h"
#include "util/app_const.h"

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// The executor is all static state, and these tests drive it while a local demo server records
// what it receives. A match enters through a poll, a snapshot given to OnGameTopPVP, or one of the
// local test entries. EndRoundWith then closes its rounds, and GameEnd decides what follows
// according to run_type. Requests finish only as frames run, so a test settles or waits before it
// reads the server's state. This text is the snapshot the demo server serves, and doubles as the
// expected value wherever the raw text must survive.
std::string DemoSnapshot() {
    std::ifstream in(std::string(engine::test::SourceDir()) + "/demo/simulation/snapshots/demo-peak-1.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The maximum is fixed at 100, so the hp passed in reads directly as a percentage.
PeakPVPFighter PeakSeat(int slot, float hp) {
    PeakPVPFighter f;
    f.slotId = slot;
    f.hp = hp;
    f.maxHp = 100;
    return f;
}

// Gives each test a fresh server and scratch folder around the static executor. Reset runs on both
// sides of a test, because a match, kept uploads or a run mode left behind would otherwise carry
// over into the next one.
class PeakPVPMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldData = engine::Application::DataPath();
        // Battle files go to Replays beside this folder, so it is one level down to keep them
        // inside the scratch directory.
        engine::Application::SetDataPath((scratch.Path() / "Data").string());
        PeakPVPMgr::Reset();
        AppConst::peakPVPUrl = server.Base();
        // The hook only counts, so no fight begins and each test plays the rounds itself through
        // EndRoundWith.
        PeakPVPMgr::startMatch = [this] { ++matchesStarted; };
    }
    void TearDown() override {
        // The hook captures this fixture, so it has to go before the fixture does.
        PeakPVPMgr::startMatch = nullptr;
        PeakPVPMgr::Reset();
        AppConst::peakPVPUrl.clear();
        engine::Settings::ClearOverrides();
        engine::Application::SetDataPath(oldData);
    }
    bool RunUntil(const std::function<bool()>& done) { return engine::test::RunFramesUntil(player, done); }
    // Runs frames until every request and routine has ended.
    void Settle() { ASSERT_TRUE(engine::test::SettleFrames(player)); }

    engine::Player player;
    engine::test::ScratchDir scratch;
    std::string oldData;
    // As a member, the server is up before SetUp asks for its address, and it stops only after
    // TearDown has cleared the URL.
    simulation_test::DemoServer server{
        {"--content", std::string(engine::test::SourceDir()) + "/demo/simulation"}};
    int matchesStarted = 0;
};

TEST_F(PeakPVPMgrTest, APollTakesTheQueuedMatchWritesItsFileAndKeepsTheLineUps) {
    // This only starts the request. The match begins in a later frame, once the answer has come
    // in, hence the wait on the counter.
    PeakPVPMgr::RequestPeakPVP();
    ASSERT_TRUE(RunUntil([&] { return matchesStarted == 1; }));
    // A fatal check, because the lines below dereference the result.
    ASSERT_TRUE(PeakPVPMgr::result);
    EXPECT_EQ(PeakPVPMgr::GetGameID(), "demo-peak-1");
    EXPECT_EQ(PeakPVPMgr::result->team_1_count, 2);
    EXPECT_EQ(PeakPVPMgr::result->team_2_count, 2);
    EXPECT_EQ(PeakPVPMgr::result->id1, 7101);
    EXPECT_EQ(PeakPVPMgr::GetRound(), 1);
    // The raw text is kept unchanged next to the parsed records; exception reports send it as
    // battleDetail.
    EXPECT_EQ(PeakPVPMgr::battleDetial, DemoSnapshot());
    // Soldiers (111) are gone from the teams.
    for (const auto& [key, units] : PeakPVPMgr::m_PvpAtkTeamData.battle)
        for (const CampBattle& u : units)
            EXPECT_NE(u.id, 111) << key;
    std::ifstream file(engine::Application::DataPath() + "/../Replays/demo-peak-1.json");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), DemoSnapshot());
    const json state = server.State();
    EXPECT_EQ(state["peak"]["fetches"], 1);
}

TEST_F(PeakPVPMgrTest, AnEmptyServiceIsPolledAboutOnceASecond) {
    PeakPVPMgr::RequestPeakPVP();
    // The first poll takes the one queued match, so the polls that follow find the service empty.
    ASSERT_TRUE(RunUntil([&] { return matchesStarted == 1; }));
    const double start = player.Clocks().time;
    PeakPVPMgr::RequestPeakPVP();
    // The counter already includes that first fetch, so 4 means three new polls.
    ASSERT_TRUE(RunUntil([&] { return server.State()["peak"]["fetches"].get<int>() >= 4; }));
    const double took = player.Clocks().time - start;
    EXPECT_GE(took, 2.0);  // three polls, two waits of a second between them
    EXPECT_EQ(matchesStarted, 1);
}

TEST_F(PeakPVPMgrTest, ALateAnswerAfterASwitchToATestModeStartsNothing) {
    PeakPVPMgr::RequestPeakPVP();
    // No frame has run since the request, so its answer can only arrive after the switch. The
    // server still counts the fetch, but the executor drops the match and clears is_requested.
    PeakPVPMgr::run_type = PeakPVPMgr::RunType::Report;
    Settle();
    EXPECT_EQ(matchesStarted, 0);
    EXPECT_FALSE(PeakPVPMgr::result);
    EXPECT_FALSE(PeakPVPMgr::is_requested);
    EXPECT_EQ(server.State()["peak"]["fetches"], 1);
}

TEST_F(PeakPVPMgrTest, RoundsUploadTheirFilesAndFieldsInOrderAndTheLastRoundItsFinalFields) {
    ASSERT_TRUE(PeakPVPMgr::OnGameTopPVP(DemoSnapshot()));
    const std::vector<PeakPVPFighter> side1 = {PeakSeat(8, 40), PeakSeat(1, 100)};
    // The bytes include a zero, a line break and dashes, so the recording has to be sent by its
    // length and unaltered, not handled as text.
    const std::vector<std::uint8_t> rep1 = {0x1f, 0x8b, 0, '\r', '\n', '-', '-', 0xff};
    const std::vector<std::uint8_t> rep2 = {1, 2, 3};
    // The return value says whether the match is over: false after side one's first win, true
    // after its second.
    EXPECT_FALSE(PeakPVPMgr::EndRoundWith(true, "demo-peak-1_1", rep1, 1500, 1, &side1, nullptr));
    EXPECT_TRUE(PeakPVPMgr::EndRoundWith(true, "demo-peak-1_2", rep2, 2500, 1, &side1, nullptr));
    Settle();
    json uploads = server.State()["peak"]["uploads"];
    ASSERT_EQ(uploads.size(), 2u);
    // Both uploads are in flight together and may reach the server in either order.
    if (uploads[0][1][1] == "2") std::swap(uploads[0], uploads[1]);
    // In the server's log a file part is an object with a name, while a plain field is an array of
    // name and value, with its type third where one was sent.
    const auto fieldNames = [](const json& upload) {
        std::vector<std::string> names;
        for (const json& f : upload)
            names.push_back(f.is_object() ? f["name"].get<std::string>() : f[0].get<std::string>());
        return names;
    };
    const std::vector<std::string> order = {"file",   "round",      "gameId",      "settlementJson",
                                            "winner", "duringTime", "finalWinner", "finalTime"};
    EXPECT_EQ(fieldNames(uploads[0]), order);
    EXPECT_EQ(uploads[0][0]["filename"], "demo-peak-1_1");
    EXPECT_EQ(uploads[0][0]["type"], "a/rep");
    EXPECT_EQ(uploads[0][0]["body64"], "H4sADQotLf8=");
    EXPECT_EQ(uploads[0][1][1], "1");
    EXPECT_EQ(uploads[0][2][1], "demo-peak-1");
    EXPECT_EQ(uploads[0][3][2], "json");
    // Without the simulation start-up the settlement text is an object with the winner's streak.
    // With it the text is an array, as a later test shows.
    EXPECT_EQ(json::parse(uploads[0][3][1].get<std::string>())["winner_streak"], 1);
    // The winner is sent as the user id of the side, 7101, and not as the side's number 1.
    EXPECT_EQ(uploads[0][4][1], "7101");
    EXPECT_EQ(uploads[0][5][1], "1500");
    // Before the last round the final fields are still sent, but empty, so the field order is the
    // same for every upload.
    EXPECT_EQ(uploads[0][6][1], "");
    EXPECT_EQ(uploads[0][7][1], "");
    EXPECT_EQ(uploads[1][1][1], "2");
    EXPECT_EQ(uploads[1][6][1], "7101");
    // The final time is the sum over the rounds: 1500 + 2500 = 4000.
    EXPECT_EQ(uploads[1][7][1], "4000");
}

// The watcher of a run hears each upload's answer with its round, and the end of the match.
TEST_F(PeakPVPMgrTest, UploadAnswersAndTheMatchEndReachTheirWatcher) {
    std::vector<std::string> heard;
    // Each answer is flattened to one line, ending in 1 when the server's code was "200". A round
    // that is not the last reports 0 for the final winner and time, where the upload itself sends
    // empty text.
    PeakPVPMgr::uploadAnswered = [&heard](const PeakPVPMgr::UploadAnswer& a) {
        heard.push_back(a.game_id + " " + std::to_string(a.round) + " " + std::to_string(a.winner_id) + " " +
                        std::to_string(a.durationTime) + " " + std::to_string(a.final_winner_id) + " " +
                        std::to_string(a.finalTime) + " " +
                        std::to_string(json::parse(a.answer)["code"] == "200"));
    };
    int ended = 0;
    PeakPVPMgr::matchEnded = [&ended] { ++ended; };
    ASSERT_TRUE(PeakPVPMgr::OnGameTopPVP(DemoSnapshot()));
    const std::vector<PeakPVPFighter> side1 = {PeakSeat(8, 40)};
    const std::vector<std::uint8_t> rep = {1, 2, 3};
    EXPECT_FALSE(PeakPVPMgr::EndRoundWith(true, "demo-peak-1_1", rep, 1500, 1, &side1, nullptr));
    EXPECT_TRUE(PeakPVPMgr::EndRoundWith(true, "demo-peak-1_2", rep, 2500, 1, &side1, nullptr));
    PeakPVPMgr::run_type = PeakPVPMgr::RunType::Report;  // no poll after the end
    PeakPVPMgr::GameEnd();
    Settle();
    // Both hooks refer to locals of this test and must be cleared before those go out of scope.
    PeakPVPMgr::uploadAnswered = nullptr;
    PeakPVPMgr::matchEnded = nullptr;
    std::sort(heard.begin(), heard.end());  // two uploads in flight may be answered in any order
    EXPECT_EQ(heard, (std::vector<std::string>{"demo-peak-1 1 7101 1500 0 0 1",
                                               "demo-peak-1 2 7101 2500 7101 4000 1"}));
    EXPECT_EQ(ended, 1);
}

// The scripts run the round's continuation once they have spawned both teams.
TEST_F(PeakPVPMgrTest, TheScriptsRunTheRoundsContinuationOnce) {
    ASSERT_TRUE(PeakPVPMgr::OnGameTopPVP(DemoSnapshot()));
    int ran = 0;
    // With no round set up this does nothing. After UpdatePvpRoundData the first call uses up the
    // continuation, so the second call finds none.
    PeakPVPMgr::RunRoundContinuation();  // nothing set up yet
    PeakPVPMgr::UpdatePvpRoundData([&] { ++ran; });
    PeakPVPMgr::RunRoundContinuation();
    PeakPVPMgr::RunRoundContinuation();
    EXPECT_EQ(ran, 1);
}

TEST_F(PeakPVPMgrTest, LocalModeKeepsItsUploadsUntilTheReportRunsThemInRoundOrder) {
    // A local match starts inside this call, without a server, so the counter can be checked
    // before any frame has run.
    PeakPVPMgr::RequestPeakPVPTest(DemoSnapshot());
    EXPECT_EQ(matchesStarted, 1);
    EXPECT_EQ(PeakPVPMgr::run_type, PeakPVPMgr::RunType::Local);
    const std::vector<PeakPVPFighter> none;
    const std::vector<std::uint8_t> rep = {9};
    EXPECT_FALSE(PeakPVPMgr::EndRoundWith(true, "r1", rep, 10, 2, &none, &none));
    // The match ends with the second round even though neither round has a winner.
    EXPECT_TRUE(PeakPVPMgr::EndRoundWith(true, "r2", rep, 20, 2, &none, &none));
    PeakPVPMgr::GameEnd();
    // The end of a local match moves the mode on to Report but sends nothing. The uploads wait in
    // action until the report is run.
    EXPECT_EQ(PeakPVPMgr::run_type, PeakPVPMgr::RunType::Report);
    Settle();
    EXPECT_TRUE(server.State()["peak"]["expects"].empty());
    EXPECT_EQ(PeakPVPMgr::action.size(), 2u);
    // ExcuteReport only describes the work as a coroutine, so it has to be handed to the manager
    // to run.
    Rw::Mono::CoroutineManager::GetInstance()->StartCoroutine(PeakPVPMgr::ExcuteReport());
    Settle();
    const json state = server.State();
    // A report's uploads are logged under expects, apart from the uploads of live matches.
    EXPECT_TRUE(state["peak"]["uploads"].empty());
    ASSERT_EQ(state["peak"]["expects"].size(), 2u);
    EXPECT_EQ(state["peak"]["expects"][0][0]["filename"], "r1");
    EXPECT_EQ(state["peak"]["expects"][1][0]["filename"], "r2");
    // No winner in either round: the final fields stay empty.
    EXPECT_EQ(state["peak"]["expects"][1][6][1], "");
    EXPECT_EQ(state["peak"]["expects"][1][7][1], "");
    EXPECT_EQ(PeakPVPMgr::action.size(), 2u);  // kept after the report
}

// A test script fights a snapshot locally, then runs the kept uploads and waits for them.
TEST_F(PeakPVPMgrTest, AScriptRunsTheLocalReportAndWaitsForItsUploadsInRoundOrder) {
    // This environment stands on its own, so the CS bindings have to be added by hand before a
    // script can use them.
    lua::LuaEnv env;
    SimulationStartup::BindScripts(env.Binder());
    env.SetGlobal("snapshot", DemoSnapshot());
    // The winner's buff is read before the match begins and must be nil. The mode, game id and
    // attacker are then read straight after the request, since a local match is taken in at once.
    env.DoString(R"lua(
        local M = CS.PeakPVPMgr
        buffBefore = M.GetWinnerBuff(1)
        M.RequestPeakPVPTest(snapshot)
        isLocal = M.run_type == CS.PeakPVPMgr.RunType.Local
        gameId = M.GetGameID()
        attacker = M.m_PvpAtkTeamData.userId
        heroes = M.m_PvpAtkTeamData.userHero.Count
    )lua",
                 "peak");
    const std::vector<PeakPVPFighter> side1 = {PeakSeat(8, 40)};
    const std::vector<std::uint8_t> rep = {9};
    EXPECT_FALSE(PeakPVPMgr::EndRoundWith(true, "r1", rep, 10, 1, &side1, nullptr));
    EXPECT_TRUE(PeakPVPMgr::EndRoundWith(true, "r2", rep, 20, 1, &side1, nullptr));
    PeakPVPMgr::GameEnd();
    Settle();
    EXPECT_TRUE(server.State()["peak"]["expects"].empty()) << "nothing leaves before the report";
    // From Lua, ExcuteReport is a plain call with no coroutine to start. WaitForComplete takes the
    // completion callback first and the condition second, and asks the condition again until it is
    // true. The returned list is indexed from 0, unlike a Lua table.
    env.DoString(R"lua(
        local M = CS.PeakPVPMgr
        M.ExcuteReport()
        polls, done = 0, false
        M.WaitForComplete(function() done = true end, function()
            polls = polls + 1
            return polls >= 3
        end)
        isReport = M.run_type == CS.PeakPVPMgr.RunType.Report
        buffs = M.GetWinnerBuff(1)
        firstBuff = buffs and buffs[0]
    )lua",
                 "peak");
    ASSERT_TRUE(RunUntil([&] { return env.Global("done").As<bool>(); }));
    // The script's condition counts its own polls and says nothing about the uploads, so those
    // still have to be waited for.
    Settle();
    EXPECT_TRUE(env.Global("buffBefore").IsNil()) << "no match yet";
    EXPECT_TRUE(env.Global("isLocal").As<bool>());
    EXPECT_EQ(env.Global("gameId").As<std::string>(), "demo-peak-1");
    EXPECT_EQ(env.Global("attacker").As<int>(), 7101);
    EXPECT_GT(env.Global("heroes").As<int>(), 0);
    EXPECT_TRUE(env.Global("isReport").As<bool>());
    EXPECT_EQ(env.Global("firstBuff").As<int>(), 501001) << "the last match answers until the next";
    // Exactly 3 shows that the condition is not asked again once it has answered true.
    EXPECT_EQ(env.Global("polls").As<int>(), 3);
    const json expects = server.State()["peak"]["expects"];
    ASSERT_EQ(expects.size(), 2u);
    EXPECT_EQ(expects[0][0]["filename"], "r1");
    EXPECT_EQ(expects[0][1][1], "1");
    EXPECT_EQ(expects[1][0]["filename"], "r2");
    EXPECT_EQ(expects[1][1][1], "2");
}

TEST_F(PeakPVPMgrTest, LocalLoopUploadsNothingAndFightsTheSnapshotAgain) {
    PeakPVPMgr::RequestPeakPVPTestLoop(DemoSnapshot());
    const std::vector<PeakPVPFighter> side1 = {PeakSeat(2, 10)};
    const std::vector<std::uint8_t> rep = {1};
    EXPECT_FALSE(PeakPVPMgr::EndRoundWith(true, "a", rep, 10, 1, &side1, nullptr));
    EXPECT_TRUE(PeakPVPMgr::EndRoundWith(true, "b", rep, 10, 1, &side1, nullptr));
    // In the loop mode the end of a match starts the same snapshot again at once, so the count
    // goes to 2 and the round is back at 1 before any frame runs.
    PeakPVPMgr::GameEnd();
    EXPECT_EQ(matchesStarted, 2);
    EXPECT_EQ(PeakPVPMgr::GetRound(), 1);
    Settle();
    const json state = server.State();
    EXPECT_TRUE(state["peak"]["uploads"].empty());
    EXPECT_TRUE(state["peak"]["expects"].empty());
}

TEST_F(PeakPVPMgrTest, UnsettledRoundsAndLoggedExceptionsAreReported) {
    ASSERT_TRUE(PeakPVPMgr::OnGameTopPVP(DemoSnapshot()));
    const std::vector<PeakPVPFighter> side1 = {PeakSeat(2, 10)};
    const std::vector<std::uint8_t> rep = {1};
    // A duration of 300001 leaves the round unsettled: the call returns true after a single round,
    // where an ordinary first win returns false, and a report goes out in place of an upload.
    EXPECT_TRUE(PeakPVPMgr::EndRoundWith(true, "a", rep, 300001, 1, &side1, nullptr));
    // The first argument says that there is no valid recording. The round before did not advance
    // the count, so this report also names round 1.
    EXPECT_TRUE(PeakPVPMgr::EndRoundWith(false, "", {}, 0, 1, &side1, nullptr));
    // Text passed in directly is reported as it stands, including its line break.
    PeakPVPMgr::RequestReport("boom\nstack");
    Settle();
    const json state = server.State();
    EXPECT_TRUE(state["peak"]["uploads"].empty());
    ASSERT_EQ(state["peak"]["exceptions"].size(), 3u);
    // The three reports are in flight together and may reach the server in any order: each is
    // found by its text.
    const json& reports = state["peak"]["exceptions"];
    const auto text = [](const json& report) { return report[2][1].get<std::string>(); };
    // Returns a pointer into the saved server state, or null when no text matches, so it may be
    // used only while that state is alive.
    const auto find = [&](const std::function<bool(const std::string&)>& match) -> const json* {
        for (const json& report : reports)
            if (match(text(report))) return &report;
        return nullptr;
    };
    // Both round reports name round 1; the over-long one is told by its time.
    const json* unsettled = find([](const std::string& t) {
        return t.find("round 1") != std::string::npos && t.find("300001") != std::string::npos;
    });
    ASSERT_NE(unsettled, nullptr) << reports;
    EXPECT_EQ((*unsettled)[0], json::array({"gameId", "demo-peak-1"}));
    EXPECT_EQ((*unsettled)[1][0], "battleDetail");
    EXPECT_EQ((*unsettled)[1][1], DemoSnapshot());
    EXPECT_NE(find([](const std::string& t) { return t.find("no valid recording") != std::string::npos; }),
              nullptr)
        << reports;
    EXPECT_NE(find([](const std::string& t) { return t == "boom\nstack"; }), nullptr) << reports;
}

TEST_F(PeakPVPMgrTest, ARoundSetUpWhoseContinuationNeverRunsEndsTheMatch) {
    // The watch is shortened before the first set-up, so that the test need not wait out the
    // default time.
    engine::Settings::Set("peakpvp.setupTimeoutSeconds", "0.2");
    ASSERT_TRUE(PeakPVPMgr::OnGameTopPVP(DemoSnapshot()));
    int ran = 0;
    PeakPVPMgr::UpdatePvpRoundData([&] { ++ran; });
    ASSERT_TRUE(PeakPVPMgr::roundContinuation);
    PeakPVPMgr::roundContinuation();
    PeakPVPMgr::roundContinuation();  // once only
    EXPECT_EQ(ran, 1);
    // This set-up replaces the one already used up. Its continuation is never run, which leaves
    // the watch to end the match.
    PeakPVPMgr::UpdatePvpRoundData([&] { ++ran; });
    // Never run: after 0.2 s of real time the match ends and is reported; Excute polls again.
    ASSERT_TRUE(
        RunUntil([&] { return matchesStarted == 1 || server.State()["peak"]["fetches"].get<int>() >= 1; }));
    Settle();
    const json state = server.State();
    ASSERT_EQ(state["peak"]["exceptions"].size(), 1u);
    // The report names the setting, so whoever reads it can find the limit that was exceeded.
    EXPECT_NE(state["peak"]["exceptions"][0][2][1].get<std::string>().find("peakpvp.setupTimeoutSeconds"),
              std::string::npos);
    EXPECT_EQ(state["peak"]["fetches"], 1);
    // The count stays at 1: running out of time drops the continuation and does not run it.
    EXPECT_EQ(ran, 1);
}

// A watch setting that is no positive number of seconds falls back to 60 s: the set-up is not
// ended at once (nor watched for ever).
TEST_F(PeakPVPMgrTest, ASetUpWatchOfNoTimeFallsBackToAMinute) {
    // The values cover a negative, a zero, text that reads as a number but is not finite, and text
    // that is no number at all.
    for (const char* setting : {"-5", "0", "nan", "inf", "soon"}) {
        engine::Settings::Set("peakpvp.setupTimeoutSeconds", setting);
        ASSERT_TRUE(PeakPVPMgr::OnGameTopPVP(DemoSnapshot()));
        PeakPVPMgr::UpdatePvpRoundData([] {});
        // Five frames give a watch of zero or negative length the chance to fire, which would
        // clear the continuation checked next.
        player.RunFrames(5);
        EXPECT_TRUE(PeakPVPMgr::roundContinuation) << setting << ": still waiting for the scripts";
        // Using up the continuation ends this set-up before the next setting is tried, so no watch
        // is left to send a report.
        PeakPVPMgr::RunRoundContinuation();
    }
    Settle();
    EXPECT_TRUE(server.State()["peak"]["exceptions"].empty());
}

TEST_F(PeakPVPMgrTest, WithTheStartUpTheSettlementTextIsTheBattleLogsBoards) {
    // The start-up supplies the source of the settlement text, so it has to run before the round
    // ends and the upload is built.
    SimulationStartup::Startup();
    ASSERT_TRUE(PeakPVPMgr::OnGameTopPVP(DemoSnapshot()));
    const std::vector<PeakPVPFighter> side1 = {PeakSeat(8, 40)};
    const std::vector<std::uint8_t> rep = {1};
    PeakPVPMgr::EndRoundWith(true, "b1", rep, 100, 1, &side1, nullptr);
    Settle();
    // This comes before the checks, so a failing one cannot leave the start-up in force for other
    // tests.
    SimulationStartup::Reset();
    const json uploads = server.State()["peak"]["uploads"];
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0][3][2], "json");
    EXPECT_TRUE(json::parse(uploads[0][3][1].get<std::string>()).is_array()) << uploads[0][3][1];
}

TEST_F(PeakPVPMgrTest, TheAccessorsBeforeAnyMatch) {
    EXPECT_FLOAT_EQ(PeakPVPMgr::GetHpPercent(1, 2), 1.0f);
    EXPECT_EQ(PeakPVPMgr::GetWinnerCount(1), 0);
    // Null, and not an empty list, stands for having no match.
    EXPECT_EQ(PeakPVPMgr::GetWinnerBuff(1), nullptr);
    EXPECT_EQ(PeakPVPMgr::GetGameID(), "");
    EXPECT_EQ(PeakPVPMgr::GetRound(), 0);
    // With no match there is nothing to go on with, so the call answers true even with an empty
    // recording and null sides.
    EXPECT_TRUE(PeakPVPMgr::EndRoundWith(true, "x", {}, 10, 1, nullptr, nullptr));
}

TEST_F(PeakPVPMgrTest, SkinsOfSideOneByHero) {
    // Skins are grouped under the heroes of the second list, in that list's order. Hero 9 is not
    // among them, so its skin is left out, and hero 1 gathers three entries that are not adjacent
    // here.
    std::vector<CampSkins> skins = {
        {1, "70001", 2}, {2, "80001", 1}, {1, "70002", 3}, {9, "1", 1}, {1, "x", 1}};
    std::vector<CampUserHero> heros(2);
    heros[0].heroId = 1;
    heros[0].heroSkin = "70002";
    heros[1].heroId = 2;
    // This matches none of hero 2's skins, so the hero is still listed but wears nothing.
    heros[1].heroSkin = "0";
    const std::vector<HeroSkinCollection> list = PeakPVPMgr::ParseSkins(skins, heros);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].heroId, 1);
    ASSERT_EQ(list[0].skinList.size(), 3u);
    EXPECT_EQ(list[0].skinList[0].skinId, 70001);
    EXPECT_FALSE(list[0].skinList[0].isWear);
    // Only the skin whose id equals the hero's heroSkin, 70002, counts as worn.
    EXPECT_TRUE(list[0].skinList[1].isWear);
    EXPECT_EQ(list[0].skinList[1].skinLev, 3);
    EXPECT_EQ(list[0].skinList[2].skinId, 0);  // "x" is no decimal id
    EXPECT_EQ(list[1].heroId, 2);
    EXPECT_FALSE(list[1].skinList[0].isWear);
}

}  // namespace

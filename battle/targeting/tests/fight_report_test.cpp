// The battle-log report: statuses, the document's keys and sections, the copy the builder works
// on while the battle goes on, the order reports reach the sink, and the key order checked by the
// python script tools/check_report_keys.py against documents written here.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "battle/targeting/fight_report.h"
#include "battle/targeting/tests/fight_log_fixture.h"
#include "platform/testing/drain_until.h"
#include "platform/testing/test_paths.h"
#include "script/lua/lua_ref.h"
#include "script/zlua_mgr.h"

namespace {

using fightlog_test::FightLogFixture;
using nlohmann::ordered_json;
using TbqStatistic::FightLog;
using TbqStatistic::FightLogStatus;
using TbqStatistic::ReportHandOver;

// Adds one helper to the log fixture: send a single report and get its document back. The tests
// drive the log through Log(), let a report be built in the background, and judge it by the
// documents that Reports() returns.
class FightReportTest : public FightLogFixture {
protected:
    // The list is cleared first, so the document returned belongs to this call and not to an
    // earlier report in the same test. A wrong count is an EXPECT because a fatal ASSERT cannot be
    // used in a function that returns a value; with no document at all the caller gets a null json
    // instead of front() of an empty vector.
    ordered_json One(std::int32_t round, std::int32_t isEnd, std::int32_t roundwin) {
        reports.clear();
        Log().Report(round, isEnd, roundwin, 0);
        auto docs = Reports();
        EXPECT_EQ(docs.size(), 1u);
        return docs.empty() ? ordered_json() : docs.front();
    }
};

TEST_F(FightReportTest, StatusesByRoundEndAndResult) {
    struct Case {
        std::int32_t round, startOrEnd, roundwin, maxRound;
        FightLogStatus status;
        std::int32_t gameround2;
    };
    // A won round end is SUCCESS at round 3 of 3 but still FIGHTING at round 3 of 5, so the result
    // alone does not finish a battle. Round -1 gives FAILED and a roundwin of 4 gives PING, though
    // neither row has the end flag set.
    for (const Case c :
         {Case{1, 0, 2, 3, FightLogStatus::START, 1}, Case{2, 0, 2, 3, FightLogStatus::FIGHTING, 2},
          Case{3, 1, 1, 3, FightLogStatus::SUCCESS, 3}, Case{3, 1, 0, 3, FightLogStatus::FAILED, 3},
          Case{3, 1, 1, 5, FightLogStatus::FIGHTING, 3}, Case{-1, 0, 2, 3, FightLogStatus::FAILED, 9},
          Case{2, 0, 4, 3, FightLogStatus::PING, 9}}) {
        Log().m_maxRound = c.maxRound;
        // 9 is not the round of any row, so it works as a marker: rows that expect 1, 2 or 3 show
        // that CurrentStatus stored the round as a side effect, and the rows for round -1 and PING
        // show that it left the field alone.
        Log().gameround2 = 9;
        EXPECT_EQ(Log().CurrentStatus(c.round, c.startOrEnd, c.roundwin), c.status) << c.round;
        EXPECT_EQ(Log().gameround2, c.gameround2) << c.round;
    }
}

TEST_F(FightReportTest, TheSettlementGoesWithFinalStatusesOnly) {
    StartPve(3);
    const ordered_json start = One(1, 0, 2);
    EXPECT_EQ(start["status"], 2);
    EXPECT_FALSE(start.contains("settlement"));
    const ordered_json win = One(3, 1, 1);
    EXPECT_EQ(win["status"], 1);
    ASSERT_TRUE(win.contains("settlement"));
    EXPECT_EQ(win["settlement"].size(), 4u);  // PVE: hero and soldier boards of each side
    StartPve(5);
    // The same arguments as the win above, but now with five rounds to play: the status is 3
    // (FIGHTING) instead of 1 (SUCCESS), and the settlement stays out although the round was won.
    const ordered_json mid = One(3, 1, 1);
    EXPECT_EQ(mid["status"], 3);
    EXPECT_FALSE(mid.contains("settlement"));
}

TEST_F(FightReportTest, PveLeavesOutTheEnemySnapshotsAndSendsTheNextStageFlag) {
    StartPve();
    // Both candidates for diy01 are set, the next-stage flag and rank 12. Reading 1 in PVE
    // therefore proves that the flag was chosen over the rank, not that the rank was missing.
    Log().SetGuanQiaNextClick(true);
    Log().OnUserRankLog(12);
    ordered_json doc = One(1, 0, 2);
    EXPECT_FALSE(doc.contains("startwith2"));
    EXPECT_FALSE(doc.contains("endwith2"));
    EXPECT_EQ(doc["diy01"], 1);
    // Battle type 2 with the same rank: diy01 now carries 12, and the enemy snapshot appears under
    // startwith2.
    Log().Init(2, 5, 3, "Map1", "0", 0, 0, false);
    Log().StartRound(Own(), Enemies());
    Log().OnUserRankLog(12);
    doc = One(1, 0, 2);
    EXPECT_TRUE(doc.contains("startwith2"));
    EXPECT_EQ(doc["diy01"], 12);
}

TEST_F(FightReportTest, ARecordBattleReportsAsSuperPvp) {
    Log().Init(21, 8, 3, "Map1", "0", 0, 4, false);
    Log().StartRound(Own(), Enemies());
    const ordered_json doc = One(1, 0, 2);
    EXPECT_EQ(doc["gametype"], 19);
    EXPECT_EQ(doc["gameround"], 1);
    // The document shows 4, the seventh argument given to Init, and not the 1 that CurrentStatus
    // stores for round 1. The round of the report itself is found in gameround.
    EXPECT_EQ(doc["gameround2"], 4);
    // Compared with the document's own gameid, so the test does not depend on what that id is.
    EXPECT_EQ(doc["superpvpbatch"], doc["gameid"]);
}

// The bag text is taken over in InitTeamData2, so each change of the preference needs that call
// again before the next report. The value stays a string in the document: the list with id 3 comes
// out as the same text, not as a nested array.
TEST_F(FightReportTest, BarracksTextIsPassedOnUnlessItIsEmptyBraces) {
    Put(true, 1001, 1);
    StartPve();
    Log().InitTeamData2(Own());
    EXPECT_EQ(One(1, 0, 2)["barracks"], "[]");
    engine::PlayerPrefs::SetString("SoldierBagData77", "{}");
    Log().InitTeamData2(Own());
    EXPECT_FALSE(One(1, 0, 2).contains("barracks"));
    engine::PlayerPrefs::SetString("SoldierBagData77", "[{\"id\":3}]");
    Log().InitTeamData2(Own());
    EXPECT_EQ(One(1, 0, 2)["barracks"], "[{\"id\":3}]");
}

TEST_F(FightReportTest, SectionTexts) {
    auto* a = Put(true, 1001, 4, 0);
    Put(true, 1001, 4, 1);
    Put(true, 1001, 4, 2);
    auto* killer = Put(true, 1002, 3, 0);
    auto* e1 = Put(false, 9001, 7, 0);
    auto* e2 = Put(false, 9002, 8, 1);
    // Three units share model 1001 and slot 4, so they become one entry with seats 0, 1 and 2. Its
    // hp is their average: (90 + 100 + 100) / 3, written with seven digits as 96.66666. The HP has
    // to be lowered before StartPve to show up in startwith.
    a->SetHp(90.0f);
    logFlow->buyBuffs = {"3", "5"};
    StartPve();
    for (int i = 0; i < 3; ++i)
        Log().OnDamaged(e1, killer, 2.5f, 0.0f, 0.0f);
    Log().OnDamaged(e2, killer, 1.0f, 0.5f, 0.0f);
    // Both enemies are at 0 HP before the killer's hits are logged, and the kill entry for seat
    // 3-0 then lists the two of them. The killer itself keeps its HP, so the enemies' earlier hits
    // on it count as damage but not as kills.
    e1->SetHp(0.0f);
    e2->SetHp(0.0f);
    Log().OnDamaged(killer, e1, 10.0f, 0.0f, 0.0f);
    Log().OnDamaged(killer, e2, 0.6f, 0.0f, 0.0f);
    const ordered_json doc = One(1, 0, 2);
    const ordered_json& team = doc["startwith"];
    ASSERT_EQ(team.size(), 2u);
    EXPECT_EQ(team[0]["seat"], "4-0|1|2");
    EXPECT_EQ(team[0]["hp"], "96.66666");
    EXPECT_EQ(doc["killarray"][0]["myseat"], "3-0");
    // This list ends with a bar, as do the seats in survivaltime2 and the text in diy03, while the
    // lists in damagedarray do not. The reader gets these texts as they are, so the difference has
    // to stay.
    EXPECT_EQ(doc["killarray"][0]["seat"], "7-0|8-1|");
    const ordered_json& taken = doc["damagedarray"][0];
    EXPECT_EQ(taken["seat"], "3-0");
    // The texts of one entry run in parallel, one part per attacker: 7-0 hit 3 times for 3 x 2.5 =
    // 7.5 with overflow 0, and 8-1 hit once for 1 with overflow 0.5.
    EXPECT_EQ(taken["myseat"], "7-0|8-1");
    EXPECT_EQ(taken["hitno"], "3|1");
    EXPECT_EQ(taken["damage"], "7.5|1");
    EXPECT_EQ(taken["overflow"], "0|0.5");
    EXPECT_EQ(doc["damagearray"][0]["damage"], "10|0.6");
    EXPECT_EQ(doc["survivaltime2"][0]["seat"], "7-0|");
    // The two hits of the killer are added up here, 10 + 0.6, and sent as a number, whereas
    // damagearray keeps them apart as text.
    EXPECT_EQ(doc["soldierskill"][0]["damage"].dump(), "10.6");
    EXPECT_EQ(doc["mijiid"], ordered_json::array());
    EXPECT_EQ(doc["seed"], "0|0");
    EXPECT_EQ(doc["diy03"], "3|5|");
    EXPECT_EQ(doc["speed"].dump(), "1.0");
    // The document is const, so this lookup cannot add the key: spchallenge has to be present with
    // the value null.
    EXPECT_TRUE(doc["spchallenge"].is_null());
}

// If the builder read the live tables instead of its copy, the 2000 further hits would turn damage
// 5 into 2005 and hitno 1 into 2001, mijiid would hold a 9, or the cleared log would leave the
// sections empty.
TEST_F(FightReportTest, RecordingWhileAReportBuildsChangesNothingInIt) {
    auto* own = Put(true, 1001, 3);
    auto* enemy = Put(false, 9001, 7);
    StartPve();
    Log().OnDamaged(own, enemy, 5.0f, 0.0f, 0.0f);
    Log().Report(1, 0, 2, 0);
    // The battle goes on while the worker builds: hits, a new round's tables, a cleared log.
    for (int i = 0; i < 2000; ++i)
        Log().OnDamaged(own, enemy, 1.0f, 0.0f, 0.0f);
    Log().MijiEffectLog({9}, {9});
    Log().Clear();
    const auto docs = Reports();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0]["damagearray"][0]["damage"], "5");
    EXPECT_EQ(docs[0]["damagearray"][0]["hitno"], "1");
    EXPECT_EQ(docs[0]["mijiid"], ordered_json::array());
    EXPECT_TRUE(docs[0]["soldier"].is_array());
}

TEST_F(FightReportTest, ReportsReachTheSinkInCallOrder) {
    // A large report followed by small ones: whichever worker ends first, the sink sees call order.
    for (int i = 0; i < 60; ++i)
        Put(true, 1000 + i, i, 0);
    StartPve(3);
    Log().Report(1, 0, 2, 0);
    Log().Report(2, 0, 2, 0);
    Log().Report(3, 1, 1, 0);
    const auto docs = Reports();
    ASSERT_EQ(docs.size(), 3u);
    // The three calls were chosen to give three different statuses, START (2), FIGHTING (3) and
    // SUCCESS (1), so the status tells which report sits at which place.
    EXPECT_EQ(docs[0]["status"], 2);
    EXPECT_EQ(docs[1]["status"], 3);
    EXPECT_EQ(docs[2]["status"], 1);
}

TEST(ReportHandOverTest, ALaterReportWaitsForEveryEarlierOne) {
    ReportHandOver handOver;
    std::vector<std::string> got;
    auto deliver = [&](const std::string& t) { got.push_back(t); };
    // The order of the Next calls fixes the order of delivery, whatever the order of the Done
    // calls. Each number taken must be answered by a Done, even for a failed report, or the later
    // ones stay held back.
    const auto a = handOver.Next();
    const auto b = handOver.Next();
    const auto c = handOver.Next();
    handOver.Done(c, "c", deliver);
    handOver.Done(b, "b", deliver);
    EXPECT_TRUE(got.empty());
    // Pending still counts b and c although their text is ready, because a is open in front of
    // them.
    EXPECT_EQ(handOver.Pending(), 3u);
    // A report given up (its gathering or its builder failed) lets the later ones through.
    handOver.Done(a, std::nullopt, deliver);
    EXPECT_EQ(got, (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(handOver.Pending(), 0u);
}

TEST_F(FightReportTest, AFailedGatheringSendsNothing) {
    StartPve();
    // The settlement throws: the report is dropped and logged, the next one still arrives.
    auto* slot = Rw::Patch::Registry::Instance().Find("TbqStatistic.FightLog", "SettlementToJson");
    ASSERT_NE(slot, nullptr);
    slot->Set<ordered_json(FightLog*, const ordered_json*)>(
        [](FightLog*, const ordered_json*) -> ordered_json { throw std::runtime_error("no statistics"); });
    // The hook is cleared as soon as Report returns, so the test depends on the settlement being
    // gathered inside the call and not later on a worker. It is gathered for this START report
    // too, although the document would not show it.
    Log().Report(1, 0, 2, 0);
    slot->Clear();
    Log().Report(2, 0, 2, 0);
    const auto docs = Reports();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0]["status"], 3);
    // A dropped report must not reach the sink as an empty text either.
    for (const std::string& r : reports)
        EXPECT_FALSE(r.empty());
}

TEST_F(FightReportTest, AReportNobodyReadsIsNotBuiltAndAHookOnTheSendingStillGetsOne) {
    StartPve(3);
    FightLog::SetReportSink(nullptr);
    Log().Report(1, 0, 2, 0);
    EXPECT_EQ(Log().PendingReports(), 0u) << "no sink and no hook: no document is on its way";

    // A hook that stands in for the sending reads the report: it is built and reaches the hook.
    auto* slot = Rw::Patch::Registry::Instance().Find("TbqStatistic.FightLog", "DoHttpReport");
    ASSERT_NE(slot, nullptr);
    std::vector<std::string> hooked;
    slot->Set<void(FightLog*, const std::string&)>(
        [&](FightLog*, const std::string& text) { hooked.push_back(text); });
    Log().Report(2, 0, 2, 0);
    // The hook must stay in place until the document has been delivered, and it writes into a
    // local vector, so the test waits for the pending count to reach 0 before it clears the slot.
    EXPECT_TRUE(engine::test::DrainUntil([] { return FightLog::Instance().PendingReports() == 0; }));
    slot->Clear();
    ASSERT_EQ(hooked.size(), 1u);
    EXPECT_EQ(ordered_json::parse(hooked[0])["status"], 3);

    // A sink again: the next report reaches it, after the ones given up.
    FightLog::SetReportSink([this](const std::string& text) { reports.push_back(text); });
    Log().Report(3, 1, 1, 0);
    const auto docs = Reports();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0]["status"], 1);
}

TEST_F(FightReportTest, TheTeamPowerFunctionIsLookedUpOnceAndKept) {
    // A nil result must not be remembered, otherwise the function defined on the next line would
    // go unnoticed.
    EXPECT_TRUE(Log().lua_GetMyTeamPower().IsNil()) << "the scripts have none yet";
    Lua("CombatPowerMgr = { GetMyTeamPower = function(kind) return 4200 + kind end }");
    const lua::LuaRef found = Log().lua_GetMyTeamPower();
    ASSERT_TRUE(found.IsFunction()) << "a missing function is not kept";
    EXPECT_EQ(found.Call<std::int32_t>(1), 4201);
    Lua("CombatPowerMgr.GetMyTeamPower = function() return 7 end");
    EXPECT_EQ(Log().lua_GetMyTeamPower().Pointer(), found.Pointer()) << "the first one is kept";
    // Still the first function: 4200 + 0. The replacement would have returned 7, which is what
    // getMyTeamPower gives below.
    EXPECT_EQ(Log().lua_GetMyTeamPower().Call<std::int32_t>(0), 4200);
    EXPECT_EQ(Log().getMyTeamPower(), 7) << "the report itself asks the scripts each time";

    // A new environment: the kept function went with the old one.
    ZluaMgr::Instance().Init();
    EXPECT_TRUE(Log().lua_GetMyTeamPower().IsNil());
    Lua("CombatPowerMgr = { GetMyTeamPower = function() return 9 end }");
    EXPECT_EQ(Log().lua_GetMyTeamPower().Call<std::int32_t>(0), 9);
}

TEST_F(FightReportTest, EveryKeyOrderMatchesTheReadersTable) {
    Put(true, 1001, 3);
    Put(false, 9001, 7);
    Lua("PVPMgr = { pvpMatchData = { userPowerValue = 5, guardPowerValue = 6 }, norPvpRank = 2 }");
    const std::string path = (dir.Path() / "reports.jsonl").string();
    std::ofstream out(path);
    for (const std::int32_t type : {1, 2, 11}) {
        Log().Init(type, 5, 1, "Map1", "0", 0, 1, false);
        Log().InitTeamData2(Own());
        Log().InitEnemyData(Enemies());
        Log().StartRound(Own(), Enemies());
        Log().AttackTownDifficulty("3");
        // The settlement takes the battle type from the flow and not from Init, so both have to be
        // set to the same type.
        logFlow->type = type;
        // One document per line, since dump() without an indent writes no line breaks: a round
        // start and a won round end for three battle types make six lines. The ordered json keeps
        // keys in the order they were inserted, which is what the script compares.
        out << One(1, 0, 2).dump() << "\n" << One(1, 1, 1).dump() << "\n";
    }
    // Closing flushes the buffered text; without it the script could read a file that is cut
    // short.
    out.close();
    const std::string script = std::string(engine::test::SourceDir()) + "/tools/check_report_keys.py";
    // The test also fails where python3 or the script cannot be run, because the command then
    // returns something other than 0.
    EXPECT_EQ(std::system(("python3 " + script + " " + path).c_str()), 0);
}

}  // namespace

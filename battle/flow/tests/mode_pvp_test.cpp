// The PVP family over scene files and a real Lua VM: the round's notices and callback, the scene
// by type, the two anchors, the opponent counter's done callback (also for an empty team or
// entries without detail records), a missing "PVPMgr", the replay's scene reload, and the peak
// PVP handing its round to the peak-PVP service.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/flow_helpers.h"
#include "battle/flow/tests/mode_fixture.h"
#include "battle/targeting/fight_task_log.h"
#include "battle/units/i_boot_links.h"
#include "battle/units/i_simulation_links.h"
#include "battle/units/i_targeting_links.h"
#include "battle/units/i_ui_framework_links.h"
#include "config/generated/records/hero.h"

namespace {

using flow_test::kModeObjects;
using flow_test::ModeFixture;
using GT = GameCtrl::GameType;

// Each test enters a mode through `ctrl` or calls `enemies` directly, then reads the notices, the
// log or the link calls that were recorded. A load takes frames, so a test that enters a scene
// pumps them with RunUntil or Loaded before it checks the result.
class ModePvpTest : public ModeFixture {
protected:
    ModePvpTest() {
        // The scene files have to exist before a round is entered. PVP loads "Map10", SuperPVP
        // "Map10_High", and the replay and the peak PVP "Map11".
        WriteScene("Map10", kModeObjects);
        WriteScene("Map10_High", kModeObjects);
        WriteScene("Map11", kModeObjects);
    }
    // Enters the round; the callback fires "Callback" so its place among the notices shows.
    std::shared_ptr<int> Enter(GT type, int round) {
        // The counter is shared and captured by value because the callback runs in a later frame,
        // after Enter has returned.
        auto calls = std::make_shared<int>(0);
        ctrl->EnterPVP(
            [calls] {
                ++*calls;
                flow_detail::Fire("Callback");
            },
            type, round);
        return calls;
    }
};

TEST_F(ModePvpTest, RoundOneNotifiesAroundTheCallbackAndPlacesBothSides) {
    Lua("PVPMgr = { pvpMatchData = { guardBattle = {} } }");
    auto calls = Enter(GT::PVP, 1);
    ASSERT_TRUE(RunUntil([calls] { return *calls > 0; }));
    EXPECT_EQ(*calls, 1) << "an empty opponent counts as there: the callback runs once";
    EXPECT_EQ(Fired(), "UpdateHeroSkillIcon|Callback|PVPSceneLoaded");
    EXPECT_EQ(ctrl->sceneName(), "Map10");
    // An ASSERT, since the next line dereferences the anchor.
    ASSERT_TRUE(ctrl->enemySpawn);
    // The two sides stand 40 apart on z, the enemy at 65.5 and the team at 25.5. The controller's
    // own transform is moved to the team's anchor as well.
    EXPECT_FLOAT_EQ(ctrl->enemySpawn->Position().z, 65.5f);
    EXPECT_FLOAT_EQ(ctrl->teamInitPos.z, 25.5f);
    EXPECT_FLOAT_EQ(ctrl->GetTransform()->Position().z, 25.5f);
    EXPECT_EQ(ctrl->reportGuanId, 0);
    EXPECT_TRUE(Has(BattleLinks::Boot().Calls(), "ResLoading.Close"));
}

TEST_F(ModePvpTest, LaterRoundsAndOtherTypesNotifyOnceOnTheHighArena) {
    Lua("PVPMgr = { pvpMatchData = { guardBattle = { ['3'] = {} } } }");
    auto calls = Enter(GT::SuperPVP, 2);
    ASSERT_TRUE(RunUntil([calls] { return *calls > 0; }));
    // "PVPSceneLoaded" is absent here, while round 1 of plain PVP sends it after the callback.
    EXPECT_EQ(Fired(), "UpdateHeroSkillIcon|Callback");
    EXPECT_EQ(ctrl->sceneName(), "Map10_High");
}

TEST_F(ModePvpTest, EntriesWithoutDetailRecordsOrUnitsCountAsDone) {
    // A hero without "userHero" records, a soldier slot of level 0 (no squad) and an unknown id.
    Lua(R"(PVPMgr = { pvpMatchData = { guardUserId = 42, guardBattle = {
        { id = 1001, lv = 3, seat = 1 }, { id = 121, lv = 0, seat = 2 }, { id = 5, lv = 1, seat = 3 } } } })");
    // The config records are edited in place, so both values must be set before the spawn reads
    // them.
    const_cast<::hero*>(Row(1001))->numMax = 1;
    const_cast<::hero*>(Row(121))->numMax = 9;
    ctrl->SetGameType(GT::PVP, 1);
    int done = 0;
    // Called without entering a scene and checked with no frame run in between: with no unit left
    // to wait for, the done callback fires inside the call itself. Entry 1001 adds 1 to the
    // expected number and reports at once, so 1 of 1 is over.
    enemies->SpawnPVPEnemies(nullptr, 1, [&done] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(enemies->pvpEnemyNum, 1) << "the hero; the squad of 0 and the unknown id count nothing";
    EXPECT_EQ(enemies->pvpEnemyOverNum, 1);
    EXPECT_EQ(enemies->m_opponentUserId, 42);
}

TEST_F(ModePvpTest, AMissingScriptTableIsReportedAndClosesTheLoadingView) {
    auto calls = Enter(GT::PVP, 1);
    ASSERT_TRUE(RunUntil([this] { return log.Count("\"PVPMgr\"") > 0; }));
    // Ten more frames give a repeated report or a late callback the chance to show before the
    // counts are checked.
    Frames(10);
    EXPECT_EQ(*calls, 0);
    EXPECT_EQ(log.Count("\"PVPMgr\""), 1u);
    EXPECT_EQ(log.Count("Map10"), 1u) << "the message names the scene too";
    EXPECT_TRUE(Has(BattleLinks::Boot().Calls(), "ResLoading.Close"));
}

TEST_F(ModePvpTest, ASceneWithoutEnemySpawnIsReported) {
    // Replaces the constructor's "Map10" with one that has no "EnemySpawn", so it must be written
    // before the round is entered.
    WriteScene("Map10", R"([{"name": "Ground"}])");
    // The table exists but is empty, which keeps this apart from the missing-table case.
    Lua("PVPMgr = {}");
    auto calls = Enter(GT::PVP, 1);
    ASSERT_TRUE(RunUntil([this] { return log.Count("\"EnemySpawn\"") > 0; }));
    Frames(10);
    EXPECT_EQ(*calls, 0);
    EXPECT_EQ(log.Count("\"EnemySpawn\""), 1u);
    EXPECT_TRUE(Has(BattleLinks::Boot().Calls(), "ResLoading.Close"));
}

TEST_F(ModePvpTest, TheReplayReloadsTheCurrentScene) {
    for (int i = 0; i < 2; ++i) {
        auto done = std::make_shared<bool>(false);
        // A fresh flag for each entry, so that the first load cannot satisfy the second wait.
        ctrl->EnterReplay("Map11", [done] { *done = true; });
        ASSERT_TRUE(Loaded(done)) << "entry " << i;
    }
    std::size_t loads = 0;
    for (const std::string& e : recorder.seen)
        if (e == "loaded " + flow_test::SceneAsset("Map11")) ++loads;
    // One load per entry: the second is not skipped although "Map11" is already the current scene.
    EXPECT_EQ(loads, 2u);
    EXPECT_EQ(ctrl->gameType(), GT::Replay);
    EXPECT_FLOAT_EQ(ctrl->enemySpawn->Position().z, 65.5f);
}

TEST_F(ModePvpTest, AHeroCountBeyondThePlacedEntriesStillSpawnsTheOpponent) {
    // The scripts count three heroes; the round's table holds one empty entry, which reports at once.
    Lua(R"(PVPMgr = { fightTeamData = { [1] = { { id = 0, seat = 1 } } }, heroNumList = { [1] = 3 },
        pvpMatchData = { guardBattle = {} } })");
    // Waiting for three reports when only one entry can report would never reach the callback. The
    // round goes on with what is placed, and the mismatch is logged once.
    auto calls = Enter(GT::PVP, 1);
    ASSERT_TRUE(RunUntil([calls] { return *calls > 0; }));
    EXPECT_EQ(*calls, 1);
    EXPECT_EQ(Fired(), "UpdateHeroSkillIcon|Callback|PVPSceneLoaded");
    EXPECT_EQ(log.Count("the scripts count 3 heroes, 1 are placed"), 1u);
}

TEST_F(ModePvpTest, AnotherPlayersDataReachesTheLogOnlyWithTheDebugLog) {
    std::vector<std::string> lines;
    // The listener writes into the local `lines`, so it must be removed before the test returns.
    // The checks in between are EXPECTs, which do not return early.
    const auto id = engine::LogSink::AddListener(
        engine::Unowned([&lines](const engine::LogMessage& m) { lines.emplace_back(m.text); }));
    Lua("Player = { robCityEnemyData = { ownerId = 5, battle = {} } }");
    // Counts over all the lines so far, so the second spawn is expected to raise the total from 0
    // to 1.
    const auto logged = [&lines] {
        return std::count_if(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.find("enemyData") != std::string::npos; });
    };
    GameCtrl::LogDebug = false;
    enemies->SpawnRobCityEnemies(nullptr);
    EXPECT_EQ(logged(), 0);
    // The opponent's id is taken whether or not the data is logged.
    EXPECT_EQ(enemies->m_opponentUserId, 5);
    GameCtrl::LogDebug = true;
    enemies->SpawnRobCityEnemies(nullptr);
    // The flag is static and would otherwise stay on for later tests.
    GameCtrl::LogDebug = false;
    EXPECT_EQ(logged(), 1);
    engine::LogSink::RemoveListener(id);
}

TEST_F(ModePvpTest, SquadsStandByTheFormationTable) {
    // A size without a formation, here 0 or 10, gives an empty list.
    EXPECT_TRUE(EnemyManager::SquadOffsets(0).empty());
    EXPECT_TRUE(EnemyManager::SquadOffsets(10).empty());
    const auto& six = EnemyManager::SquadOffsets(6);
    ASSERT_EQ(six.size(), 6u);
    // The first and last places mirror each other through the centre: (-1.34, 0.7) against (1.34,
    // -0.7).
    EXPECT_FLOAT_EQ(six[0].x, -1.34f);
    EXPECT_FLOAT_EQ(six[0].z, 0.7f);
    EXPECT_FLOAT_EQ(six[5].x, 1.34f);
    EXPECT_FLOAT_EQ(six[5].z, -0.7f);
    for (const auto& p : six)
        EXPECT_FLOAT_EQ(p.y, 1.0f);
    const auto& one = EnemyManager::SquadOffsets(1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_FLOAT_EQ(one[0].x, 0.0f);
}

TEST_F(ModePvpTest, GodSlotsUseTheEnemyGodPositions) {
    // Each position has its own x and z, so a wrong index would show. Slot 48 takes the second
    // entry, (2, 0, 51).
    ctrl->enmeygodPos = {{1, 0, 50}, {2, 0, 51}, {3, 0, 52}};
    const engine::Vector3 p = enemies->OpponentSlotPosition(48);
    EXPECT_FLOAT_EQ(p.x, 2.0f);
    EXPECT_FLOAT_EQ(p.z, 51.0f) << "no forward offset";
}

}  // namespace

namespace {

// The peak-PVP service as the entry sees it: its round count and game id, and the round set-up
// that keeps the caller's callback.
struct PeakService : ISimulationLinks {
    std::int32_t round = 1;
    std::function<void()> handed;
    int setUps = 0;
    std::int32_t PeakPVPGetRound() override { return round; }
    void PeakPVPUpdatePvpRoundData(std::function<void()> callback) override {
        // The test waits on this count to know that the entry has reached the service.
        ++setUps;
        handed = std::move(callback);
    }
    std::string PeakPVPGameId() override { return "peak-77"; }
};

// The battle report's game id and start, as the entry gives them.
struct PeakReport : ITargetingLinks {
    std::string gameId, log;
    void FightLogSetGameId(const std::string& id) override { gameId = id; }
    void FightLogInit(std::int32_t, std::int32_t guanId, std::int32_t combatNum, const std::string& sceneName,
                      const std::string&, std::int32_t, std::int32_t round, bool keepId) override {
        // Puts the arguments into one comparable line, such as "1 0 Map11 3 keep after id". The
        // ending "after id" appears only if the game id was set before this call, which lets the
        // test check the order of the two.
        log = std::to_string(guanId) + " " + std::to_string(combatNum) + " " + sceneName + " " +
              std::to_string(round) + (keepId ? " keep" : "") + (gameId.empty() ? "" : " after id");
    }
};

// The peak PVP on "Map11": "FightWindow" opened, both sides placed, the game id of the service
// kept by the report, the task log started by the round count's rule, and the callback handed to
// the service's round set-up, which does not run it.
TEST_F(ModePvpTest, ThePeakPvpHandsItsRoundToTheService) {
    auto service = std::make_shared<PeakService>();
    auto report = std::make_shared<PeakReport>();
    BattleLinks::SetSimulation(service);
    BattleLinks::SetTargeting(report);
    struct Case {
        GT type;
        std::int32_t round;
        bool taskLog;
    };
    // Record and SuperPVP start the task log in round 1 but not in rounds 2 and 4, while PeakPVP
    // starts it even in round 3.
    for (const Case c : {Case{GT::PeakPVP, 3, true}, Case{GT::Record, 1, true}, Case{GT::Record, 2, false},
                         Case{GT::SuperPVP, 1, true}, Case{GT::SuperPVP, 4, false}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " round " + std::to_string(c.round));
        service->round = c.round;
        // The fakes serve all the cases, so what they recorded is cleared; a count left above 0
        // would end the next wait at once.
        service->setUps = 0;
        report->gameId.clear();
        report->log.clear();
        // This value and the wall flag are set to what the entry must overwrite, with 0 and false.
        ctrl->reportGuanId = 5;
        ctrl->SetisHavWall(true);
        // Leaves a fight type that matches no case. If the entry does not start the log, 99 stays
        // and the comparison with the case's type is false.
        FightTaskLog::Instance().StartBattle(99);
        int called = 0;
        ctrl->EnterPeakPVP([&called] { ++called; }, c.type);
        EXPECT_EQ(ctrl->gameType(), c.type);
        // Checked before any frame runs: the type and the wall flag are set within the call, ahead
        // of the scene load.
        EXPECT_FALSE(ctrl->isHavWall());
        ASSERT_TRUE(RunUntil([&service] { return service->setUps > 0; }));
        EXPECT_EQ(service->setUps, 1);
        // SuperPVP also lands on "Map11" here, although EnterPVP takes it to "Map10_High".
        EXPECT_EQ(ctrl->sceneName(), "Map11");
        EXPECT_TRUE(Has(BattleLinks::UIFramework().Calls(), "WindowManager.OpenWindow FightWindow"));
        EXPECT_FLOAT_EQ(ctrl->enemySpawn->Position().z, 65.5f);
        EXPECT_FLOAT_EQ(ctrl->teamInitPos.z, 25.5f);
        EXPECT_EQ(ctrl->reportGuanId, 0);
        EXPECT_EQ(report->gameId, "peak-77");
        EXPECT_EQ(report->log, "1 0 Map11 " + std::to_string(c.round) + " keep after id");
        EXPECT_EQ(FightTaskLog::Instance().GetFightType() == static_cast<int>(c.type), c.taskLog);
        // Thirty frames in which the entry could still run the callback itself; it must not.
        Frames(30);
        EXPECT_EQ(called, 0) << "the service's to run";
        ASSERT_TRUE(service->handed);
        // The test stands in for the service and runs the callback, which shows that the caller's
        // own one was handed over.
        service->handed();
        EXPECT_EQ(called, 1);
    }
    // The links are static, so the fakes are taken out again before other tests use them.
    BattleLinks::SetSimulation(nullptr);
    BattleLinks::SetTargeting(nullptr);
}

}  // namespace

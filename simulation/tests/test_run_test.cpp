// The test run: sessions and teams from the table rows, the team CSV, the repeat loop's sessions
// and its guards, and the stage rules.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "platform/base/application.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/io/player_prefs.h"
#include "platform/testing/run_frames_until.h"
#include "platform/testing/scratch_dir.h"
#include "platform/ui/button.h"
#include "simulation/game_autu_run.h"
#include "simulation/game_run_team_config.h"
#include "simulation/test_run_game.h"
#include "simulation/test_run_team.h"

namespace {

using Rows = std::vector<std::unique_ptr<gamerunroleinfo>>;

// {slotId, soldierId, soldierLv, soldierStarLv, teamType, session, loopcounttime}
std::shared_ptr<Rows> TestRunRows(std::initializer_list<std::array<std::int32_t, 7>> rows) {
    // Builds table rows from seven numbers each. The list is shared because
    // GameRunTeamConfig::Init takes it over as a shared pointer.
    auto out = std::make_shared<Rows>();
    std::int32_t id = 0;
    for (const auto& r : rows) {
        auto row = std::make_unique<gamerunroleinfo>();
        // Ids run from 1 in the order given, so the position in the braces is the table order.
        row->Id = ++id;
        row->slotId = r[0];
        row->soldierId = r[1];
        row->soldierLv = r[2];
        row->soldierStarLv = r[3];
        row->teamType = r[4];
        row->session = r[5];
        row->loopcounttime = r[6];
        out->push_back(std::move(row));
    }
    return out;
}

std::unique_ptr<GameRunTeamConfig> TestRunConfig(std::shared_ptr<Rows> rows) {
    auto config = std::make_unique<GameRunTeamConfig>();
    config->Init(std::move(rows));
    return config;
}

TEST(TestRunSessions, RowsFileBySessionSideAndSlot) {
    // Session 1 gets three own rows and one enemy row, session 2 a single enemy row. Slot 3
    // appears twice, and slot 50 lies beyond the formation's 49.
    const auto config = TestRunConfig(TestRunRows({
        {3, 1001, 5, 2, 1, 1, 3},
        {3, 1002, 6, 3, 1, 1, 7},  // the later row of slot 3 wins; the first row's count holds
        {50, 1003, 1, 1, 1, 1, 9},
        {7, 2001, 4, 0, 2, 1, 0},
        {8, 2002, 4, 0, 5, 2, 5},  // any type but 1 is the enemy side
    }));
    const GameRunTeamConfig::Session* s1 = config->GetSessionInfo(1);
    ASSERT_NE(s1, nullptr);
    EXPECT_EQ(s1->LoopCountTime, 3);
    // All three own rows are kept, the double slot 3 and the out-of-range 50 included. Only the
    // lookup by slot picks one of the doubles, so this size is a number of rows and not of
    // distinct slots.
    EXPECT_EQ(s1->OwnTeam.size(), 3u);
    EXPECT_EQ(config->GetInfo(1, 1, 3)->soldierId, 1002);
    EXPECT_EQ(config->GetInfo(1, 2, 7)->soldierId, 2001);
    // Slot 3 exists in session 1, but only on the own side; the two sides are searched separately.
    EXPECT_EQ(config->GetInfo(1, 2, 3), nullptr);
    EXPECT_EQ(config->GetInfo(2, 2, 8)->soldierId, 2002);
    EXPECT_EQ(config->GetSessionInfo(2)->LoopCountTime, 5);
    EXPECT_EQ(config->GetSessionInfo(3), nullptr);
    // An unknown session gives null from the slot lookup as well, so callers need not test the
    // session first.
    EXPECT_EQ(config->GetInfo(9, 1, 3), nullptr);
}

TEST(TestRunSessions, DefaultSlotStatuses) {
    const std::vector<std::int32_t> open{1, 2, 3};
    struct Case {
        std::int32_t slot, status, soldier, level;
    };
    for (const Case c :
         {Case{2, 2, 1001, 1}, Case{1, 3, 0, 0}, Case{3, 3, 0, 0}, Case{4, 1, 0, 0}, Case{49, 1, 0, 0}}) {
        // The last two arguments are the hero's seat and id. Slot 2 is open and is that seat, so
        // it gets status 2 and hero 1001; 1 and 3 are open without a hero and get 3; 4 and 49 are
        // not in the open list and get 1.
        const FightTeam::SlotData s = TestRunTeam::initSlot(c.slot, open, 2, 1001);
        EXPECT_EQ(s.id, c.slot);
        EXPECT_EQ(s.status, c.status) << c.slot;
        EXPECT_EQ(s.soldierId(), c.soldier);
        EXPECT_EQ(s.soldierLv(), c.level);
        EXPECT_EQ(s.soldierDegree, 1);
        EXPECT_EQ(s.soldierStarLv(), 1);
        EXPECT_EQ(s.soldierQualityLv(), 0);
        EXPECT_EQ(s.slotType, 1);
    }
}

class TestRunTeamFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* go = engine::GameObject::Create("FightTeam");
        go->SetActive(false);
        team = go->AddComponent<FightTeam>();
        // Fills the default team by hand with the same initSlot() rule, so these tests need no
        // config tables. Pushing ids from 1 upward keeps slot id n at index n - 1.
        for (std::int32_t id = 1; id <= team->mPlayerTeamSlotNum; ++id)
            team->defaultTeamData.push_back(TestRunTeam::initSlot(id, {1, 2, 3}, 2, 1001));
        // The data path is a folder inside the scratch directory because the CSV is written next
        // to that folder, not in it. Pointing it at the scratch root would put the file outside
        // the directory.
        engine::Application::SetDataPath((scratch.Path() / "data").string());
        std::filesystem::create_directories(scratch.Path() / "data");
    }
    engine::Player player;
    engine::test::ScratchDir scratch;
    FightTeam* team = nullptr;
};

TEST_F(TestRunTeamFixture, SessionTeamOverDefault) {
    TestRunTeam run(*team);
    // Slot 5 replaces a default slot, and slot 50 has no place among the 49 and must be ignored
    // rather than appended. Session 2 has only an enemy row.
    run.SetGameRunTeamConfig(TestRunConfig(TestRunRows({
        {5, 1005, 7, 3, 1, 1, 2},
        {50, 1050, 7, 3, 1, 1, 2},
        {6, 2006, 2, 0, 2, 2, 1},
    })));
    run.GetTeamData(1);
    ASSERT_EQ(team->teamData.size(), 49u);
    // Index 4 is slot 5. The row supplies hero, level and star level.
    EXPECT_EQ(team->teamData[4].soldierId(), 1005);
    EXPECT_EQ(team->teamData[4].soldierLv(), 7);
    EXPECT_EQ(team->teamData[4].soldierStarLv(), 3);
    EXPECT_EQ(team->teamData[4].status, 1);  // the default slot's status stays
    // Slot 2 has no row in session 1, so the default hero stays there.
    EXPECT_EQ(team->teamData[1].soldierId(), 1001);
    // Session 2 has no own rows: the default team.
    run.GetTeamData(2);
    // Comparing every slot shows that each call starts again from the default team: hero 1005, put
    // into slot 5 for session 1, must not linger.
    for (std::size_t i = 0; i < team->teamData.size(); ++i)
        EXPECT_EQ(team->teamData[i], team->defaultTeamData[i]);
}

TEST_F(TestRunTeamFixture, CsvOfFortyNineSlotsReadsBackInPython) {
    // A copy, because the ids are changed below and the formation's default team should stay as it
    // is.
    std::vector<FightTeam::SlotData> slots = team->defaultTeamData;
    // Slot ids 100 to 148 differ from the file's row ids 1 to 49, so swapped id and slotId columns
    // could not go unnoticed.
    for (std::size_t i = 0; i < slots.size(); ++i)
        slots[i].id = static_cast<std::int32_t>(100 + i);
    TestRunTeam run(*team);
    ASSERT_TRUE(run.WriteAllLines(slots));
    const std::filesystem::path csv = scratch.Path() / "type_gamerunroleinfo.csv";
    ASSERT_TRUE(std::filesystem::exists(csv));
    // Python's own csv module reads the file, so the format is checked independently of the
    // writer. The 52 lines are 3 header lines and 49 slots. Slot 1 is empty and becomes
    // 1,100,0,0,1 (hero 0, level 0, star 1); slot 2 holds the hero and becomes 2,101,1001,1,1.
    const std::string cmd =
        "python3 -c \"import csv,sys\nrows=list(csv.reader(open(sys.argv[1],encoding='utf-8')))\n"
        "assert len(rows)==52,len(rows)\nassert rows[0][1]=='位置（槽位）'\n"
        "assert rows[1]==['id','slotId','soldierId','soldierLv','soldierStarLv']\n"
        "assert [int(r[0]) for r in rows[3:]]==list(range(1,50))\n"
        "assert rows[3]==['1','100','0','0','1'] and rows[4]==['2','101','1001','1','1']\" " +
        csv.string();
    // A failed assert makes Python exit with a non-zero code, which is all that arrives here. The
    // test needs python3 on the path.
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

TEST_F(TestRunTeamFixture, StoredTeamNotInStoredFormWritesNoCsv) {
    engine::PlayerPrefs::SetMemoryOnly(true);
    TestRunTeam run(*team);
    // The text is there but cannot be parsed, which is a different case from a missing key.
    engine::PlayerPrefs::SetString(std::string(FightTeam::kStoredTeamKey), "{not a team");
    EXPECT_FALSE(run.GetData());
    // The refusal has to come before the file is opened, or an empty CSV would be left behind.
    EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "type_gamerunroleinfo.csv"));
    engine::PlayerPrefs::DeleteKey(std::string(FightTeam::kStoredTeamKey));
}

// A stage whose fights last a few frames; it records the sessions the loop sets up.
class TestRunFakeStage : public ITestRunStage {
public:
    explicit TestRunFakeStage(std::unique_ptr<GameRunTeamConfig> c) : config(std::move(c)) {}
    bool HasSoldier() override { return soldier; }
    bool AutoCompoundAni() override { return false; }
    bool IsStartAutoGame() override { return true; }
    // Asking moves the fight on: every call takes one from the counter. After a start with 5, four
    // calls answer true (5 to 4, 3, 2, 1) and the fifth reaches 0 and answers false. The first
    // test stops the counter at 0, so further calls stay false.
    bool IsFighting() override { return fightFrames > 0 && --fightFrames > 0; }
    void StartFightRun() override {
        // Counts first fights only; repeats come in through ResetStartFight(), which refills the
        // counter without touching starts.
        ++starts;
        fightFrames = 5;
    }
    void ResetFightData() override {}
    // The record the loop tests compare: one entry for each repeat, in order, with the session
    // whose team was asked for.
    void ResetTeam(std::int32_t session) override { teams.push_back(session); }
    void ResetStartFight() override { fightFrames = 5; }
    // The pointer leads into config, which the stage owns, so it is valid only while the stage
    // lives.
    const GameRunTeamConfig::Session* GetSessionInfo(std::int32_t session) override {
        return config->GetSessionInfo(session);
    }
    std::unique_ptr<GameRunTeamConfig> config;
    bool soldier = true;
    int fightFrames = 0;
    int starts = 0;
    std::vector<std::int32_t> teams;
};

struct TestRunLoopCase {
    const char* name;
    std::shared_ptr<Rows> rows;
    // Holds the sessions passed to ResetTeam(); the first fight goes through StartFightRun() and
    // is therefore not in the list.
    std::vector<std::int32_t> repeatedTeams;
};

TEST(TestRunLoop, SessionsAndTheirCounts) {
    // Each row gives session and loop count as its last two numbers. In the first case session 2's
    // count of 5 produces five fights of neither team 2 nor team 3, so a count must not be read as
    // the number of fights with that session's own team.
    const TestRunLoopCase cases[] = {
        // 1, 2, 3 counting 2, 5, 1: the first fight team 1, then 2, 2, 3.
        {"three sessions",
         TestRunRows({{1, 1, 1, 1, 1, 1, 2}, {1, 1, 1, 1, 1, 2, 5}, {1, 1, 1, 1, 1, 3, 1}}),
         {2, 2, 3}},
        // Session 1 alone counting 3: three repeats with session 2's (default) team.
        {"one session", TestRunRows({{1, 1, 1, 1, 1, 1, 3}}), {2, 2, 2}},
        // No session 3: session 4 is never fought.
        {"gap", TestRunRows({{1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 2, 1}, {1, 1, 1, 1, 1, 4, 1}}), {2}},
        // A count of 0 is skipped without a fight.
        {"zero", TestRunRows({{1, 1, 1, 1, 1, 1, 0}, {1, 1, 1, 1, 1, 2, 1}, {1, 1, 1, 1, 1, 3, 1}}), {3}},
    };
    for (const TestRunLoopCase& c : cases) {
        engine::Player player;
        auto stage = std::make_shared<TestRunFakeStage>(TestRunConfig(c.rows));
        GameAutuRun* run = engine::GameObject::Create("GameAutuRun")->AddComponent<GameAutuRun>();
        // Set before start(), so the loop drives the fake and no real battle is needed.
        run->stage = stage;
        run->start();
        run->start();  // a second click while the loop runs does nothing
        // Ends when the loop stops by itself; a loop that never finished would fail here under the
        // case's name instead of hanging the test.
        ASSERT_TRUE(engine::test::RunFramesUntil(player, [run] { return !run->Running(); })) << c.name;
        // A single first fight covers both points: the second start() was ignored, and the repeats
        // did not go through StartFightRun().
        EXPECT_EQ(stage->starts, 1) << c.name;
        EXPECT_EQ(stage->teams, c.repeatedTeams) << c.name;
    }
}

TEST(TestRunLoop, EmptyTeamStartsNothing) {
    engine::Player player;
    auto stage = std::make_shared<TestRunFakeStage>(TestRunConfig(TestRunRows({{1, 1, 1, 1, 1, 1, 2}})));
    // The only obstacle: the session has a row and a count of 2, so the loop would run if
    // HasSoldier() answered true.
    stage->soldier = false;
    GameAutuRun* run = engine::GameObject::Create("GameAutuRun")->AddComponent<GameAutuRun>();
    run->stage = stage;
    run->start();
    // Checked without running a frame, so the refusal has to happen inside start() itself.
    EXPECT_FALSE(run->Running());
    EXPECT_EQ(stage->starts, 0);
    // A refused start must leave the index at the first session, ready for the next click.
    EXPECT_EQ(run->SessionIndex, 1);
}

// The button lives in the UI and may outlive the loop's component: a click then reaches nothing.
TEST(TestRunLoop, AClickAfterTheComponentIsGoneStartsNothing) {
    engine::Player player;
    auto stage = std::make_shared<TestRunFakeStage>(TestRunConfig(TestRunRows({{1, 1, 1, 1, 1, 1, 2}})));
    // The button sits on its own object, so destroying the loop's object below leaves it alive
    // with its listeners.
    engine::Button* button = engine::GameObject::Create("RunButton")->AddComponent<engine::Button>();
    GameAutuRun* run = engine::GameObject::Create("GameAutuRun")->AddComponent<GameAutuRun>();
    run->stage = stage;
    // Assigned before the first frame, since the component hooks itself to the button in its
    // Start.
    run->button = button;
    player.RunFrame();  // Start listens to the button
    engine::Object::Destroy(run->GetGameObject());
    // Destroy is deferred, so this frame lets it take effect before the click.
    player.RunFrame();
    button->onClick.Invoke();
    // The stage has a soldier and a session to fight, so a click that still reached the loop would
    // have raised the count to 1.
    EXPECT_EQ(stage->starts, 0);
}

TEST(TestRunRules, TheLoadingWindowAndTheBattleSoundByTheLastGameType) {
    using GT = GameCtrl::GameType;
    using GS = GameCtrl::GameStatus;
    struct Close {
        GT last;
        GS status;
        bool closes;
    };
    // PVE is the type tried with two statuses: the window closes after EndWin but not from Menu.
    // Boss with the same EndWin keeps it open, so neither type nor status decides alone. AtkCity
    // and RobCity close it in Menu and in Fighting.
    for (const Close c :
         {Close{GT::AtkCity, GS::Menu, true}, Close{GT::RobCity, GS::Fighting, true},
          Close{GT::PVE, GS::EndWin, true}, Close{GT::Boss, GS::EndWin, false},
          Close{GT::GridCity, GS::Fighting, false}, Close{GT::PVE, GS::Menu, false},
          Close{GT::NeutralCity_PVE, GS::Menu, true}, Close{GT::NeutralCity_PVP, GS::Menu, true}})
        EXPECT_EQ(TestRunRules::ClosesLoadingWindow(c.last, c.status), c.closes)
            << static_cast<int>(c.last) << " " << static_cast<int>(c.status);
    // The sound depends on the last game type only; the status is not asked.
    EXPECT_FALSE(TestRunRules::PlaysBattleSound(GT::RobCity));
    EXPECT_TRUE(TestRunRules::PlaysBattleSound(GT::PVE));
}

TEST(TestRunStage, CheckpointOutsideTheStagesEntersNothing) {
    engine::Player player;
    engine::GameObject* go = engine::GameObject::Create("GameCtrl");
    // Deactivated before the controller is added, as only its data is needed and not its own
    // start.
    go->SetActive(false);
    GameCtrl::instance = go->AddComponent<GameCtrl>();
    const std::shared_ptr<TestRunGame> flow = TestRunGame::Current();
    // Tries both ends: 0 and -1 lie below the first stage, 100000 beyond the last.
    // SetCheckpointId() takes any of them, and it is Enter() that refuses.
    for (std::int32_t id : {0, -1, 100000}) {
        flow->SetCheckpointId(id);
        EXPECT_FALSE(flow->Enter()) << id;
        // A refused stage must leave no stage record on the controller, or later steps would work
        // on a stage that was never entered.
        EXPECT_EQ(GameCtrl::instance->CurTbFb, nullptr);
    }
    // The static would otherwise go on naming this test's controller in the tests that follow.
    GameCtrl::instance = nullptr;
}

}  // namespace

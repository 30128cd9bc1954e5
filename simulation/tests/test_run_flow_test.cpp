// The test run's stage steps on real controllers: the enemy side and the move start without what
// they need, the PVP start, the model textures and their loading tips, and the script surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/enemy_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/flow_scripts.h"
#include "battle/flow/game_ctrl.h"
#include "battle/units/battle_links.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_boot_links.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/testing/run_frames_until.h"
#include "script/lua/lua_env.h"
#include "simulation/game_autu_run.h"
#include "simulation/simulation_startup.h"
#include "simulation/test_run_game.h"
#include "simulation/test_run_startup.h"
#include "simulation/test_run_team.h"

namespace {

// The error lines written while it lives.
class TestRunFlowLogs {
public:
    // The listener writes into lines through the captured this. Members are built in declaration
    // order, so lines exists before m_id's initializer registers the listener.
    TestRunFlowLogs()
        : m_id(engine::LogSink::AddListener([this](const engine::LogMessage& m) {
              // Warnings and plain messages are dropped here, so a failed Has() means that no
              // error line held the text, even if another level mentioned it.
              if (m.level == engine::LogLevel::Error) lines.emplace_back(m.text);
          })) {}
    // The destructor body runs before the members are destroyed, so the listener is gone before
    // lines is. Without the removal the sink would keep calling into a dead object.
    ~TestRunFlowLogs() { engine::LogSink::RemoveListener(m_id); }
    // Matches a part of a line, so the tests pin only the telling words and not the whole message.
    bool Has(const std::string& part) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&part](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    std::vector<std::string> lines;

private:
    std::uint64_t m_id;
};

// Inactive controllers of one battle (nothing of theirs runs by itself).
class TestRunFlowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* go = engine::GameObject::Create("Controllers");
        // Deactivated before the three controllers are added, so each of them is created on an
        // object that is already inactive.
        go->SetActive(false);
        ctrl = go->AddComponent<GameCtrl>();
        team = go->AddComponent<FightTeam>();
        enemies = go->AddComponent<EnemyManager>();
        // The tests fetch the flow with TestRunGame::Current() and hand it no controller; these
        // statics are how it can reach the ones built here.
        GameCtrl::instance = ctrl;
        FightTeam::instance = team;
        EnemyManager::instance = enemies;
        own = engine::GameObject::Create("PlayerSpawn")->GetTransform();
        enemyRoot = engine::GameObject::Create("EnemySpawn")->GetTransform();
        team->playerSpawn = own;
        ctrl->enemySpawn = enemyRoot;
    }
    void TearDown() override {
        // The enemy test's hook captures its loop's locals by reference. Clearing it keeps a later
        // test from calling into variables that no longer exist; the instances are cleared for the
        // same reason.
        EnemyManager::runEnemies = nullptr;
        GameCtrl::instance = nullptr;
        FightTeam::instance = nullptr;
        EnemyManager::instance = nullptr;
    }
    engine::Player player;
    GameCtrl* ctrl = nullptr;
    FightTeam* team = nullptr;
    EnemyManager* enemies = nullptr;
    engine::Transform* own = nullptr;
    engine::Transform* enemyRoot = nullptr;
};

TEST_F(TestRunFlowFixture, EnemySideWithoutSessionOrRowsSpawnsNothing) {
    struct Case {
        const char* name;
        // Two kinds of nothing: nullopt says the session does not exist, an empty vector says it
        // exists without enemies. Each has its own error text, which the third field names.
        std::optional<std::vector<EnemyManager::RunEnemy>> rows;
        const char* logged;
    };
    const Case cases[] = {
        {"no session", std::nullopt, "no session 2"},
        {"no enemy rows", std::vector<EnemyManager::RunEnemy>{}, "session 2 has no enemy rows"},
    };
    for (const Case& c : cases) {
        TestRunFlowLogs logs;
        std::vector<std::int32_t> asked;
        // Stands in for the config lookup: it notes each session asked for and answers with the
        // case's rows.
        EnemyManager::runEnemies = [&c, &asked](std::int32_t session) {
            asked.push_back(session);
            return c.rows;
        };
        // A recognisable value set anew for each case, so that a spawn that resets the position to
        // zero would show as a change.
        enemies->furthestEnemyPos = {1.0f, 2.0f, 3.0f};
        enemies->SpawnEnemiesRun(enemyRoot, 2, 7);
        // Comparing the whole list also proves that the lookup ran exactly once. The 2 is the
        // stage passed to SpawnEnemiesRun; asking with the round would have recorded 7.
        EXPECT_EQ(asked, std::vector<std::int32_t>{2}) << c.name;  // the stage id, whatever the round
        EXPECT_EQ(enemyRoot->ChildCount(), 0) << c.name;
        EXPECT_EQ(enemies->furthestEnemyPos, (engine::Vector3{1.0f, 2.0f, 3.0f})) << c.name;
        EXPECT_TRUE(logs.Has(c.logged)) << c.name;
    }
}

TEST_F(TestRunFlowFixture, MoveStartWithoutActiveHeroKeepsFurthestPosition) {
    const std::shared_ptr<TestRunGame> flow = TestRunGame::Current();
    // Marker value: the last check needs to tell "left alone" from "recomputed to zero".
    team->furthestPos = {4.0f, 5.0f, 6.0f};
    // Outside Fighting nothing happens: no sound, nothing logged.
    {
        // The block ends this listener before the Fighting part begins, so each half judges only
        // the lines of its own StartMoveRun call.
        TestRunFlowLogs logs;
        ctrl->curGameStatus = GameCtrl::GameStatus::Menu;
        flow->StartMoveRun(true);
        EXPECT_FALSE(logs.Has("no active own hero"));
    }
    // Fighting with an inactive object under the player spawn and no hero at all.
    engine::GameObject* idle = engine::GameObject::Create("idle");
    // The spawn now has a child, so counting children is not enough to find a hero; the inactive
    // one has to be passed over.
    idle->GetTransform()->SetParent(own, false);
    idle->SetActive(false);
    TestRunFlowLogs logs;
    ctrl->curGameStatus = GameCtrl::GameStatus::Fighting;
    flow->StartMoveRun(true);
    EXPECT_EQ(team->furthestPos, (engine::Vector3{4.0f, 5.0f, 6.0f}));
    EXPECT_TRUE(logs.Has("no active own hero"));
}

TEST_F(TestRunFlowFixture, PvpStartFightsAtOnce) {
    const std::shared_ptr<TestRunGame> flow = TestRunGame::Current();
    // The list of played sounds may already hold entries from earlier tests, so only growth past
    // this size counts. The ASSERT_GT below also keeps back() from being called on an empty list.
    const std::size_t played = BattleLinks::Audio().PlayedIds().size();
    // Starts outside Fighting, so the status checked below can only come from StartPVPRun.
    ctrl->curGameStatus = GameCtrl::GameStatus::Menu;
    flow->StartPVPRun();
    EXPECT_EQ(ctrl->curGameStatus, GameCtrl::GameStatus::Fighting);
    ASSERT_GT(BattleLinks::Audio().PlayedIds().size(), played);
    EXPECT_EQ(BattleLinks::Audio().PlayedIds().back(), TestRunGame::kBattleSound);
}

TEST_F(TestRunFlowFixture, PvpArenaLoadedTakesRevivalAway) {
    const std::shared_ptr<TestRunGame> flow = TestRunGame::Current();
    team->bCanRevive = true;
    // Called directly, as the step that follows the arena's loading, so no scene has to be loaded.
    // The flag is set to true first because a false default would pass unnoticed.
    flow->OnPVPRunLoaded();
    EXPECT_FALSE(team->bCanRevive);
}

TEST_F(TestRunFlowFixture, ModelTexturesMoveTheLoadingBarWithTheirTips) {
    // No texture exists here: each callback stores null and still moves the bar.
    TestRunTeam run(*team);
    // Only requests the textures; the tips come from callbacks in later frames, hence the wait
    // below.
    run.initScene();
    const auto tipped = [](const char* tip) {
        const auto& calls = BattleLinks::Boot().Calls();
        return std::any_of(calls.begin(), calls.end(), [tip](const std::string& call) {
            return call.find("ResLoading.fSetLoadPro") != std::string::npos &&
                   call.find(tip) != std::string::npos;
        });
    };
    // Waits for both tips, in whichever order the callbacks arrive. The function name and the tip
    // must stand in the same recorded call, so a tip set by another call does not count.
    ASSERT_TRUE(engine::test::RunFramesUntil(
        player, [&] { return tipped(TestRunTeam::kLandificationTip) && tipped(TestRunTeam::kFrozenTip); }));
    EXPECT_EQ(team->LandificationTexture.Get(), nullptr);
    EXPECT_EQ(team->FrozenTexture.Get(), nullptr);
}

TEST_F(TestRunFlowFixture, ScriptsReachTheTestRun) {
    lua::LuaEnv env;
    BindFlowScripts(env.Binder());  // the formation's slots, as the client binds them first
    SimulationStartup::BindScripts(env.Binder());
    GameAutuRun* run = engine::GameObject::Create("GameAutuRun")->AddComponent<GameAutuRun>();
    env.SetGlobal("ctrl", ctrl);
    env.SetGlobal("team", team);
    env.SetGlobal("run", run);
    // One slot more than the formation's 49, so that adapterOldData() in the script has something
    // to cut: 50 becomes 49.
    team->teamData.assign(50, FightTeam::SlotData{});
    // The initSlot call asks for slot 2 with seats 1 to 3 open and hero 1001 placed on seat 2. The
    // slot is therefore the hero's own and gets status 2, where slot 1 or 3 would get 3.
    env.DoString(R"lua(
        ctrl.CheckpointId = 3
        checkpoint = ctrl.CheckpointId
        config = team.CurGameRunTeamConfig
        missing = config:GetSessionInfo(99) == nil
        sessions = config.sessionDict.Count
        local slot = CS.FightTeam.initSlot(2, {1, 2, 3}, 2, 1001)
        heroStatus = slot.status
        own = CS.FightTeam.TeamType.Own
        team:adapterOldData()
        team:hideUI()
        run.SessionIndex = 4
        running = run.Running
        noButton = run.button == nil
    )lua",
                 "testrun");
    // One assignment in the script is checked in three places: read back through the property, in
    // the controller's field and in the formation's curGuan.
    EXPECT_EQ(env.Global("checkpoint").As<std::int32_t>(), 3);
    EXPECT_EQ(ctrl->m_checkpointId, 3);
    EXPECT_EQ(team->curGuan, 3);
    // A null session pointer must reach the script as nil, or its == nil test would fail.
    EXPECT_TRUE(env.Global("missing").As<bool>());
    EXPECT_EQ(env.Global("sessions").As<int>(), 0) << "no table rows here";
    EXPECT_EQ(env.Global("heroStatus").As<int>(), 2);
    // The same 1 that marks an own row in the table's teamType.
    EXPECT_EQ(env.Global("own").As<int>(), 1);
    EXPECT_EQ(team->teamData.size(), 49u);
    EXPECT_EQ(run->SessionIndex, 4);
    EXPECT_FALSE(env.Global("running").As<bool>());
    EXPECT_TRUE(env.Global("noButton").As<bool>());
}

}  // namespace

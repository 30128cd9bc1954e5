// What the lower layers read of the controllers once the flow starts: the flow seam, the pool's
// battle links, DataManager's controller state, the team GameUtility saves, the battle debug
// switch and the frame-rate monitor's battle status; each answers as absent without its controller.
#include <gtest/gtest.h>

#include "assets/pool_manager_links.h"
#include "battle/flow/tests/flow_fixture.h"
#include "battle/units/i_battle_flow_links.h"
#include "util/debug_mgr.h"
#include "util/game_utility_content_links.h"

namespace {

using flow_test::FlowFixture;
using flow_test::LogCapture;
using GT = GameCtrl::GameType;

// Adds nothing to the fixture, which makes no controllers by itself; each test decides which ones
// exist.
class FlowLinksTest : public FlowFixture {};

TEST_F(FlowLinksTest, WithoutControllersTheAnswersAreTheAbsentOnes) {
    IBattleFlowLinks& flow = BattleLinks::Flow();
    EXPECT_FALSE(flow.HasGameCtrl());
    EXPECT_FALSE(flow.HasFightTeam());
    EXPECT_EQ(flow.gameType(), 0);
    EXPECT_EQ(flow.verticalSlotNum(), 5);
    EXPECT_FLOAT_EQ(flow.MaxShowShieldRatio(), 0.3f);
    // The answer is a pointer to the team's dictionary, so without a team it is null and a reader
    // has to check it first.
    EXPECT_EQ(flow.HeroCloneLiveNum(), nullptr);
    EXPECT_EQ(flow.GenSoltIndex(3), 0);
    EXPECT_FALSE(flow.IsUseFastAI());
    EXPECT_EQ(flow.curGuan(), 0);
    // The pool's answer is an optional, so a missing controller differs from game type 0, which
    // the flow seam above cannot tell apart.
    EXPECT_FALSE(PoolManagerLinks::Battle().GameType().has_value());
    EXPECT_EQ(DataManager::Instance().GameCtrl().gameType(), 0);
    EXPECT_TRUE(GameUtilityContentLinks::FightTeam()->TeamData().empty());
}

TEST_F(FlowLinksTest, TheControllersStateReachesEverySeam) {
    // The tables are filled before the controllers are made and SetGameType and InitSaveData run.
    // Hero 1001 at position 1, with seat 1 open, is what the saved team shows at the end.
    Constants({{"shieldCap", "0.6"},
               {"maximum_reborn_frequency", "3"},
               {"newPlayer_heroId", "1001"},
               {"newPlayer_heroPosition", "1"}});
    Seats({1});
    GameCtrl* ctrl = MakeCtrl();
    // This row matches the type and page set next, AtkCity being 4 and the page 2. Its vertical
    // count gives the 3 expected below, where the answer without a controller is 5.
    Bags({{4, 2, 3, 3}});
    ctrl->SetGameType(GT::AtkCity, 2);
    ctrl->IsInWorldMapScene = true;
    ctrl->curGameStatus = GameCtrl::GameStatus::Fighting;
    FightTeam* team = MakeTeam(0);
    team->InitSaveData();
    team->bossMonsterLv = 7;
    team->SetcurRound(3);

    IBattleFlowLinks& flow = BattleLinks::Flow();
    EXPECT_TRUE(flow.HasGameCtrl());
    EXPECT_EQ(flow.gameType(), 4);
    EXPECT_EQ(flow.gameTypePage(), 2);
    EXPECT_EQ(flow.curGameStatus(), 1);
    EXPECT_EQ(flow.verticalSlotNum(), 3);
    EXPECT_FLOAT_EQ(flow.MaxShowShieldRatio(), 0.6f);
    EXPECT_EQ(flow.MaximumRebornFrequency(), 3);
    EXPECT_EQ(flow.Growth().bossMonsterLv, 7);
    EXPECT_EQ(flow.Growth().curRound, 3);
    // The seam also writes: the new value is read from the team itself, so it must have passed
    // through.
    flow.SetBossMonsterLv(8);
    EXPECT_EQ(team->bossMonsterLv, 8);
    flow.AddBossHitHarm(2.5f);
    EXPECT_FLOAT_EQ(team->bossHitHarm, 2.5f);
    // Compares addresses, so the seam must hand out the team's own dictionary and not a copy.
    EXPECT_EQ(flow.HeroCloneLiveNum(), &team->HeroCloneLiveNum);
    team->curGuan = 12;
    team->curBossGuan = 3;
    EXPECT_EQ(flow.curGuan(), 12);
    EXPECT_EQ(flow.curBossGuan(), 3);
    team->SetAIType(1);
    EXPECT_TRUE(flow.IsUseFastAI()) << "the targeting's grid search follows the team's AI type";

    IPoolBattleLinks& pool = PoolManagerLinks::Battle();
    EXPECT_TRUE(pool.HasGameCtrl());
    EXPECT_EQ(pool.GameType(), 4);
    EXPECT_TRUE(pool.IsInWorldMapScene());

    EXPECT_EQ(DataManager::Instance().GameCtrl().gameType(), 4);
    EXPECT_EQ(DataManager::Instance().GameCtrl().curGameStatus(), 1);

    const auto saved = GameUtilityContentLinks::FightTeam()->TeamData();
    // The saved team has 49 entries although this formation has no slot roots, so its size does
    // not follow the scene. ASSERT guards the index below, where position 1 is entry 0.
    ASSERT_EQ(saved.size(), 49u);
    EXPECT_EQ(saved[0]._soldierId, 1001);
}

TEST_F(FlowLinksTest, TheBattleDebugLogFollowsTheControllersSwitch) {
    LogCapture log;
    DebugMgr::LogWarning(LogValue("quiet"));
    EXPECT_FALSE(BattleLinks::Flow().LogDebug());
    // The switch is static and works without a controller. It outlives the test, so it is set back
    // to false below.
    GameCtrl::LogDebug = true;
    DebugMgr::LogWarning(LogValue("loud"));
    EXPECT_TRUE(BattleLinks::Flow().LogDebug());
    GameCtrl::LogDebug = false;
    // The same call was made twice, so the switch alone decides that the first line is missing and
    // the second appears once.
    EXPECT_EQ(log.Count("quiet"), 0u);
    EXPECT_EQ(log.Count("loud"), 1u);
}

}  // namespace

// The map entries: the rob city's report id, tower defence at the origin, and the world-map scene
// switch keeping the battle mode.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/flow/tests/mode_fixture.h"

namespace {

using flow_test::kModeObjects;
using flow_test::ModeFixture;
using GT = GameCtrl::GameType;

class ModeMapTest : public ModeFixture {};

TEST_F(ModeMapTest, TheRobCityReportsItsTypeOrTwo) {
    engine::GameObject::Create("EnemySpawn");
    struct Case {
        const char* data;
        int report;
    };
    for (const Case c :
         {Case{"{ type = 0, battle = {} }", 2}, Case{"{ type = 3, battle = {} }", 3}, Case{"nil", 2}}) {
        Lua(std::string("Player = { robCityEnemyData = ") + c.data + " }");
        ClearFired();
        ctrl->EnterRobCity();
        EXPECT_EQ(ctrl->reportGuanId, c.report) << c.data;
        EXPECT_EQ(ctrl->gameType(), GT::RobCity);
        EXPECT_EQ(Fired(), "ShowFightTeamWindow");
    }
}

TEST_F(ModeMapTest, TowerDefencePutsSpawnTeamAndControllerAtTheOrigin) {
    WriteScene("TD_1", kModeObjects);
    ctrl->GetTransform()->SetPosition({4, 0, 9});
    auto done = std::make_shared<bool>(false);
    ctrl->EnterTownerDefense(
        "TD_1", [done] { *done = true; }, GT::TowerDefense);
    ASSERT_TRUE(Loaded(done));
    EXPECT_EQ(ctrl->gameType(), GT::TowerDefense);
    EXPECT_FLOAT_EQ(ctrl->enemySpawn->Position().z, 0.0f);
    EXPECT_FLOAT_EQ(ctrl->teamInitPos.z, 0.0f);
    EXPECT_FLOAT_EQ(ctrl->GetTransform()->Position().x, 0.0f);
    EXPECT_FLOAT_EQ(ctrl->GetTransform()->Position().z, 0.0f);
    EXPECT_EQ(ctrl->reportGuanId, 0);
}

TEST_F(ModeMapTest, TheWorldMapSceneKeepsTheBattleMode) {
    WriteScene("WorldMap", kModeObjects);
    ctrl->SetGameType(GT::AtkCity, 1);
    auto done = std::make_shared<bool>(false);
    ctrl->EnterWorldMap("WorldMap", [done] { *done = true; });
    ASSERT_TRUE(Loaded(done));
    EXPECT_EQ(ctrl->gameType(), GT::AtkCity);
}

}  // namespace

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

namespace {

TEST_F(ModeMapTest, TheWorldPveLoadsMap8AndCallsBackAfterFourTenths) {
    WriteScene("Map8", kModeObjects);
    ctrl->reportGuanId = 77;
    int called = 0;
    ctrl->EnterWorldPVE(5, 2, [&called] { ++called; });
    EXPECT_EQ(ctrl->gameType(), GT::WorldMap_PVE);
    EXPECT_EQ(ctrl->sceneName(), "Map8");
    ASSERT_TRUE(RunUntil([this] { return static_cast<bool>(ctrl->enemySpawn); }));
    EXPECT_TRUE(ctrl->barrierSpawn);
    EXPECT_FLOAT_EQ(ctrl->enemySpawn->Position().z, 3.0f) << "as in the scene";
    EXPECT_EQ(called, 0);
    Frames(25);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(ctrl->reportGuanId, 77) << "no battle is set up";
}

TEST_F(ModeMapTest, TheSecretAreaPutsItsSidesAt65Point5And40Before) {
    FbRows({{601, "Secret_1", 1}});
    WriteScene("Secret_1", kModeObjects);
    ctrl->SetisHavWall(true);
    ctrl->EnterSecretAreaFight(601, 1, 9, 4001, nullptr);
    EXPECT_EQ(ctrl->gameType(), GT::SecretArea);
    EXPECT_FALSE(ctrl->isHavWall());
    ASSERT_TRUE(RunUntil([this] { return ctrl->enemySpawn && ctrl->enemySpawn->Position().z == 65.5f; }));
    EXPECT_FLOAT_EQ(ctrl->teamInitPos.z, 25.5f);
}

TEST_F(ModeMapTest, TheRobCityHidesTheEnvironmentWhenThereIsOne) {
    ctrl->environmentTrans = nullptr;
    ctrl->RobCityHideEnvironment();  // none: nothing happens
    EXPECT_FALSE(ctrl->environmentTrans);
    engine::GameObject* environment = engine::GameObject::Create("Environment");
    ctrl->RobCityHideEnvironment();
    EXPECT_EQ(ctrl->environmentTrans.Get(), environment->GetTransform());
    EXPECT_FALSE(environment->ActiveSelf());
}

}  // namespace

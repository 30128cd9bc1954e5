// The map entries: the rob city's report id, tower defence at the origin, and the world-map scene
// switch keeping the battle mode, the grid city with and without its team, and the way back
// from the world map.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/flow/tests/mode_fixture.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_tower_links.h"
#include "foundation/patch/patch_hook.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"

namespace {

using flow_test::kModeObjects;
using flow_test::ModeFixture;
using GT = GameCtrl::GameType;

// The unnamed namespace is opened again further down; within one source file it is the same
// namespace, so the later tests can use this class and the aliases above.
class ModeMapTest : public ModeFixture {};

TEST_F(ModeMapTest, TheRobCityReportsItsTypeOrTwo) {
    // No scene file is written and no frame is run in this test, so the spawn object has to exist
    // before the entry is called.
    engine::GameObject::Create("EnemySpawn");
    struct Case {
        const char* data;
        int report;
    };
    // A type above 0 is reported as it is (3 gives 3); type 0 and missing data both give 2.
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
    // Moved off the origin first, so that the zeros checked below show the entry put it back. The
    // spawn likewise starts at z 3 in the scene.
    ctrl->GetTransform()->SetPosition({4, 0, 9});
    // Shared with the callback, which keeps its own pointer, so the flag stays valid however late
    // the callback runs.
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
    // A mode other than the fixture's own PVE stages, so that a scene switch which set a mode of
    // its own would be noticed.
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
    // A marker value: finding 77 at the end shows that the entry never wrote a stage id.
    ctrl->reportGuanId = 77;
    int called = 0;
    ctrl->EnterWorldPVE(5, 2, [&called] { ++called; });
    EXPECT_EQ(ctrl->gameType(), GT::WorldMap_PVE);
    EXPECT_EQ(ctrl->sceneName(), "Map8");
    ASSERT_TRUE(RunUntil([this] { return static_cast<bool>(ctrl->enemySpawn); }));
    EXPECT_TRUE(ctrl->barrierSpawn);
    EXPECT_FLOAT_EQ(ctrl->enemySpawn->Position().z, 3.0f) << "as in the scene";
    // The spawn is already found at this point, but the callback's 0.4 s are still running; the 25
    // frames below outlast them.
    EXPECT_EQ(called, 0);
    Frames(25);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(ctrl->reportGuanId, 77) << "no battle is set up";
}

TEST_F(ModeMapTest, ADelayedCallBackWhoseControllerWentFirstIsDropped) {
    WriteScene("Map8", kModeObjects);
    int called = 0;
    ctrl->EnterWorldPVE(5, 2, [&called] { ++called; });
    // The previous test shows that the callback is still pending at this moment, so the controller
    // is destroyed inside the delay and not before it.
    ASSERT_TRUE(RunUntil([this] { return static_cast<bool>(ctrl->enemySpawn); }));
    // The controller goes while its four tenths run: its pending entry goes with it.
    engine::Object::DestroyImmediate(ctrl->GetGameObject());
    // The object is gone, so the fixture's pointer is cleared and nothing can use it by mistake.
    ctrl = nullptr;
    // The same 25 frames that are enough for the callback in the previous test, so a count of 0
    // means it was dropped, not that it is late.
    Frames(25);
    EXPECT_EQ(called, 0);
}

TEST_F(ModeMapTest, TheSecretAreaPutsItsSidesAt65Point5And40Before) {
    FbRows({{601, "Secret_1", 1}});
    WriteScene("Secret_1", kModeObjects);
    // Set first so that the false expected after the entry is a real change.
    ctrl->SetisHavWall(true);
    ctrl->EnterSecretAreaFight(601, 1, 9, 4001, nullptr);
    EXPECT_EQ(ctrl->gameType(), GT::SecretArea);
    EXPECT_FALSE(ctrl->isHavWall());
    // Waiting for the spawn alone could stop too early, since the scene file places it at z 3
    // before the entry moves it. The exact comparison works because 65.5 has an exact float value.
    // The team then stands at 65.5 - 40 = 25.5.
    ASSERT_TRUE(RunUntil([this] { return ctrl->enemySpawn && ctrl->enemySpawn->Position().z == 65.5f; }));
    EXPECT_FLOAT_EQ(ctrl->teamInitPos.z, 25.5f);
}

TEST_F(ModeMapTest, TheRobCityHidesTheEnvironmentWhenThereIsOne) {
    ctrl->environmentTrans = nullptr;
    ctrl->RobCityHideEnvironment();  // none: nothing happens
    EXPECT_FALSE(ctrl->environmentTrans);
    engine::GameObject* environment = engine::GameObject::Create("Environment");
    // The object was made after the first call, so this call has to look it up itself; it then
    // keeps the transform and switches the object off.
    ctrl->RobCityHideEnvironment();
    EXPECT_EQ(ctrl->environmentTrans.Get(), environment->GetTransform());
    EXPECT_FALSE(environment->ActiveSelf());
}

}  // namespace

namespace {

// The inspiration skills the entries retain, each as "text applied-or-not".
struct RetainedInspire : ITowerLinks {
    std::vector<std::string> retained;
    // The suffix records the flag: "applied" when the attribute values are to be added, "kept"
    // when the text is only retained.
    void AddRetainInspireSkills(const std::string& text, bool bAddAttrVal) override {
        retained.push_back(text + (bAddAttrVal ? " applied" : " kept"));
    }
};

// The grid city on its row's scene: the spawn at 65.5 and the team 40 before it, the scripts told
// once the enemies are there, the skills of the team's data kept and the team skills applied, and
// the callback 0.4 s later. Without team data the current formation fights.
TEST_F(ModeMapTest, TheGridCityPlacesItsSidesAndRetainsItsTeamsSkills) {
    FbRows({{801, "Grid_1", 2}});
    WriteScene("Grid_1", kModeObjects);
    auto tower = std::make_shared<RetainedInspire>();
    BattleLinks::SetTower(tower);
    struct Case {
        const char* mgr;
        std::vector<std::string> retained;
    };
    // The expected lists are ordered: the text from fightTeamData comes first, then
    // fightTeamSkill. Without fightTeamData nothing is retained.
    const Case cases[] = {
        {"{}", {}},
        {"{ fightTeamData = { battle = {}, strInspireSkill = '5|2' } }", {"5|2 kept"}},
        {"{ fightTeamData = { battle = {}, strInspireSkill = '5|2' }, fightTeamSkill = '7|1&8|3' }",
         {"5|2 kept", "7|1&8|3 applied"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mgr);
        // The table is replaced for each case, so the handler has to be attached again, and the
        // counter is set to 0 last so that each case counts from the start.
        Lua(std::string("GridCityMgr = ") + c.mgr +
            " GridCityMgr.OnBattleSceneLoaded = function() loadedCalls = (loadedCalls or 0) + 1 end"
            " loadedCalls = 0");
        tower->retained.clear();
        ctrl->SetGameType(GT::PVE, 1);
        ctrl->SetisHavWall(true);
        // Like the mode and the wall flag above, this undoes the previous pass: a leftover 801
        // would end the wait below at once.
        ctrl->reportGuanId = 0;
        int called = 0;
        ctrl->EnterGridCityFight(801, 2, 9, [&called] { ++called; });
        EXPECT_EQ(ctrl->gameType(), GT::GridCity);
        EXPECT_FALSE(ctrl->isHavWall());
        ASSERT_TRUE(RunUntil([this] { return ctrl->reportGuanId == 801; }));
        // By the time the stage id is set the scripts must have been told, and exactly once.
        EXPECT_EQ(ZluaMgr::Instance().LuaEnv()->DoString("return loadedCalls", "loaded")[0].As<int>(), 1);
        EXPECT_FLOAT_EQ(ctrl->enemySpawn->Position().z, 65.5f);
        EXPECT_FLOAT_EQ(ctrl->teamInitPos.z, 25.5f);
        EXPECT_FLOAT_EQ(ctrl->GetTransform()->Position().z, 25.5f);
        EXPECT_EQ(tower->retained, c.retained);
        EXPECT_EQ(called, 0);
        Frames(25);
        EXPECT_EQ(called, 1);
    }
    // BattleLinks would otherwise hold on to this test's recorder for the tests that follow.
    BattleLinks::SetTower(nullptr);
}

// Leaving the world map hides the instanced models and goes back to the stage with the scripts'
// action and the map-fight flag.
TEST_F(ModeMapTest, LeavingTheWorldMapHidesTheInstancedModelsAndReentersTheStage) {
    struct InstancedModels : IPresentationLinks {
        std::vector<bool> toggles;
        void ToggleAllInstancVisible(bool visible) override { toggles.push_back(visible); }
    };
    auto models = std::make_shared<InstancedModels>();
    BattleLinks::SetPresentation(models);
    auto* stage = Rw::Patch::Registry::Instance().Find("GameCtrl", "EnterGuanQia");
    std::vector<std::string> entered;
    std::function<void()> action;
    stage->Set<void(GameCtrl*, std::function<void()>, bool)>(
        [&](GameCtrl*, std::function<void()> a, bool isMapFight) {
            // The toggle count is read at the moment of entry, so "after 1 toggle" proves that the
            // models were hidden before the stage was entered; the reverse order would read "after
            // 0 toggle".
            entered.push_back(std::string(isMapFight ? "map fight" : "stage") + " after " +
                              std::to_string(models->toggles.size()) + " toggle");
            action = std::move(a);
        });
    int acted = 0;
    for (const bool isMapFight : {true, false})
        ctrl->LeaveWorldMap([&acted] { ++acted; }, isMapFight);
    // The hook refers to locals of this test, so it is removed before they go out of scope.
    stage->Clear();
    BattleLinks::SetPresentation(nullptr);
    EXPECT_EQ(models->toggles, (std::vector<bool>{false, false}));
    EXPECT_EQ(entered, (std::vector<std::string>{"map fight after 1 toggle", "stage after 2 toggle"}));
    ASSERT_TRUE(action);
    // This is the action from the second call, which replaced the first. One run giving a count of
    // 1 also shows that LeaveWorldMap passes the action on without running it itself.
    action();
    EXPECT_EQ(acted, 1);
}

}  // namespace

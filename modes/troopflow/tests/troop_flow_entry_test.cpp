// Entering the battle scene of the troop flow against a real Lua VM: the scripts' "TroopFlowMgr"
// told once the grid stands, and the entry callback run once whichever comes last of the enemy
// frames and the 0.4 s timer; the teardown.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/worldmap/prefab_loader.h"
#include "battle/flow/game_scene_mgr.h"
#include "battle/flow/tests/scene_fixture.h"
#include "foundation/mono/timer_manager.h"
#include "modes/troopflow/fight_troop_flow_mgr.h"
#include "modes/troopflow/troop_enemy_manager.h"
#include "modes/troopflow/troop_flow_ctrl.h"
#include "modes/troopflow/troop_wall_controller.h"
#include "platform/core/game_object.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"

namespace {

// Holds back the enemy frames so that a test chooses when they arrive relative to the scene and
// the timer. The loader queues its callbacks in `pending`, DeliverFrames answers them, a Lua table
// records which scene was reported, and `ran` counts the runs of the entry callback.
class TroopEntryTest : public flow_test::SceneFixture {
protected:
    TroopEntryTest() {
        TimerManager::GetInstance();  // the game makes it at start-up
        WriteScene(TroopFlowCtrl::kBattleScene);
        ctrl = MakeCtrl();
        // The loader never answers by itself. It captures this fixture but is stored statically,
        // so the destructor has to replace it.
        TroopEnemyManager::SetFrameLoader([this](const std::string&, std::function<void(bool)> done) {
            pending.push_back(std::move(done));
        });
        // The two functions leave different words, so Calls() shows which kind of scene was
        // reported and how often.
        ZluaMgr::Instance().LuaEnv()->DoString(
            "troopCalls = {} TroopFlowMgr = {"
            " OnBattleSceneLoaded = function() troopCalls[#troopCalls + 1] = 'battle' end,"
            " OnWorldMapSceneLoaded = function() troopCalls[#troopCalls + 1] = 'world' end }",
            "troop");
    }
    // The managers used here are shared by all tests of the program, so frames, loader and wall
    // state are cleared by hand.
    ~TroopEntryTest() override {
        TroopEnemyManager::SetFrameLoader({});
        TroopEnemyManager::GetInstance().Clear();
        TroopWallController::Instance().Reset();
    }
    // Joins the records with a space: no report gives an empty text, two battle reports give
    // "battle battle".
    std::string Calls() {
        return ZluaMgr::Instance()
            .LuaEnv()
            ->DoString("return table.concat(troopCalls, ' ')", "calls")[0]
            .As<std::string>();
    }
    void DeliverFrames() {
        // The queue is moved out before the callbacks run, so a callback that asks for more frames
        // adds to `pending` without disturbing this loop.
        auto all = std::move(pending);
        pending.clear();
        for (auto& done : all)
            done(true);
    }
    void Enter() {
        TroopFlowCtrl::EnterTroopFlow(*ctrl, [this] { ++ran; });
        // Stops as soon as the scripts hear of the scene, which is before the 0.4 s timer fires.
        // The tests start from that point in between.
        ASSERT_TRUE(RunUntil([this] { return Calls() == "battle"; }));
    }

    GameCtrl* ctrl = nullptr;
    std::vector<std::function<void(bool)>> pending;
    int ran = 0;
};

TEST_F(TroopEntryTest, FramesBetweenTheSceneAndTheTimerRunTheCallbackOnce) {
    Enter();
    // One request per frame file is waiting, and none has been answered yet.
    EXPECT_EQ(pending.size(), 66u);
    DeliverFrames();  // between the scene step and the timer
    EXPECT_EQ(ran, 1) << "the frames arrive after the scene: they run it";
    Frames(30);  // past the 0.4 s timer
    EXPECT_EQ(ran, 1) << "not a second time from the timer";
    EXPECT_TRUE(Has(BattleLinks::Boot().Calls(), "ResLoading.Close"));
    EXPECT_TRUE(ctrl->enemySpawn.Get());
    EXPECT_TRUE(ctrl->barrierSpawn.Get());
    EXPECT_EQ(ctrl->reportGuanId, TroopFlowCtrl::kReportStage);
    EXPECT_NE(engine::GameObject::Find("/TroopWallController"), nullptr) << "the wall's taps are heard";
}

TEST_F(TroopEntryTest, FramesAfterTheTimerRunTheCallbackFromTheirArrival) {
    Enter();
    Frames(30);
    EXPECT_EQ(ran, 0) << "the timer waits for nothing once it has fired ";
    DeliverFrames();
    EXPECT_EQ(ran, 1);
    Frames(30);
    EXPECT_EQ(ran, 1);
}

TEST_F(TroopEntryTest, FramesAlreadyLoadedWaitForTheTimer) {
    Enter();
    DeliverFrames();
    Frames(30);
    // The first entry served only to get the frames loaded. Its run is dropped from the count, so
    // the checks below see the second entry alone.
    ran = 0;
    // A second entry finds the frames loaded: their callback runs at once, before the scene.
    TroopFlowCtrl::EnterTroopFlow(*ctrl, [this] { ++ran; });
    // That the frames are ready must not be enough: the entry callback still waits for the scene
    // and its timer.
    EXPECT_EQ(ran, 0);
    // The wait's own result is not looked at, because the next line stops the test on a timeout
    // and prints the script calls with it.
    RunUntil([this] { return ran > 0; });
    ASSERT_EQ(ran, 1) << Calls();
    EXPECT_EQ(Calls(), "battle battle");
    Frames(30);
    EXPECT_EQ(ran, 1);
    TroopFlowCtrl::ExitTroopFlow(*ctrl, false);
    EXPECT_EQ(ctrl->curGameStatus, GameCtrl::GameStatus::Menu);
    // Leaving the mode drops the loaded animations.
    EXPECT_TRUE(TroopEnemyManager::GetInstance().sprites_anims.empty());
}

}  // namespace

namespace {

// A team with scene type 1 makes EnterTroopFlow take the wall-build way, which reports "world" to
// the scripts. The base fixture is built first, so its frame queue and Lua table are ready here.
class TroopWallEntryTest : public TroopEntryTest {
protected:
    TroopWallEntryTest() {
        ModuleCenter::SetassetLoader(std::make_unique<WorldMapSystem::AssetLoad::AssetLoader>());
        MakeTeam()->sceneType = 1;
    }
    // Runs before the base destructor and releases the asset loader that ModuleCenter was given to
    // own.
    ~TroopWallEntryTest() override { ModuleCenter::SetassetLoader(nullptr); }
    GameSceneMgr scenes_;
};

TEST_F(TroopWallEntryTest, TheWallBuildSceneRunsTheCallbackAfterTheTimerWithoutTheFrames) {
    TroopFlowCtrl::EnterTroopFlow(*ctrl, [this] { ++ran; });
    ASSERT_TRUE(RunUntil([this] { return Calls() == "world"; }));
    EXPECT_EQ(ran, 0);
    ASSERT_TRUE(RunUntil([this] { return ran > 0; }, 30));
    EXPECT_FALSE(pending.empty()) << "the frames are still loading";
    // Frames that arrive late must not run the callback a second time.
    DeliverFrames();
    EXPECT_EQ(ran, 1);
}

}  // namespace

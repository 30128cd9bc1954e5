// The stage battle entry: the layout of the map sections and anchors by wave count, the steps
// that depend on the mode the player comes from, the world-map return, the start-up constants and
// the whole road from InitGame to "GameOver" over a real scene file.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/tests/scene_fixture.h"
#include "battle/targeting/fast_find_target_mgr.h"
#include "battle/targeting/fight_task_log.h"
#include "battle/units/global_data.h"
#include "battle/units/i_boot_links.h"
#include "battle/units/i_targeting_links.h"
#include "battle/units/i_ui_controls_links.h"
#include "config/generated/records/fb.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace {

using flow_test::SceneFixture;
using GT = GameCtrl::GameType;

// A stage scene: "Map" with its five sections and "MapFinal", and the two anchors.
constexpr const char* kStageObjects = R"([
    {"name": "Map"},
    {"name": "Map1", "parent": "Map", "position": [1, 2, 999]},
    {"name": "Map2", "parent": "Map", "position": [1, 2, 999]},
    {"name": "Map3", "parent": "Map", "position": [1, 2, 999]},
    {"name": "Map4", "parent": "Map", "position": [1, 2, 999]},
    {"name": "Map5", "parent": "Map", "position": [1, 2, 999]},
    {"name": "MapFinal", "parent": "Map", "position": [3, 0.5, 7]},
    {"name": "EnemySpawn", "position": [0, 0, -1]},
    {"name": "BarrierSpawn", "position": [0, 0, -2]}])";

// Gives the stage tests a controller, a stage table and a stage's objects. Some tests call the
// layout directly on objects made in code, others go through the stage entry and let frames pass
// until the layout reports with an event.
class GameCtrlStageTest : public SceneFixture {
protected:
    GameCtrlStageTest() { ctrl = MakeCtrl(); }
    ~GameCtrlStageTest() override {
        // These are global values that the tests change. 1000 is the default that the constants
        // test expects to find untouched.
        GlobalData::energyMax = 1000;
        DataManager::Instance().fbData = nullptr;
        FastFindTargetMgr::Reset();
    }

    // Stage rows: (scene name, wave count) for ids 1, 2, ...
    void Stages(const std::vector<std::pair<std::string, std::int32_t>>& rows) {
        auto list = std::make_shared<DataIndex::RowList<::fb>>();
        for (const auto& [scene, waves] : rows) {
            auto row = std::make_unique<::fb>();
            // The id is taken from the size before the row is added, so the first row gets 1 and
            // the second 2.
            row->Id = static_cast<std::int32_t>(list->size()) + 1;
            row->scenename = scene;
            row->combatNum = waves;
            list->push_back(std::move(row));
        }
        Use(DataManager::Instance().fbData, DataIndex::BoundList<::fb>(list));
    }
    // The stage objects made in code, as a loaded stage scene gives them.
    void StageObjects() {
        map = engine::GameObject::Create("Map")->GetTransform();
        for (int i = 0; i < 5; ++i) {
            sections[i] = engine::GameObject::Create("Map" + std::to_string(i + 1))->GetTransform();
            sections[i]->SetParent(map, false);
            // The z of 999 is a marker: a section that still has it afterwards was not moved.
            sections[i]->SetLocalPosition({1, 2, 999});
        }
        final = engine::GameObject::Create("MapFinal")->GetTransform();
        final->SetParent(map, false);
        // Its x of 3 and y of 0.5 differ from the anchors' own zeros, so it shows when an anchor
        // has taken them over.
        final->SetLocalPosition({3, 0.5f, 7});
        ctrl->enemySpawn = engine::GameObject::Create("EnemySpawn")->GetTransform();
        // The negative z values of the two anchors are markers too, for layouts that must leave
        // them alone.
        ctrl->enemySpawn->SetPosition({0, 0, -1});
        ctrl->barrierSpawn = engine::GameObject::Create("BarrierSpawn")->GetTransform();
        ctrl->barrierSpawn->SetPosition({0, 0, -2});
    }

    const ::fb* StageRow(std::int32_t id) const { return ctrl->StageRow(id); }

    GameCtrl* ctrl = nullptr;
    engine::Transform* map = nullptr;
    std::array<engine::Transform*, 5> sections{};
    engine::Transform* final = nullptr;
};

TEST_F(GameCtrlStageTest, SectionsAndAnchorsFollowTheWaveCount) {
    struct Case {
        std::int32_t waves;
        std::vector<float> shownZ;  // the shown sections' z, in order
        float finalZ, spawnZ, barrierZ, teamZ;
    };
    // Sections stand 105.55 apart and MapFinal takes the z of the last one shown: 3 waves give 2 *
    // 105.55 = 211.1. The enemy anchor is at 50 + (waves - 1) * 15.55, so 3 waves give 81.1. The
    // barrier stands 15.5 before it, at 65.6, and the team 40 before it, at 41.1.
    const std::vector<Case> cases{
        {3, {0.0f, 105.55f, 211.1f}, 211.1f, 81.1f, 65.6f, 41.1f},
        {1, {0.0f}, 0.0f, 50.0f, 34.5f, 10.0f},
        {5, {0.0f, 105.55f, 211.1f, 316.65f, 422.2f}, 422.2f, 112.2f, 96.7f, 72.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("combatNum " + std::to_string(c.waves));
        StageObjects();
        EXPECT_TRUE(ctrl->PlaceMapSections(c.waves));
        for (std::size_t i = 0; i < 5; ++i) {
            const bool shown = i < c.shownZ.size();
            EXPECT_EQ(sections[i]->GetGameObject()->ActiveSelf(), shown) << "section " << i + 1;
            // Hidden sections keep their marker: the layout switches them off without moving them.
            EXPECT_NEAR(sections[i]->LocalPosition().z, shown ? c.shownZ[i] : 999.0f, 1e-3f);
            // Only z is laid out; x stays as the scene gave it.
            EXPECT_EQ(sections[i]->LocalPosition().x, 1.0f);
        }
        EXPECT_NEAR(final->LocalPosition().z, c.finalZ, 1e-3f);
        EXPECT_EQ(final->LocalPosition().x, 3.0f);
        EXPECT_NEAR(ctrl->enemySpawn->Position().z, c.spawnZ, 1e-3f);
        // The enemy anchor takes x and y from MapFinal but has a z of its own.
        EXPECT_EQ(ctrl->enemySpawn->Position().x, 3.0f);
        EXPECT_EQ(ctrl->enemySpawn->Position().y, 0.5f);
        EXPECT_NEAR(ctrl->barrierSpawn->Position().z, c.barrierZ, 1e-3f);
        EXPECT_NEAR(ctrl->teamInitPos.z, c.teamZ, 1e-3f);
        // The controller's own object is moved to the team's start as well.
        EXPECT_NEAR(ctrl->GetTransform()->Position().z, c.teamZ, 1e-3f);
        // The next pass makes objects with the same names, so these must be gone at once; a normal
        // destroy waits for the end of a frame, and none runs here. Destroying the map takes its
        // sections and MapFinal with it.
        engine::Object::DestroyImmediate(map->GetGameObject());
        engine::Object::DestroyImmediate(ctrl->enemySpawn->GetGameObject());
        engine::Object::DestroyImmediate(ctrl->barrierSpawn->GetGameObject());
    }
}

TEST_F(GameCtrlStageTest, SixWavesShowEverySectionAndKeepTheAnchors) {
    StageObjects();
    ctrl->teamInitPos = {0, 0, -3};
    // One wave more than there are sections. All five are shown, the last at 4 * 105.55 = 422.2,
    // but MapFinal, both anchors and the team's start keep their markers. The call still counts as
    // a success.
    EXPECT_TRUE(ctrl->PlaceMapSections(6));
    for (engine::Transform* s : sections)
        EXPECT_TRUE(s->GetGameObject()->ActiveSelf());
    EXPECT_NEAR(sections[4]->LocalPosition().z, 422.2f, 1e-3f);
    EXPECT_EQ(final->LocalPosition().z, 7.0f);
    EXPECT_EQ(ctrl->enemySpawn->Position().z, -1.0f);
    EXPECT_EQ(ctrl->barrierSpawn->Position().z, -2.0f);
    EXPECT_EQ(ctrl->teamInitPos.z, -3.0f);
}

TEST_F(GameCtrlStageTest, AStageSceneWithoutItsMapPartsIsReportedAndSkipped) {
    flow_test::LogCapture log;
    StageObjects();
    // Section 2 is among those that 3 waves need, so its absence must be reported.
    engine::Object::DestroyImmediate(sections[1]->GetGameObject());
    EXPECT_FALSE(ctrl->PlaceMapSections(3));
    EXPECT_EQ(log.Count("no section \"Map2\""), 1u);
    // A missing section makes the result false but does not stop the layout: the anchor gets its
    // usual place for 3 waves.
    EXPECT_NEAR(ctrl->enemySpawn->Position().z, 81.1f, 1e-3f);  // the rest is laid out
    engine::Object::DestroyImmediate(final->GetGameObject());
    EXPECT_FALSE(ctrl->PlaceMapSections(3));
    EXPECT_EQ(log.Count("has no \"Map/MapFinal\""), 1u);
}

TEST_F(GameCtrlStageTest, TheLoadingWindowClosesAfterSomeModesOnly) {
    struct Case {
        GT last;
        GameCtrl::GameStatus status;
        bool closes;
    };
    // After AtkCity and Replay the window closes even from Menu. After PVP it depends on the
    // status: EndWin closes it, Menu does not. Boss with EndWin shows that the status alone is not
    // enough.
    for (const Case& c : std::vector<Case>{{GT::AtkCity, GameCtrl::GameStatus::Menu, true},
                                           {GT::Replay, GameCtrl::GameStatus::Menu, true},
                                           {GT::Boss, GameCtrl::GameStatus::EndWin, false},
                                           {GT::PVP, GameCtrl::GameStatus::EndWin, true},
                                           {GT::PVP, GameCtrl::GameStatus::Menu, false}}) {
        // A fresh link for each case, so a close noted for an earlier one is not counted again.
        BattleLinks::SetUIControls(std::make_shared<IUIControlsLinks>());
        ctrl->lastGameType = c.last;
        ctrl->curGameStatus = c.status;
        ctrl->LayoutStage(nullptr, true);
        EXPECT_EQ(Has(BattleLinks::UIControls().Calls(), "SceneLoadWindow.CloseView"), c.closes)
            << "after type " << static_cast<int>(c.last);
        // Whatever the status was before, the layout ends in Menu.
        EXPECT_EQ(ctrl->curGameStatus, GameCtrl::GameStatus::Menu);
    }
}

TEST_F(GameCtrlStageTest, AMapFightBuildsNothingAndFiresNoGameOverButStartsTheLogs) {
    ctrl->SetGameType(GT::WorldMap_PVE, 0);
    int ran = 0;
    ctrl->LayoutStage([&ran] { ++ran; }, true);
    // The callback runs during the call, although a map fight fires no "GameOver".
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(Fired().find("GameOver"), std::string::npos);
    EXPECT_EQ(ctrl->gameType(), GT::WorldMap_PVE);
    EXPECT_EQ(FightTaskLog::Instance().BattleType, static_cast<std::int32_t>(GT::WorldMap_PVE));
    EXPECT_TRUE(Has(BattleLinks::Boot().Calls(), "ResLoading.fSetLoadPro 1 正在进入游戏... false"));
    EXPECT_TRUE(ctrl->bEnterGame);
    // 15 frames are 0.3 s, enough to pass the 0.2 s after which the start-up screen closes.
    Frames(15);  // 0.2 s of game time later
    EXPECT_TRUE(Has(BattleLinks::Boot().Calls(), "ResLoading.Close"));
}

TEST_F(GameCtrlStageTest, TheWorldMapReturnLoadsNothingAndTellsTheScripts) {
    // The stage itself is valid, so the missing load is due to the world-map flag and not to a bad
    // stage id.
    Stages({{"Stage1", 2}});
    FightTeam* team = MakeTeam();
    team->curGuan = 1;
    ctrl->IsFromWorldMapScene = true;
    ClearFired();
    ctrl->EnterGuanQia(nullptr, false);
    EXPECT_NE(Fired().find("WorldMapSceneEnter"), std::string::npos);
    // The flag serves one return: entering the stage uses it up.
    EXPECT_FALSE(ctrl->IsFromWorldMapScene);
    EXPECT_EQ(ctrl->gameType(), GT::PVE);
    Frames(30);
    EXPECT_TRUE(recorder.seen.empty());
}

TEST_F(GameCtrlStageTest, AnInvalidStageLoadsNothing) {
    Stages({{"Stage1", 2}});
    FightTeam* team = MakeTeam();
    // The table has one row with id 1, so 0 and -1 lie below the valid range and 2 lies past its
    // end.
    for (std::int32_t id : {0, -1, 2}) {
        team->curGuan = id;
        ctrl->EnterGuanQia(nullptr, false);
        Frames(20);
        EXPECT_TRUE(recorder.seen.empty()) << "stage " << id;
    }
}

TEST_F(GameCtrlStageTest, StartUpConstantsThatAreNoWholeNumbersKeepTheirDefaultsAndAreReportedOnce) {
    flow_test::LogCapture log;
    // "12x" is refused as a whole, not read as 12, while the spaces around 7 are accepted.
    Constants({{"heroEnergy", "12x"}, {"endless_skip", " 7 "}});
    ctrl->InitGame();
    // Run again with the same constants, so that a second report of the bad value would show in
    // the count.
    ctrl->InitGame();
    EXPECT_EQ(GlobalData::energyMax, 1000);
    EXPECT_EQ(ctrl->atkCitySkipParam, 7);
    EXPECT_EQ(log.Count("\"heroEnergy\""), 1u);
    EXPECT_TRUE(ctrl->isEnterGame);
    Constants({{"heroEnergy", "1500"}, {"endless_skip", "abc"}});
    ctrl->InitGame();
    EXPECT_EQ(GlobalData::energyMax, 1500);
    // A bad value brings back the default 0; the 7 read earlier is not kept.
    EXPECT_EQ(ctrl->atkCitySkipParam, 0);
}

TEST_F(GameCtrlStageTest, InitGameEntersTheStageAndLaysItOutBeforeGameOver) {
    WriteScene("Stage1", kStageObjects);
    // Two waves put the enemy anchor at 50 + 15.55 = 65.55 and the barrier 15.5 before it, at
    // 50.05.
    Stages({{"Stage1", 2}});
    FightTeam* team = MakeTeam();
    team->curGuan = 1;
    ClearFired();
    ctrl->InitGame();
    // The map's name is set during the call, before the load has had a frame to finish.
    EXPECT_EQ(team->curMapName, "Stage1");
    // "GameOver" is the sign that the layout is done, so the checks below wait for it.
    ASSERT_TRUE(RunUntil([this] { return Fired().find("GameOver") != std::string::npos; }));
    EXPECT_EQ(ctrl->m_lastSceneName, "Stage1");
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Stage1");
    // The test never sets the anchors. They must have been found in the loaded scene, and they are
    // checked before being used.
    ASSERT_TRUE(ctrl->enemySpawn);
    EXPECT_NEAR(ctrl->enemySpawn->Position().z, 65.55f, 1e-3f);
    ASSERT_TRUE(ctrl->barrierSpawn);
    EXPECT_NEAR(ctrl->barrierSpawn->Position().z, 50.05f, 1e-3f);
    EXPECT_EQ(ctrl->reportGuanId, 1);
    EXPECT_TRUE(ctrl->bEnterGame);
    EXPECT_EQ(ctrl->curGameStatus, GameCtrl::GameStatus::Menu);
    Frames(15);
    EXPECT_TRUE(Has(BattleLinks::Boot().Calls(), "ResLoading.Close"));
}

TEST_F(GameCtrlStageTest, AFailedStageLoadLaysNothingOutAndClosesTheScreens) {
    // The row is valid but no scene file has this name, so the entry gets as far as the load and
    // fails there.
    Stages({{"NoSuchStage", 2}});
    FightTeam* team = MakeTeam();
    team->curGuan = 1;
    ClearFired();
    ctrl->EnterGuanQia(nullptr, false);
    Frames(40);
    EXPECT_EQ(Fired().find("GameOver"), std::string::npos);
    EXPECT_TRUE(Has(BattleLinks::Boot().Calls(), "ResLoading.Close"));
    EXPECT_TRUE(Has(BattleLinks::UIControls().Calls(), "SceneLoadWindow.CloseView"));
    // The game must not count as entered when the stage could not be loaded.
    EXPECT_FALSE(ctrl->bEnterGame);
}

}  // namespace

namespace {

// The stage ids the enemy spawner is asked for, through the controller's spawner calls.
struct SpawnerCalls {
    SpawnerCalls() {
        at = Rw::Patch::Registry::Instance().Find("GameCtrl", "SpawnStageEnemies");
        spread = Rw::Patch::Registry::Instance().Find("GameCtrl", "SpawnStageEnemiesE");
        at->Set<void(GameCtrl*, std::int32_t, std::function<void()>)>(
            [](GameCtrl*, std::int32_t stageId, std::function<void()> done) {
                Ids().push_back(stageId);
                // This form answers at once, so a layout that waits for it goes on within the same
                // call.
                if (done) done();
            });
        // The spread form answers two frames later.
        spread->Set<void(GameCtrl*, std::int32_t, std::function<void()>)>(
            [](GameCtrl* ctrl, std::int32_t stageId, std::function<void()> done) {
                // Noted as a negative number to tell the two forms apart: stage 1 gives -1 here
                // and 1 in the other form.
                Ids().push_back(-stageId);
                // The callback is passed as a parameter, not captured. A coroutine keeps its
                // parameters in its own frame, while captures would be gone with the temporary
                // lambda at the first wait.
                ctrl->StartCoroutine([](std::function<void()> d) -> engine::Coroutine {
                    auto f1 = engine::NextFrame{};
                    co_await f1;
                    auto f2 = engine::NextFrame{};
                    co_await f2;
                    if (d) d();
                }(std::move(done)));
            });
        // The list is shared by all instances, so ids from an earlier test must go.
        Ids().clear();
    }
    ~SpawnerCalls() {
        at->Clear();
        spread->Clear();
    }
    static std::vector<std::int32_t>& Ids() {
        static std::vector<std::int32_t> ids;
        return ids;
    }
    Rw::Patch::SlotBase* at = nullptr;
    Rw::Patch::SlotBase* spread = nullptr;
};

// The battle log's calls the stage entry makes.
class LoggingTargeting : public ITargetingLinks {
public:
    void FightLogSetGuanQiaNextClick(bool value) override { nextClicks.push_back(value); }
    std::vector<bool> nextClicks;
};

TEST_F(GameCtrlStageTest, TheLayoutAsksTheSpawnerForTheFirstWaveOfTheStageOnly) {
    SpawnerCalls spawner;
    Stages({{"Stage1", 1}, {"Stage2", 3}});
    FightTeam* team = MakeTeam();
    team->curGuan = 2;
    ctrl->LayoutStage(nullptr, false);
    ctrl->LayoutStage(nullptr, true);  // a map fight builds no enemies
    // In the endless mode the stage comes from randomGuan, not from curGuan, so this layout asks
    // for 1 although curGuan is still 2.
    team->bEndless = true;
    team->randomGuan = 1;
    ctrl->LayoutStage(nullptr, false);
    // One request from each of the two normal layouts and none from the map fight. Stage 2 has
    // three waves but is asked for once.
    EXPECT_EQ(SpawnerCalls::Ids(), (std::vector<std::int32_t>{2, 1}));
}

TEST_F(GameCtrlStageTest, LeavingAFinishedFightStandsTheFirstWaveAgain) {
    SpawnerCalls spawner;
    auto targeting = std::make_shared<LoggingTargeting>();
    BattleLinks::SetTargeting(targeting);
    Stages({{"Stage1", 2}});
    FightTeam* team = MakeTeam();
    team->curGuan = 1;
    // Not handed to the controller, which must find the object by its name when the fight is left.
    engine::GameObject* spawn = engine::GameObject::Create("EnemySpawn");
    engine::GameObject* barrier = engine::GameObject::Create("BarrierSpawn");
    // Starts hidden, so that seeing it active later proves that leaving the fight shows it again.
    barrier->SetActive(false);
    ctrl->barrierSpawn = barrier->GetTransform();
    ctrl->bEnvironmentTriggleEable = true;
    ctrl->ExitFightTeam();
    EXPECT_EQ(ctrl->enemySpawn.Get(), spawn->GetTransform());
    EXPECT_EQ(SpawnerCalls::Ids(), std::vector<std::int32_t>{1});
    EXPECT_FALSE(ctrl->bEnvironmentTriggleEable);
    EXPECT_TRUE(barrier->ActiveSelf());
    EXPECT_FALSE(spawn->ActiveSelf());  // the soldiers hidden
    EXPECT_EQ(targeting->nextClicks, std::vector<bool>{false});
    BattleLinks::SetTargeting(nullptr);
}

TEST_F(GameCtrlStageTest, WithoutAnEnemySpawnPointLeavingIsReportedAndSpawnsNothing) {
    SpawnerCalls spawner;
    flow_test::LogCapture log;
    // The scene holds no enemy anchor and the controller was given none, so the search by name
    // fails.
    ctrl->ExitFightTeam();
    EXPECT_TRUE(SpawnerCalls::Ids().empty());
    EXPECT_EQ(log.Count("no \"EnemySpawn\""), 1u);
}

TEST_F(GameCtrlStageTest, TheFrameSpreadFormWaitsForTheSpreadWave) {
    SpawnerCalls spawner;
    Stages({{"Stage1", 1}});
    FightTeam* team = MakeTeam();
    team->curGuan = 1;
    StageObjects();
    ClearFired();
    int ran = 0;
    // Starts the after-load sequence directly, without a scene load, so its steps can be counted
    // in frames.
    ctrl->StartCoroutine(ctrl->LoadSceneOver([&ran] { ++ran; }, false, 1, StageRow(1), "Stage1"));
    Frames(7);  // one step a frame: the spread wave is asked for in the sixth
    EXPECT_EQ(SpawnerCalls::Ids(), std::vector<std::int32_t>{-1});
    // The wave has been asked for, but its answer comes two frames later and the sequence must
    // hold the callback until then.
    EXPECT_EQ(ran, 0);
    ASSERT_TRUE(RunUntil([this] { return Fired().find("GameOver") != std::string::npos; }, 30));
    EXPECT_EQ(ran, 1);
    // One wave leaves the enemy anchor at its base of 50.
    EXPECT_NEAR(ctrl->enemySpawn->Position().z, 50.0f, 1e-3f);
    Frames(25);  // 0.5 s: the start-up screen waits 0.6 s here
    EXPECT_FALSE(Has(BattleLinks::Boot().Calls(), "ResLoading.Close"));
    // Brings the total to 35 frames, 0.7 s, which is past the wait of 0.6 s.
    Frames(10);
    EXPECT_TRUE(Has(BattleLinks::Boot().Calls(), "ResLoading.Close"));
}

}  // namespace

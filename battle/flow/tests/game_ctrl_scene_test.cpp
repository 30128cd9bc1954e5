// The battle controller's scene loading: the single battle scene (unload first, strip the start
// scene), the after-load sequence, loads that load nothing, failures that close the loading
// screens and tell the caller, additive loads, the scene cache rule and the lighting pass.
#include <gtest/gtest.h>

#include "assets/pool_manager.h"
#include "battle/flow/tests/scene_fixture.h"
#include "battle/targeting/fast_find_target_mgr.h"
#include "battle/units/i_boot_links.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/i_ui_controls_links.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_manager.h"

namespace {

using engine::SceneManager;
using flow_test::SceneAsset;
using flow_test::SceneFixture;

// Writes three scene files and makes one controller for each test. The tests ask the controller
// for loads, let frames pass and then compare the recorder's load and unload events with what
// SceneManager shows. The frame counts here go by 0.02 s a frame, so 6 frames are 0.12 s.
class GameCtrlSceneTest : public SceneFixture {
protected:
    GameCtrlSceneTest() {
        WriteScene("Map1");
        WriteScene("Map2");
        WriteScene("Extra");
        ctrl = MakeCtrl();
    }
    // The search trees are static and outlive the controller. One left behind would break the next
    // test that expects no tree right after a load.
    ~GameCtrlSceneTest() override { FastFindTargetMgr::Reset(); }

    // Loads the battle scene and waits for its callback.
    void Load(const std::string& name, bool reset = false) {
        int ran = 0;
        // The callback must come later, from the load sequence, so frames are pumped until it has
        // run. The ASSERT macros need a function returning void, and a failure leaves this helper
        // but not the test that called it.
        ctrl->LoadingScene(
            name, [&ran] { ++ran; }, reset);
        ASSERT_TRUE(RunUntil([&ran] { return ran > 0; }));
        EXPECT_EQ(ran, 1);
    }

    GameCtrl* ctrl = nullptr;
};

TEST_F(GameCtrlSceneTest, TheSceneShowingIsNotLoadedAgainAndTheCallbackRunsAfterTheSequence) {
    Load("Map1");
    EXPECT_EQ(ctrl->m_lastSceneName, "Map1");
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Map1");
    // Checked before another frame passes, because the callback runs ahead of the tree build.
    EXPECT_EQ(FastFindTargetMgr::GetFastQuadTree(enFastQuadTreeClassify::Battle), nullptr);
    Frames(6);  // 0.1 s after the callback the search tree of the new map is built
    EXPECT_NE(FastFindTargetMgr::GetFastQuadTree(enFastQuadTreeClassify::Battle), nullptr);
    // Drops the events of the first load, so the empty check at the end speaks for the second
    // request alone.
    recorder.seen.clear();
    int ran = 0;
    ctrl->LoadingScene(
        "Map1", [&ran] { ++ran; }, false);
    Frames(14);  // 0.28 s: the sequence's three waits are not over
    EXPECT_EQ(ran, 0);
    // 20 frames are 0.4 s, so the waits together last longer than 0.28 s but end by then. A
    // request for the scene already showing still goes through them before it calls back.
    Frames(6);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(recorder.seen.empty());
}

TEST_F(GameCtrlSceneTest, ResettingTheSameSceneUnloadsItAndLoadsItAgain) {
    Load("Map1");
    recorder.seen.clear();
    Load("Map1", true);
    // Comparing the whole vector fixes the order as well as the set: the unload must be over
    // before the load, and no further event may appear.
    EXPECT_EQ(recorder.seen,
              (std::vector<std::string>{"unloaded " + SceneAsset("Map1"), "loaded " + SceneAsset("Map1")}));
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Map1");
}

TEST_F(GameCtrlSceneTest, AnotherSceneUnloadsTheActiveOneFirst) {
    Load("Map1");
    recorder.seen.clear();
    Load("Map2");
    EXPECT_EQ(recorder.seen,
              (std::vector<std::string>{"unloaded " + SceneAsset("Map1"), "loaded " + SceneAsset("Map2")}));
    // The old scene must be gone from the scene manager too, not just inactive.
    EXPECT_FALSE(SceneManager::GetSceneByName("Map1").IsValid());
    EXPECT_EQ(ctrl->m_lastSceneName, "Map2");
}

TEST_F(GameCtrlSceneTest, TheFirstLoadFromTheStartSceneStripsOnlyItsCameraAndLight) {
    std::vector<engine::Ref<engine::GameObject>> roots;
    for (const char* name : {"Main Camera", "Directional Light", "Keep"})
        roots.emplace_back(engine::GameObject::Create(name));
    // A nested object with a light's name under a root that stays. The child count of 1 checked
    // below shows that stripping the start scene leaves it alone.
    engine::GameObject::Create("Light")->GetTransform()->SetParent(roots[2]->GetTransform(), false);
    // Swaps the fixture's start scene for one holding these three roots, so the first load has
    // something to strip.
    SceneManager::Remove(start);
    SceneManager::AddStartScene("Start", roots);
    Load("Map1");
    // No unload event may appear: the start scene is stripped but stays loaded at index 0, while
    // Map1 becomes the active one.
    EXPECT_EQ(recorder.seen, std::vector<std::string>{"loaded " + SceneAsset("Map1")});
    // A Ref tests false once its object is destroyed, which is how the stripped camera and light
    // show.
    EXPECT_FALSE(roots[0]);
    EXPECT_FALSE(roots[1]);
    ASSERT_TRUE(roots[2]);
    EXPECT_EQ(roots[2]->GetTransform()->ChildCount(), 1);
    EXPECT_EQ(SceneManager::GetSceneAt(0).Name(), "Start");
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Map1");
}

TEST_F(GameCtrlSceneTest, AFailedLoadClosesTheLoadingScreensAndTellsTheCaller) {
    int ran = 0, failed = 0;
    // No file was written under this name, so the load has to fail.
    ctrl->LoadingScene(
        "Missing", [&ran] { ++ran; }, false, [&failed] { ++failed; });
    ASSERT_TRUE(RunUntil([&failed] { return failed > 0; }, 20));
    // Further frames give a late success callback or a second failure report the chance to show up
    // before the counts are read.
    Frames(30);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(Has(BattleLinks::Boot().Calls(), "ResLoading.Close"));
    EXPECT_TRUE(Has(BattleLinks::UIControls().Calls(), "SceneLoadWindow.CloseView"));
    // The failure path must leave prgCB empty as well, not just close the two screens.
    EXPECT_EQ(ctrl->prgCB, nullptr);
}

TEST_F(GameCtrlSceneTest, AFailedUnloadBeforeALoadFailsThatLoad) {
    Load("Map1");
    // Started behind the controller's back, so that its own unload of the same scene is refused.
    // That refusal has to reach the failure callback of the Map2 load.
    scenes->UnloadScene(SceneAsset("Map1"));  // the controller's own unload finds it unloading
    int ran = 0, failed = 0;
    ctrl->LoadingScene(
        "Map2", [&ran] { ++ran; }, false, [&failed] { ++failed; });
    // A fixed number of frames instead of a wait for the failure, so a second report or a late
    // success would be caught too.
    Frames(30);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(Has(BattleLinks::Boot().Calls(), "ResLoading.Close"));
}

TEST_F(GameCtrlSceneTest, TheEditorModeLoadsDirectlyAndReplacesTheActiveScene) {
    // With this switch on the loads bypass the framework's scene component, so their results can
    // be read from SceneManager but not from the recorder.
    GameEntry::Base().EditorResourceMode = true;
    Load("Map1");
    Load("Map2");
    EXPECT_TRUE(recorder.seen.empty());  // the engine's own loads raise no framework events
    EXPECT_FALSE(SceneManager::GetSceneByName("Map1").IsValid());
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Map2");
}

TEST_F(GameCtrlSceneTest, AdditiveLoadsOfTheSameNameWhileLoadingLoadOnce) {
    Load("Map1");
    recorder.seen.clear();
    int first = 0, second = 0;
    ctrl->LoadSceneInMain("Extra", [&first] { ++first; });
    // Asked before any frame has passed, so the first load is still running when the second
    // request arrives.
    ctrl->LoadSceneInMain("Extra", [&second] { ++second; });
    ASSERT_TRUE(RunUntil([&second] { return second > 0; }));
    // Leaves room for a second load event or a late call of the first callback.
    Frames(3);
    EXPECT_EQ(recorder.seen, std::vector<std::string>{"loaded " + SceneAsset("Extra")});
    EXPECT_EQ(first, 0);  // the second request's callback took its place
    EXPECT_EQ(second, 1);
    // An additive load must not take the active place from the battle scene.
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Map1");
    EXPECT_TRUE(ctrl->m_lastAddSceneName.empty());
}

TEST_F(GameCtrlSceneTest, ThePoolsMapIsShownInsteadOfLoadingItsScene) {
    PoolManager* pool = engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    // No scene file named Map_ZS is written, so the callback can run only because this flag makes
    // the controller use the pool's map.
    pool->isNotSceneForMap_ZS = true;
    int ran = 0;
    ctrl->LoadSceneInMain("Map_ZS", [&ran] { ++ran; });
    // Read before any frame passes: with the pool's map the callback runs inside the call itself.
    EXPECT_EQ(ran, 1);
    Frames(5);
    EXPECT_TRUE(recorder.seen.empty());
    // Instance is static, so it is cleared to keep later tests from finding this pool and its
    // flag.
    PoolManager::Instance = nullptr;
}

TEST_F(GameCtrlSceneTest, TheSceneCacheSurvivesWhenAskedOrInTheModesThatKeepIt) {
    ctrl->SetGameType(GameCtrl::GameType::PVE, 1);
    EXPECT_TRUE(ctrl->IsUnloadSceneCache());
    // The mode has not changed since the check above, so the flag alone turns the answer to false.
    ctrl->IsNotUnloadScene = true;
    EXPECT_FALSE(ctrl->IsUnloadSceneCache());
    Load("Map1");
    EXPECT_FALSE(ctrl->IsNotUnloadScene);  // cleared by the load
    // The flag is already cleared here, so the false answers come from the modes themselves.
    for (auto type : {GameCtrl::GameType::Boss, GameCtrl::GameType::AtkCity, GameCtrl::GameType::RobCity,
                      GameCtrl::GameType::GridCity, GameCtrl::GameType::SecretArea}) {
        ctrl->SetGameType(type, 0);
        EXPECT_FALSE(ctrl->IsUnloadSceneCache());
    }
}

TEST_F(GameCtrlSceneTest, TheLightingPassTurnsOffBakedRenderersAndCameraFeatures) {
    engine::GameObject* root = engine::GameObject::Create("Level");
    engine::GameObject* baked = engine::GameObject::Create("Baked");
    baked->GetTransform()->SetParent(root->GetTransform(), false);
    baked->SetActive(false);  // inactive ones too
    auto* bakedRenderer = baked->AddComponent<engine::MeshRenderer>();
    // Index 1 loses its shadows while index 0 on the other renderer keeps them, so index 0 does
    // not count as baked.
    bakedRenderer->SetLightmapIndex(1);
    auto* plain = root->AddComponent<engine::MeshRenderer>();
    plain->SetLightmapIndex(0);
    // The camera is not among the roots handed to the scene below, yet the pass must change it
    // too.
    engine::Camera* camera = engine::GameObject::Create("Cam")->AddComponent<engine::Camera>();
    const engine::LoadedScene scene = SceneManager::Add("Lit", "", {engine::Ref<engine::GameObject>(root)});
    ctrl->StartCoroutine(ctrl->CloseLightingSetting(scene));
    // The pass is a coroutine, so it gets a few frames before its results are read.
    Frames(3);
    EXPECT_FALSE(bakedRenderer->ReceiveShadows());
    EXPECT_EQ(bakedRenderer->ShadowCastingMode(), engine::rendering::ShadowCastingMode::Off);
    EXPECT_TRUE(plain->ReceiveShadows());
    EXPECT_FALSE(camera->UseOcclusionCulling());
    EXPECT_FALSE(camera->AllowHDR());
    EXPECT_FALSE(camera->AllowMSAA());
}

}  // namespace

namespace {

// Counts the replay exits it is asked for.
class ExitingReplay : public IReplayLinks {
public:
    void ReplayExit() override { ++exits; }
    int exits = 0;
};

TEST_F(GameCtrlSceneTest, ALoadClearsBothSidesOfTheLastBattleAndEndsTheReplay) {
    auto replay = std::make_shared<ExitingReplay>();
    // The link is global. It is set back to null at the end so that later tests do not reach this
    // replay.
    BattleLinks::SetReplay(replay);
    FightTeam* team = MakeTeam(4);
    team->playerSpawn = engine::GameObject::Create("PlayerSpawn")->GetTransform();
    ctrl->enemySpawn = engine::GameObject::Create("EnemySpawn")->GetTransform();
    for (int i = 0; i < 2; ++i)
        engine::GameObject::Create("hero")->GetTransform()->SetParent(team->playerSpawn.Get(), false);
    for (int i = 0; i < 3; ++i)
        engine::GameObject::Create("enemy")->GetTransform()->SetParent(ctrl->enemySpawn.Get(), false);
    // With this flag set, the load must also fire the event that clears the world map.
    ctrl->IsFromWorldMapScene = true;
    // Forgets what the set-up fired, because the comparison below is with the whole record.
    ClearFired();
    ctrl->LoadingScene("Map1", nullptr, false);
    // No frame has run yet: the replay's exit and the event belong to the call itself, not to the
    // load that follows.
    EXPECT_EQ(replay->exits, 1);
    EXPECT_EQ(Fired(), "WorldMapSceneClear");
    Frames(1);  // destroyed at the end of the frame
    EXPECT_EQ(team->playerSpawn->ChildCount(), 0);
    EXPECT_EQ(ctrl->enemySpawn->ChildCount(), 0);
    BattleLinks::SetReplay(nullptr);
}

TEST_F(GameCtrlSceneTest, TheResidueOfOtherScenesGoesExceptTheKeptOnes) {
    Load("Map1");
    WriteScene("WorldMap");
    int loaded = 0;
    // Both additive loads share one counter, so the first wait ends above 0 and the second above
    // 1.
    ctrl->LoadSceneInMain("Extra", [&loaded] { ++loaded; });
    ASSERT_TRUE(RunUntil([&loaded] { return loaded > 0; }));
    ctrl->LoadSceneInMain("WorldMap", [&loaded] { ++loaded; });
    ASSERT_TRUE(RunUntil([&loaded] { return loaded > 1; }));
    const engine::LoadedScene extra = SceneManager::GetSceneByName("Extra");
    const engine::LoadedScene world = SceneManager::GetSceneByName("WorldMap");
    // Map1 is passed as the scene to keep. Extra is the residue that must be emptied.
    ctrl->StartCoroutine(ctrl->DestroyResidual(SceneManager::GetSceneByName("Map1")));
    Frames(140);  // 2.8 s
    EXPECT_FALSE(extra.GetRootGameObjects().empty());
    // 160 frames in all are 3.2 s, so the clean-up comes between 2.8 s and 3.2 s after the start.
    Frames(20);
    EXPECT_TRUE(extra.GetRootGameObjects().empty());
    // WorldMap was not the scene passed in, but its objects must stay all the same.
    EXPECT_FALSE(world.GetRootGameObjects().empty());
    EXPECT_FALSE(SceneManager::GetSceneByName("Map1").GetRootGameObjects().empty());
}

}  // namespace

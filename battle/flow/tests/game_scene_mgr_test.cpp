// The world-map and wall-build scenes loaded over the battle scenes: a load that waits for the
// next battle map, the scene objects kept, shown and hidden, the unloads with the scene
// singletons reset first, and the guards when a scene or loader is missing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/worldmap/prefab_loader.h"
#include "battle/flow/game_scene_mgr.h"
#include "battle/flow/tests/scene_fixture.h"
#include "foundation/mono/game_single_mgr.h"
#include "platform/core/game_object.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"

namespace flow_test {
namespace {

// A world-map singleton of the scene that notes when it is reset.
struct SceneSingle : IGameSceneSingle {
    explicit SceneSingle(std::vector<std::string>& log, GameSceneMgr& mgr) : log(log), mgr(mgr) {}
    void Reset() override { log.push_back(std::string("reset map=") + (mgr.worldMapScene ? "yes" : "no")); }
    void OnInit() override {}
    void OnRegisterAfter() override {}
    std::vector<std::string>& log;
    GameSceneMgr& mgr;
};

class GameSceneMgrTest : public SceneFixture {
protected:
    GameSceneMgrTest() {
        WriteScene("WorldMap", R"([{"name": "Terrain"}, {"name": "Clouds"}])");
        WriteScene("Map1");
        WriteScene("Map2_gongchengzhan5", R"([{"name": "Wall"}])");
        WriteScene("Menu");
        ModuleCenter::SetassetLoader(std::make_unique<WorldMapSystem::AssetLoad::AssetLoader>());
        single = std::make_shared<SceneSingle>(log, mgr);
        GameSingleMgr::Register(single);
    }
    ~GameSceneMgrTest() override {
        GameSingleMgr::UnRegister(single.get());
        SceneEntityBase::SetCurAssetLoader(nullptr);
        ModuleCenter::SetassetLoader(nullptr);
    }

    void LoadScene(const std::string& name) {
        scenes->LoadScene(SceneAsset(name), 0);
        Frames(2);
    }
    bool Loaded(const std::string& name) { return engine::SceneManager::GetSceneByName(name).IsValid(); }

    GameSceneMgr mgr;
    std::vector<std::string> log;
    std::shared_ptr<SceneSingle> single;
};

TEST_F(GameSceneMgrTest, ALaterLoadWaitsForABattleMapNotForTheWorldMapItself) {
    EXPECT_EQ(mgr.worldMapScenePath, "WorldMap");
    EXPECT_EQ(mgr.wallBuildScenePath, "Map2_gongchengzhan5");
    std::vector<WorldMapScene*> got;
    mgr.load([&](WorldMapScene* scene) { got.push_back(scene); }, false);
    LoadScene("Menu");
    LoadScene("WorldMap");  // its name does not start with "Map"
    EXPECT_TRUE(got.empty());
    EXPECT_FALSE(mgr.isStartLoad);
    ASSERT_TRUE(mgr.loadScene);
    scenes->UnloadScene(SceneAsset("WorldMap"));
    Frames(2);

    LoadScene("Map1");
    EXPECT_FALSE(mgr.loadScene);
    EXPECT_TRUE(mgr.isStartLoad);
    ASSERT_TRUE(RunUntil([&] { return !got.empty(); }));
    ASSERT_EQ(got.size(), 1u);
    ASSERT_EQ(got[0], mgr.worldMapScene.get());
    ASSERT_NE(got[0], nullptr);
    EXPECT_EQ(got[0]->CurScene().Name(), "WorldMap");
    EXPECT_EQ(got[0]->RootObjects().size(), 2u);
}

TEST_F(GameSceneMgrTest, ASecondImmediateLoadBeforeTheFirstEndsGetsNoSceneAndHideShowTheMap) {
    std::vector<std::string> got;
    mgr.load([&](WorldMapScene* scene) { got.push_back(scene ? scene->CurScene().Name() : "none"); }, true);
    mgr.load([&](WorldMapScene* scene) { got.push_back(scene ? scene->CurScene().Name() : "none"); }, true);
    EXPECT_EQ(got, std::vector<std::string>{"none"});
    ASSERT_TRUE(RunUntil([&] { return got.size() == 2; }));
    EXPECT_EQ(got, (std::vector<std::string>{"none", "WorldMap"}));

    mgr.hide();
    for (const auto& root : mgr.worldMapScene->RootObjects())
        EXPECT_FALSE(root->ActiveSelf());
    mgr.show();
    for (const auto& root : mgr.worldMapScene->RootObjects())
        EXPECT_TRUE(root->ActiveSelf());
}

TEST_F(GameSceneMgrTest, UnLoadResetsTheSceneSinglesFirstAndLetsTheNextLoadLoadAgain) {
    bool loaded = false;
    mgr.load([&](WorldMapScene* scene) { loaded = scene != nullptr; }, true);
    ASSERT_TRUE(RunUntil([&] { return loaded; }));
    bool unloaded = false;
    mgr.unLoad([&] { unloaded = true; });
    EXPECT_EQ(log, std::vector<std::string>{"reset map=yes"});
    EXPECT_FALSE(mgr.isStartLoad);
    EXPECT_EQ(mgr.worldMapScene, nullptr);
    EXPECT_FALSE(unloaded);  // it runs with the framework's unload
    ASSERT_TRUE(RunUntil([&] { return unloaded; }));
    EXPECT_FALSE(Loaded("WorldMap"));

    loaded = false;
    mgr.load([&](WorldMapScene* scene) { loaded = scene != nullptr; }, true);
    ASSERT_TRUE(RunUntil([&] { return loaded; }));
    EXPECT_TRUE(Loaded("WorldMap"));
}

TEST_F(GameSceneMgrTest, TheWallBuildLoadTakesTheWaitingStepsPlaceAndReturnUnloadsIt) {
    std::vector<std::string> got;
    mgr.load([&](WorldMapScene* scene) { got.push_back(scene ? "map" : "map none"); }, false);
    mgr.changeToWallBuild([&](WallBuildScene* scene) { got.push_back(scene ? "wall" : "wall none"); }, true);
    EXPECT_TRUE(mgr.isStartLoad);
    ASSERT_TRUE(RunUntil([&] { return !got.empty(); }));
    // One step waits at a time: the wall-build load replaced the world map's waiting step.
    EXPECT_EQ(got, std::vector<std::string>{"wall"});
    EXPECT_FALSE(mgr.loadScene);
    ASSERT_NE(mgr.wallBuildScene, nullptr);
    EXPECT_EQ(mgr.wallBuildScene->CurScene().Name(), "Map2_gongchengzhan5");

    mgr.returnToWorldMap();
    EXPECT_EQ(mgr.wallBuildScene, nullptr);
    Frames(2);
    EXPECT_FALSE(Loaded("Map2_gongchengzhan5"));

    // No world map stood behind the wall-build scene: the next load loads one.
    EXPECT_FALSE(mgr.isStartLoad);
    WorldMapScene* map = nullptr;
    bool answered = false;
    mgr.load(
        [&](WorldMapScene* scene) {
            answered = true;
            map = scene;
        },
        true);
    ASSERT_TRUE(RunUntil([&] { return answered; }));
    EXPECT_NE(map, nullptr);
}

TEST_F(GameSceneMgrTest, MissingScenesAndLoadersAreReportedAndNothingIsUsed) {
    LogCapture errors;
    bool ran = false;
    mgr.unLoad([&] { ran = true; });  // no world map loaded: the action runs at once
    EXPECT_TRUE(ran);
    EXPECT_EQ(log, std::vector<std::string>{"reset map=no"});
    mgr.returnToWorldMap();
    mgr.hide();
    mgr.show();
    mgr.LeaveMapScene();  // no entity loader
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(errors.Count("no world-map scene is loaded"), 1u);
    EXPECT_EQ(errors.Count("no wall-build scene is loaded"), 1u);
    EXPECT_EQ(errors.Count("no scene entity asset loader"), 1u);

    // A load that fails answers with no scene and leaves the map unloaded for the next try.
    mgr.worldMapScenePath = "NoSuchMap";
    std::vector<bool> got;
    mgr.load([&](WorldMapScene* scene) { got.push_back(scene != nullptr); }, true);
    ASSERT_TRUE(RunUntil([&] { return !got.empty(); }));
    EXPECT_EQ(got, std::vector<bool>{false});
    EXPECT_FALSE(mgr.isStartLoad);
    mgr.worldMapScenePath = "WorldMap";
    mgr.load([&](WorldMapScene* scene) { got.push_back(scene != nullptr); }, true);
    ASSERT_TRUE(RunUntil([&] { return got.size() == 2; }));
    EXPECT_EQ(got, (std::vector<bool>{false, true}));
}

TEST_F(GameSceneMgrTest, EnterAndLeaveTheMapSceneWrapTheActiveSceneAndEmptyTheEntityLoader) {
    auto entities = std::make_shared<WorldMapSystem::AssetLoad::PrefabLoader>();
    SceneEntityBase::SetCurAssetLoader(entities);
    mgr.EnterMapScene();
    ASSERT_NE(mgr.mapScene, nullptr);
    EXPECT_EQ(mgr.mapScene->CurScene(), engine::SceneManager::GetActiveScene());
    mgr.LeaveMapScene();
    EXPECT_EQ(mgr.mapScene, nullptr);
    EXPECT_EQ(log, std::vector<std::string>{"reset map=no"});

    // Binding a scene gathers its roots and its elements and makes it the active scene (the
    // elements' loaded-then-active order is the map core's test).
    WorldMapScene scene;
    scene.SetCurScene(start);
    EXPECT_TRUE(scene.RootObjects().empty());
    EXPECT_TRUE(scene.m_LoadedList.empty());
    EXPECT_EQ(engine::SceneManager::GetActiveScene(), start);
}

}  // namespace
}  // namespace flow_test

namespace flow_test {
namespace {

// The scripts' side: the statics by name on the one manager, a script function as the callback.
TEST_F(GameSceneMgrTest, TheScriptsLoadAndUnloadTheWorldMapThroughTheStatics) {
    lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    env->DoString(R"(
seen = {}
CS.GameSceneMgr.Load(function(scene) seen[#seen + 1] = scene.CurScene.name end, true)
)",
                  "load");
    ASSERT_TRUE(RunUntil([&] { return env->DoString("return #seen", "n")[0].As<int>() == 1; }));
    EXPECT_EQ(env->DoString("return seen[1]", "name")[0].As<std::string>(), "WorldMap");
    EXPECT_TRUE(GameSceneMgr::Inst().isStartLoad);
    env->DoString("CS.GameSceneMgr.Hide() CS.GameSceneMgr.UnLoad(function() seen[#seen + 1] = 'gone' end)",
                  "unload");
    ASSERT_TRUE(RunUntil([&] { return env->DoString("return #seen", "n")[0].As<int>() == 2; }));
    EXPECT_EQ(GameSceneMgr::Inst().worldMapScene, nullptr);
    EXPECT_FALSE(Loaded("WorldMap"));
    GameSceneMgr::m_Inst.reset();
}

}  // namespace
}  // namespace flow_test

/*
 * Loads and unloads two extra scenes through one manager, with the static calls forwarding to the
 * instance methods. load and changeToWallBuild each pack their work into the single loadScene
 * slot, which is run at once or later by OnSceneLoaded. The asset loader answers with a scene
 * object, which the manager stores before it passes a raw pointer to the caller's callback.
 * isStartLoad links the paths: both load steps set it, and unLoad, a failed map load or a return
 * without a world map clears it.
 */
#include "battle/flow/game_scene_mgr.h"

#include <exception>
#include <utility>

#include "assets/worldmap/prefab_loader.h"
#include "foundation/mono/game_single_mgr.h"
#include "util/p.h"

namespace {

// The world-map singletons of the scene; an error in one is logged, never thrown at the caller.
void ResetSceneSingles() {
    try {
        GameSingleMgr::Reset(GameSingleType::Scene);
    } catch (...) {
        P::LogException(std::current_exception());
    }
}

}  // namespace

GameSceneMgr::GameSceneMgr()
    : worldMapScenePath("WorldMap"),
      wallBuildScenePath("Map2_gongchengzhan5"),
      m_self(std::make_shared<GameSceneMgr*>(this)) {
    RW_PATCH_CTOR(GameSceneMgr);
    m_sceneLoadedId = engine::SceneLoadedNotice::sceneLoaded().AddListener(engine::Owned(
        m_self,
        [this](engine::LoadedScene scene, engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); }));
}

GameSceneMgr::~GameSceneMgr() {
    // The listener captures this, so it is taken off the notice by its saved id before the members
    // go.
    engine::SceneLoadedNotice::sceneLoaded().RemoveListener(m_sceneLoadedId);
}

GameSceneMgr& GameSceneMgr::Inst() {
    RW_PATCH_STATIC(GameSceneMgr, Inst);
    // A plain check without a lock, which holds only because the manager is used from one thread.
    if (!m_Inst) m_Inst = std::make_unique<GameSceneMgr>();
    return *m_Inst;
}

void GameSceneMgr::Load(WorldMapFun fun, bool isImmediately) {
    RW_PATCH_STATIC(GameSceneMgr, Load, fun, isImmediately);
    Inst().load(std::move(fun), isImmediately);
}

void GameSceneMgr::ChangeToWallBuild(WallBuildFun fun, bool isImmediately) {
    RW_PATCH_STATIC(GameSceneMgr, ChangeToWallBuild, fun, isImmediately);
    Inst().changeToWallBuild(std::move(fun), isImmediately);
}

void GameSceneMgr::Hide() {
    RW_PATCH_STATIC(GameSceneMgr, Hide);
    Inst().hide();
}

void GameSceneMgr::Show() {
    RW_PATCH_STATIC(GameSceneMgr, Show);
    Inst().show();
}

void GameSceneMgr::UnLoad(std::function<void()> action) {
    RW_PATCH_STATIC(GameSceneMgr, UnLoad, action);
    Inst().unLoad(std::move(action));
}

void GameSceneMgr::ReturnToWorldMap() {
    RW_PATCH_STATIC(GameSceneMgr, ReturnToWorldMap);
    Inst().returnToWorldMap();
}

void GameSceneMgr::EnterMapScene() {
    RW_PATCH(GameSceneMgr, EnterMapScene);
    auto scene = std::make_unique<WorldMapScene>();
    // The wrapper is filled before it is stored, so mapScene still holds the earlier one while
    // SetCurScene runs. The assignment below then destroys that earlier one.
    scene->SetCurScene(engine::SceneManager::GetActiveScene());
    mapScene = std::move(scene);
}

void GameSceneMgr::LeaveMapScene() {
    RW_PATCH(GameSceneMgr, LeaveMapScene);
    // Drops only the wrapper; its UnLoad is not called here, so the engine scene itself is left
    // alone. The entity assets go next, and the singletons are reset last, whether or not a loader
    // was there.
    mapScene.reset();
    if (WorldMapSystem::AssetLoad::IAssetLoader* loader = SceneEntityBase::CurAssetLoader())
        loader->UnLoadAll();
    else
        P::LogError("GameSceneMgr.LeaveMapScene: no scene entity asset loader");
    ResetSceneSingles();
}

void GameSceneMgr::load(WorldMapFun fun, bool isImmediately) {
    RW_PATCH(GameSceneMgr, load, fun, isImmediately);
    std::weak_ptr<GameSceneMgr*> self = m_self;
    // The step holds a weak pointer instead of this, because it and the loader's answer may run
    // after the manager is destroyed. There is one slot: a second request made before the first
    // has run replaces it together with its callback.
    loadScene = [self, fun] {
        auto alive = self.lock();
        if (!alive) return;
        GameSceneMgr& mgr = **alive;
        // Checked when the step runs, not when Load is called. The callback then gets whatever map
        // is held now, which is null while an earlier load is still under way, so callbacks must
        // accept null.
        if (mgr.isStartLoad) {
            if (fun) fun(mgr.worldMapScene.get());
            return;
        }
        // Set before the loader is called, so that a failure answered inside that call can still
        // clear it.
        mgr.isStartLoad = true;
        ModuleCenter::assetLoader().LoadScene<WorldMapScene>(
            mgr.worldMapScenePath, std::function<void(std::unique_ptr<WorldMapScene>)>(
                                       [self, fun](std::unique_ptr<WorldMapScene> scene) {
                                           auto alive = self.lock();
                                           if (!alive) return;
                                           GameSceneMgr& mgr = **alive;
                                           // A load that failed leaves the map unloaded, so the next Load
                                           // tries again.
                                           if (!scene) mgr.isStartLoad = false;
                                           // Stored first, so the manager owns the scene by the
                                           // time the callback sees the raw pointer. The callback
                                           // must not delete it.
                                           mgr.worldMapScene = std::move(scene);
                                           if (fun) fun(mgr.worldMapScene.get());
                                       }));
    };
    if (isImmediately) {
        // The step is moved out and the slot emptied before it runs. A callback may then queue a
        // new load without overwriting the function being executed, and a later "Map" scene cannot
        // run the same step twice. The explicit nullptr is needed because a moved-from
        // std::function may still hold a target.
        const std::function<void()> step = std::move(loadScene);
        loadScene = nullptr;
        step();
    }
}

void GameSceneMgr::changeToWallBuild(WallBuildFun fun, bool isImmediately) {
    RW_PATCH(GameSceneMgr, changeToWallBuild, fun, isImmediately);
    std::weak_ptr<GameSceneMgr*> self = m_self;
    loadScene = [self, fun] {
        auto alive = self.lock();
        if (!alive) return;
        GameSceneMgr& mgr = **alive;
        // Unlike load, this does not test the flag first: each run asks the loader for the scene
        // again.
        mgr.isStartLoad = true;
        ModuleCenter::assetLoader().LoadScene<WallBuildScene>(
            mgr.wallBuildScenePath, std::function<void(std::unique_ptr<WallBuildScene>)>(
                                        [self, fun](std::unique_ptr<WallBuildScene> scene) {
                                            auto alive = self.lock();
                                            if (!alive) return;
                                            GameSceneMgr& mgr = **alive;
                                            mgr.wallBuildScene = std::move(scene);
                                            if (fun) fun(mgr.wallBuildScene.get());
                                        }));
    };
    if (isImmediately) {
        const std::function<void()> step = std::move(loadScene);
        loadScene = nullptr;
        step();
    }
}

void GameSceneMgr::hide() {
    RW_PATCH(GameSceneMgr, hide);
    if (worldMapScene) worldMapScene->Hide();
}

void GameSceneMgr::show() {
    RW_PATCH(GameSceneMgr, show);
    if (worldMapScene) worldMapScene->Show();
}

void GameSceneMgr::unLoad(std::function<void()> action) {
    RW_PATCH(GameSceneMgr, unLoad, action);
    ResetSceneSingles();
    isStartLoad = false;
    std::function<void(std::unique_ptr<WorldMapScene>)> done;
    if (worldMapScene) {
        // UnLoad needs the wrapped scene, so it must come before the reset that destroys the
        // wrapper.
        worldMapScene->UnLoad();
        worldMapScene.reset();
        if (action) done = [action](std::unique_ptr<WorldMapScene>) { action(); };
    } else {
        // Nothing loaded to wait for: the action runs now.
        P::LogError("GameSceneMgr.UnLoad: no world-map scene is loaded");
    }
    ModuleCenter::assetLoader().UnLoadScene<WorldMapScene>(worldMapScenePath, done);
    // done is empty here with an action present only when no world map was held. The action is
    // therefore either handed to the loader or run here, never both.
    if (!done && action) action();
}

void GameSceneMgr::returnToWorldMap() {
    RW_PATCH(GameSceneMgr, returnToWorldMap);
    if (!wallBuildScene) {
        P::LogError("GameSceneMgr.ReturnToWorldMap: no wall-build scene is loaded");
        return;
    }
    wallBuildScene->UnLoad();
    wallBuildScene.reset();
    // The wall-build load marked the map as started; without a world map behind it the next Load
    // must load one instead of answering with none.
    if (!worldMapScene) isStartLoad = false;
    ModuleCenter::assetLoader().UnLoadScene<WallBuildScene>(
        wallBuildScenePath, std::function<void(std::unique_ptr<WallBuildScene>)>());
}

void GameSceneMgr::OnSceneLoaded(engine::LoadedScene scene, engine::LoadSceneMode mode) {
    RW_PATCH(GameSceneMgr, OnSceneLoaded, scene, mode);
    // The prefix test is case-sensitive and looks at the start only: "WorldMap" does not match,
    // while "Map2_gongchengzhan5" does, so the wall-build scene's own arrival also runs a waiting
    // step. The load mode plays no part.
    if (!loadScene || !scene.Name().starts_with("Map")) return;
    const std::function<void()> step = std::move(loadScene);
    loadScene = nullptr;
    step();
}

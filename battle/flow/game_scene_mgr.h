#pragma once
// The manager of the two scenes loaded over the battle scenes as world-map scene objects: the
// world map ("WorldMap") and the city wall-build scene ("Map2_gongchengzhan5"). It loads and
// unloads them through the world map's asset loader, keeps their scene objects, shows and hides
// the world map and wraps the active scene as the current map scene. A load that does not run
// at once waits for the next scene whose name starts with "Map" (a battle map). One manager,
// made on first use and kept. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "assets/worldmap/module_center.h"
#include "assets/worldmap/scene_entity_base.h"
#include "assets/worldmap/wall_build_scene.h"
#include "assets/worldmap/world_map_scene.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/event.h"
#include "platform/scene/scene_loaded_notice.h"
#include "platform/scene/scene_manager.h"

class ScriptBinder;

class GameSceneMgr {
public:
    using WorldMapFun = std::function<void(WorldMapScene*)>;
    using WallBuildFun = std::function<void(WallBuildScene*)>;

    // Sets the two names and listens to the engine's scene-loaded notice (until destroyed).
    GameSceneMgr();
    ~GameSceneMgr();
    GameSceneMgr(const GameSceneMgr&) = delete;
    GameSceneMgr& operator=(const GameSceneMgr&) = delete;

    static void BindScript(ScriptBinder& b);

    // The manager, made on first use.
    static GameSceneMgr& Inst();
    static void Load(WorldMapFun fun, bool isImmediately);
    static void ChangeToWallBuild(WallBuildFun fun, bool isImmediately);
    static void Hide();
    static void Show();
    static void UnLoad(std::function<void()> action);
    static void ReturnToWorldMap();

    void EnterMapScene();
    void LeaveMapScene();
    // The instance forms the statics run on Inst().
    void load(WorldMapFun fun, bool isImmediately);
    void changeToWallBuild(WallBuildFun fun, bool isImmediately);
    void hide();
    void show();
    // Resets the scene singletons and clears isStartLoad first; without a loaded world map it
    // logs and unloads nothing (action still runs with the loader's unload answer).
    void unLoad(std::function<void()> action);
    // Logs and does nothing without a loaded wall-build scene.
    void returnToWorldMap();
    // The scene-loaded notice: a scene named "Map..." runs the waiting load step.
    void OnSceneLoaded(engine::LoadedScene scene, engine::LoadSceneMode mode);

    // ---- fields, in declaration order
    static inline std::unique_ptr<GameSceneMgr> m_Inst;
    std::unique_ptr<WorldMapScene> worldMapScene;
    std::string worldMapScenePath;
    bool isStartLoad = false;
    std::unique_ptr<WorldMapScene> mapScene;
    std::unique_ptr<WallBuildScene> wallBuildScene;
    std::string wallBuildScenePath;
    std::function<void()> loadScene;

private:
    engine::ListenerId m_sceneLoadedId = 0;
    // Loader answers arriving after the manager went are dropped.
    std::shared_ptr<GameSceneMgr*> m_self;
};

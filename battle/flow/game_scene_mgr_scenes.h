#pragma once
// The world map's game-scene objects as the scene manager uses them: a game scene wraps one
// loaded engine scene and its root objects, shows and hides them and unloads the scene through
// the framework's scene component. Also the two shared loaders the manager reaches: the world
// map's asset loader and its entities' loader. Main thread only.

#include <memory>
#include <vector>

#include "assets/worldmap/i_game_scene.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/event.h"
#include "platform/core/ref.h"
#include "platform/scene/scene_manager.h"

namespace engine {
class GameObject;
}
namespace WorldMapSystem::AssetLoad {
class AssetLoader;
class IAssetLoader;
}  // namespace WorldMapSystem::AssetLoad

class GameSceneBase : public WorldMap::GameScene::IGameScene {
public:
    engine::LoadedScene CurScene() const override { return m_curScene; }
    // Wraps the scene, gathers its root objects and fires onLoaded, then onActive.
    void SetCurScene(engine::LoadedScene scene) override;
    // Deactivate / activate the root objects still alive.
    void Hide();
    void Show();
    // Asks the framework's scene component to unload the wrapped scene (logged and nothing more
    // without a loaded scene or a scene component).
    void UnLoad();

    const std::vector<engine::Ref<engine::GameObject>>& RootObjects() const { return m_roots; }

    engine::Event<> onLoaded;
    engine::Event<> onActive;

private:
    engine::LoadedScene m_curScene;
    std::vector<engine::Ref<engine::GameObject>> m_roots;
};

class WorldMapScene : public GameSceneBase {};
class WallBuildScene : public GameSceneBase {};

// The world map's module centre as far as the scenes need it: its shared asset loader, made over
// the framework loader on first use unless one was set.
class ModuleCenter {
public:
    ModuleCenter() = delete;
    static WorldMapSystem::AssetLoad::AssetLoader& assetLoader();
    // Replaces the loader (null: a new default one on the next use).
    static void SetassetLoader(std::unique_ptr<WorldMapSystem::AssetLoad::AssetLoader> loader);
};

// The world-map entities' loader: set by the map's entities while they run, else null.
class SceneEntityBase {
public:
    SceneEntityBase() = delete;
    static WorldMapSystem::AssetLoad::IAssetLoader* CurAssetLoader();
    static void SetCurAssetLoader(std::shared_ptr<WorldMapSystem::AssetLoad::IAssetLoader> loader);
};

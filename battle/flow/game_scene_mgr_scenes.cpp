/*
 * Wraps a loaded engine scene so its root objects can be switched on and off together, and holds
 * the two shared loaders. SetCurScene has to come first, since Hide, Show and UnLoad work on the
 * scene and roots it stored. Both loaders sit in function-local statics, so each getter and setter
 * pair works on the same slot.
 */
#include "battle/flow/game_scene_mgr_scenes.h"

#include <utility>

#include "assets/worldmap/prefab_loader.h"
#include "platform/base/no_destructor.h"
#include "platform/core/game_object.h"
#include "platform/scene/scene_component.h"
#include "util/game_entry.h"
#include "util/p.h"

void GameSceneBase::SetCurScene(engine::LoadedScene scene) {
    RW_PATCH(GameSceneBase, SetCurScene, scene);
    m_curScene = scene;
    m_roots.clear();
    // A snapshot: root objects added to the scene later are not switched by Hide or Show.
    for (engine::GameObject* root : scene.GetRootGameObjects())
        m_roots.emplace_back(root);
    // Fired once the roots are gathered, so a listener can already call Hide or Show.
    onLoaded.Invoke();
    onActive.Invoke();
}

void GameSceneBase::Hide() {
    RW_PATCH(GameSceneBase, Hide);
    for (const auto& root : m_roots)
        if (root) root->SetActive(false);
}

void GameSceneBase::Show() {
    RW_PATCH(GameSceneBase, Show);
    for (const auto& root : m_roots)
        if (root) root->SetActive(true);
}

void GameSceneBase::UnLoad() {
    RW_PATCH(GameSceneBase, UnLoad);
    engine::SceneComponent* scenes = GameEntry::Scene();
    if (!m_curScene.IsValid() || !scenes) {
        P::LogError(std::string("GameSceneBase.UnLoad: ") +
                    (scenes ? "the scene is not loaded" : "no scene component"));
        return;
    }
    // The scene is named by its path. m_curScene and m_roots keep their values afterwards.
    scenes->UnloadScene(m_curScene.Path());
}

namespace {

std::unique_ptr<WorldMapSystem::AssetLoad::AssetLoader>& SharedAssetLoader() {
    static NoDestructor<std::unique_ptr<WorldMapSystem::AssetLoad::AssetLoader>> loader;
    return loader.get();
}

std::shared_ptr<WorldMapSystem::AssetLoad::IAssetLoader>& EntityAssetLoader() {
    static NoDestructor<std::shared_ptr<WorldMapSystem::AssetLoad::IAssetLoader>> loader;
    return loader.get();
}

}  // namespace

WorldMapSystem::AssetLoad::AssetLoader& ModuleCenter::assetLoader() {
    auto& loader = SharedAssetLoader();
    // Also covers a loader that was replaced by null. The returned reference is valid only until
    // SetassetLoader swaps the loader.
    if (!loader) loader = std::make_unique<WorldMapSystem::AssetLoad::AssetLoader>();
    return *loader;
}

void ModuleCenter::SetassetLoader(std::unique_ptr<WorldMapSystem::AssetLoad::AssetLoader> loader) {
    SharedAssetLoader() = std::move(loader);
}

WorldMapSystem::AssetLoad::IAssetLoader* SceneEntityBase::CurAssetLoader() {
    return EntityAssetLoader().get();
}

void SceneEntityBase::SetCurAssetLoader(std::shared_ptr<WorldMapSystem::AssetLoad::IAssetLoader> loader) {
    // Drops this slot's share of the previous loader; pointers from CurAssetLoader do not keep it
    // alive.
    EntityAssetLoader() = std::move(loader);
}

#include "assets/worldmap/game_scene_base.h"

#include <string>

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/scene/scene_component.h"
#include "util/game_entry.h"
#include "util/p.h"

void GameSceneBase::SetCurScene(engine::LoadedScene scene) {
    RW_PATCH(GameSceneBase, SetCurScene, scene);
    m_curScene = scene;
    m_roots.clear();
    for (engine::GameObject* root : scene.GetRootGameObjects())
        m_roots.emplace_back(root);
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
    scenes->UnloadScene(m_curScene.Path());
}

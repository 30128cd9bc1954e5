/*
 * Runs a fixed start sequence on the scene given to SetCurScene, in which the steps read what
 * earlier ones stored: the root list feeds the component scan, and the scan fills the two lists
 * that the Loaded and OnActive calls go through. Hide and Show refresh and use only the root list,
 * and UnLoad needs only the scene's path.
 */
#include "assets/worldmap/game_scene_base.h"

#include <string>

#include "foundation/patch/patch_hook.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/scene/scene_component.h"
#include "util/game_entry.h"
#include "util/p.h"

using WorldMap::GameScene::IGameSceneElementLoaded;
using WorldMap::GameScene::IGameSceneElementOnActive;

void GameSceneBase::SetCurScene(engine::LoadedScene scene) {
    RW_PATCH(GameSceneBase, SetCurScene, scene);
    m_CurScene = scene;
    init();
}

void GameSceneBase::init() {
    RW_PATCH(GameSceneBase, init);
    resetList();
    initEvents();
    callEventLoadeds();
    SetActive();
}

void GameSceneBase::resetList() {
    RW_PATCH(GameSceneBase, resetList);
    objs.clear();
    for (engine::GameObject* root : m_CurScene.GetRootGameObjects())
        objs.emplace_back(root);
}

void GameSceneBase::initEvents() {
    RW_PATCH(GameSceneBase, initEvents);
    m_OnActiveList.clear();
    m_LoadedList.clear();
    for (const auto& root : objs) {
        if (!root) continue;
        for (engine::Component* c : root->GetComponentsInChildren<engine::Component>()) {
            // The two tests are independent, so a component that implements both contracts lands
            // in both lists and hears both calls.
            if (dynamic_cast<IGameSceneElementOnActive*>(c)) m_OnActiveList.emplace_back(c);
            if (dynamic_cast<IGameSceneElementLoaded*>(c)) m_LoadedList.emplace_back(c);
        }
    }
}

void GameSceneBase::callEventLoadeds() {
    RW_PATCH(GameSceneBase, callEventLoadeds);
    // The loop walks a copy, because a Loaded call that leads back to init or initEvents would
    // clear m_LoadedList in the middle of the iteration.
    const auto list = m_LoadedList;
    for (const auto& c : list)
        if (auto* e = dynamic_cast<IGameSceneElementLoaded*>(c.Get())) e->Loaded();
}

void GameSceneBase::SetActive() {
    RW_PATCH(GameSceneBase, SetActive);
    engine::SceneManager::SetActiveScene(m_CurScene);
    callEventOnActives();
}

void GameSceneBase::callEventOnActives() {
    RW_PATCH(GameSceneBase, callEventOnActives);
    const auto list = m_OnActiveList;
    for (const auto& c : list)
        if (auto* e = dynamic_cast<IGameSceneElementOnActive*>(c.Get())) e->OnActive();
}

void GameSceneBase::Hide() {
    RW_PATCH(GameSceneBase, Hide);
    // Reading the roots again includes objects added since init; the two element lists stay as
    // initEvents left them.
    resetList();
    for (const auto& root : objs)
        if (root) root->SetActive(false);
}

void GameSceneBase::Show() {
    RW_PATCH(GameSceneBase, Show);
    resetList();
    for (const auto& root : objs)
        if (root) root->SetActive(true);
}

void GameSceneBase::UnLoad() {
    RW_PATCH(GameSceneBase, UnLoad);
    engine::SceneComponent* scenes = GameEntry::Scene();
    if (!m_CurScene.IsValid() || !scenes) {
        // With neither a valid scene nor a scene component, the message names only the missing
        // component, as scenes decides the text.
        P::LogError(std::string("GameSceneBase.UnLoad: ") +
                    (scenes ? "the scene is not loaded" : "no scene component"));
        return;
    }
    scenes->UnloadScene(m_CurScene.Path());
}

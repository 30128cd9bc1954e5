#pragma once
// A game scene as the scene manager uses it: it wraps one loaded engine scene and its root
// objects, shows and hides them and unloads the scene through the framework's scene component.
// Main thread only.

#include <vector>

#include "assets/worldmap/i_game_scene.h"
#include "platform/base/event.h"
#include "platform/core/ref.h"
#include "platform/scene/scene_manager.h"

namespace engine {
class GameObject;
}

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

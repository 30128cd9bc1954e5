#pragma once
// A game scene as the scene manager uses it: it wraps one loaded engine scene and its root
// objects, finds the scene's elements (components on active objects that implement the loaded or
// active contract, in root order, depth first), tells them the scene is loaded and then active,
// shows and hides the root objects and unloads the scene through the framework's scene component.
// Main thread only.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/worldmap/i_game_scene.h"
#include "platform/core/ref.h"
#include "platform/scene/scene_manager.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

class GameSceneBase : public WorldMap::GameScene::IGameScene {
public:
    engine::LoadedScene CurScene() const override { return m_CurScene; }
    // Stores the scene and runs init.
    void SetCurScene(engine::LoadedScene scene) override;
    // resetList, initEvents, callEventLoadeds, SetActive.
    void init();
    void resetList();
    void initEvents();
    void callEventLoadeds();
    // Makes the scene the engine's active one, then callEventOnActives.
    void SetActive();
    void callEventOnActives();
    // Refresh the root objects, then deactivate / activate each.
    void Hide() override;
    void Show() override;
    // Asks the framework's scene component to unload the wrapped scene (logged and nothing more
    // without a loaded scene or a scene component).
    void UnLoad();
    bool IsUnload() const { return false; }
    // A point where the scripts supply a scene load (patch hook); nothing of its own.
    template <class T>
    static void Load(const std::string& /*path*/, const std::function<void(T*)>& /*fun*/) {}

    const std::vector<engine::Ref<engine::GameObject>>& RootObjects() const { return objs; }

    // ---- fields, in declaration order
    std::unordered_map<std::string, engine::Ref<engine::GameObject>> dict;  // not filled here
    // The elements as components (a component gone meanwhile is passed over).
    std::vector<engine::Ref<engine::Component>> m_OnActiveList;
    std::vector<engine::Ref<engine::Component>> m_LoadedList;
    std::vector<engine::Ref<engine::GameObject>> objs;
    engine::LoadedScene m_CurScene;
    std::string Path;
};

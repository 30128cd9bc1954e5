#pragma once
// The game-scene contract: a game-scene object is made with its parameterless constructor and
// bound to the engine scene just loaded by setting CurScene (the world-map and wall-build scenes).
// Components of the scene that implement the two element contracts hear when the scene is loaded
// and when it becomes active.

#include "platform/scene/scene_manager.h"

namespace WorldMap::GameScene {

class IGameScene {
public:
    virtual ~IGameScene() = default;
    virtual engine::LoadedScene CurScene() const = 0;
    virtual void SetCurScene(engine::LoadedScene scene) = 0;
    virtual void Hide() {}
    virtual void Show() {}
};

class IGameSceneElementLoaded {
public:
    virtual ~IGameSceneElementLoaded() = default;
    virtual void Loaded() = 0;
};

class IGameSceneElementOnActive {
public:
    virtual ~IGameSceneElementOnActive() = default;
    virtual void OnActive() = 0;
};

}  // namespace WorldMap::GameScene

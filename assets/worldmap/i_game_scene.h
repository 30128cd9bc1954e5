#pragma once
// The game-scene contract: a game-scene object is made with its parameterless constructor and
// bound to the engine scene just loaded by setting CurScene (the world-map and wall-build scenes).

#include "platform/scene/scene_manager.h"

namespace WorldMap::GameScene {

class IGameScene {
public:
    virtual ~IGameScene() = default;
    virtual engine::LoadedScene CurScene() const = 0;
    virtual void SetCurScene(engine::LoadedScene scene) = 0;
};

}  // namespace WorldMap::GameScene

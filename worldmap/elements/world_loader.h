#pragma once
// The loaders of element streaming: each drives one cull group. WorldMapLoader holds the cull
// cells, WorldElementLoader the elements of one cell (or the world loader's). A loader whose
// group was destroyed does nothing.

#include <memory>
#include <vector>

#include "platform/core/ref.h"
#include "worldmap/elements/culling/i_cull_group_controller.h"
#include "worldmap/elements/culling/i_scene_object.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

class ISceneLoader {
public:
    virtual ~ISceneLoader() = default;
    virtual void Remove(const std::vector<Game::SceneCull::ISceneObject*>* loadObjects) = 0;
    virtual void Remove(Game::SceneCull::ISceneObject* loadObject) = 0;
    virtual void Add(const std::vector<Game::SceneCull::ISceneObject*>* loadObjects) = 0;
    virtual void Add(Game::SceneCull::ISceneObject* loadObject) = 0;
};

class WorldLoaderBase : public ISceneLoader {
public:
    Game::SceneCull::ICullGroupController* Controller() const { return m_Controller.get(); }
    void SetController(std::unique_ptr<Game::SceneCull::ICullGroupController> controller) {
        m_Controller = std::move(controller);
    }

    void Remove(const std::vector<Game::SceneCull::ISceneObject*>* loadObjects) override;
    void Remove(Game::SceneCull::ISceneObject* loadObject) override;
    void Add(const std::vector<Game::SceneCull::ISceneObject*>* loadObjects) override;
    void Add(Game::SceneCull::ISceneObject* loadObject) override;
    void ResetPos(Game::SceneCull::ISceneObject* loadObject);
    void Destroy();
    void SetEnable(bool isEnable, int zoomVal);
    void SetCullMask(int zoomVal);
    void DrawGizmosSelected() {}

private:
    std::unique_ptr<Game::SceneCull::ICullGroupController> m_Controller;
};

class WorldMapLoader : public WorldLoaderBase {
public:
    void Init(const std::vector<Game::SceneCull::ISceneObject*>& nodeList, engine::Camera* cameraTarget,
              engine::Transform* transTarget);

    engine::Ref<engine::GameObject> root;  // nothing sets or reads it
};

namespace Game::SceneCull {

class WorldElementLoader : public WorldLoaderBase {
public:
    void Init(int cullLayer, const std::vector<ISceneObject*>& nodeList, engine::Camera* cameraTarget,
              engine::Transform* transTarget);
};

}  // namespace Game::SceneCull

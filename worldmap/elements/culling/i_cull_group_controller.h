/*
 * Separates the users of a cull group from the controller that runs it, which
 * CullGroupControllerBase implements. A group is initialised first, then objects are added,
 * removed or refreshed as they change, and Destroy ends its use.
 */
#pragma once
// A cull group: scene objects whose spheres an engine culling group tests against a camera.

#include <vector>

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace Game::SceneCull {

class ISceneObject;

class ICullGroupController {
public:
    virtual ~ICullGroupController() = default;
    virtual void InitCullingGroup(const std::vector<ISceneObject*>& nodeList, engine::Transform* root,
                                  engine::Camera* cameraTarget, int count,
                                  engine::Transform* transTarget) = 0;
    virtual void Add(ISceneObject* sceneObject) = 0;
    virtual void Add(const std::vector<ISceneObject*>& loadObjects) = 0;
    virtual void Remove(ISceneObject* sceneObject) = 0;
    virtual void Remove(const std::vector<ISceneObject*>* sceneObjects) = 0;
    // Position and radius are refreshed separately, so an object that both moves and grows needs
    // ResetPos and ResetSize.
    virtual void ResetPos(ISceneObject* sceneObject) = 0;
    virtual void ResetSize(ISceneObject* sceneObject) = 0;
    virtual void SetEnable(bool isEnable, int zoomVal) = 0;
    virtual void SetCullMask(int zoomVal) = 0;
    virtual void Destroy() = 0;
};

}  // namespace Game::SceneCull

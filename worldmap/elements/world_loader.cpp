/*
 * Passes element streaming calls on to the one cull group controller a loader owns. The two Init
 * methods differ in the concrete controller they build; the calls after that work through its
 * common interface. A loader without a controller ignores calls, so they are harmless before Init
 * and after Destroy.
 */
#include "worldmap/elements/world_loader.h"

#include "foundation/patch/patch_hook.h"
#include "worldmap/elements/culling/world_element_cull_group_controller.h"
#include "worldmap/elements/culling/world_map_cull_group_controller.h"

void WorldLoaderBase::Remove(const std::vector<Game::SceneCull::ISceneObject*>* loadObjects) {
    RW_PATCH_OVERLOAD(WorldLoaderBase, Remove, 0, loadObjects);
}

void WorldLoaderBase::Remove(Game::SceneCull::ISceneObject* loadObject) {
    RW_PATCH_OVERLOAD(WorldLoaderBase, Remove, 1, loadObject);
    if (loadObject && m_Controller) m_Controller->Remove(loadObject);
}

// An empty list is still handed on; only a null pointer or a missing controller stops the call.
void WorldLoaderBase::Add(const std::vector<Game::SceneCull::ISceneObject*>* loadObjects) {
    RW_PATCH_OVERLOAD(WorldLoaderBase, Add, 0, loadObjects);
    if (loadObjects && m_Controller) m_Controller->Add(*loadObjects);
}

void WorldLoaderBase::Add(Game::SceneCull::ISceneObject* loadObject) {
    RW_PATCH_OVERLOAD(WorldLoaderBase, Add, 1, loadObject);
    if (loadObject && m_Controller) m_Controller->Add(loadObject);
}

void WorldLoaderBase::ResetPos(Game::SceneCull::ISceneObject* loadObject) {
    RW_PATCH(WorldLoaderBase, ResetPos, loadObject);
    if (loadObject && m_Controller) m_Controller->ResetPos(loadObject);
}

void WorldLoaderBase::Destroy() {
    RW_PATCH(WorldLoaderBase, Destroy);
    // Makes a repeated call harmless. The move below empties the member before teardown starts, so
    // a nested Destroy also returns here. The controller itself is freed when this method ends.
    if (!m_Controller) return;
    // Kept until its objects are gone: their destruction may reach this loader again.
    std::unique_ptr<Game::SceneCull::ICullGroupController> controller = std::move(m_Controller);
    controller->Destroy();
}

// Nothing is remembered here: a state set while there is no controller is lost, and a controller
// installed later does not receive it.
void WorldLoaderBase::SetEnable(bool isEnable, int zoomVal) {
    RW_PATCH(WorldLoaderBase, SetEnable, isEnable, zoomVal);
    if (m_Controller) m_Controller->SetEnable(isEnable, zoomVal);
}

void WorldLoaderBase::SetCullMask(int zoomVal) {
    RW_PATCH(WorldLoaderBase, SetCullMask, zoomVal);
    if (m_Controller) m_Controller->SetCullMask(zoomVal);
}

void WorldMapLoader::Init(const std::vector<Game::SceneCull::ISceneObject*>& nodeList,
                          engine::Camera* cameraTarget, engine::Transform* transTarget) {
    RW_PATCH(WorldMapLoader, Init, nodeList, cameraTarget, transTarget);
    auto controller = std::make_unique<Game::SceneCull::WorldMapCullGroupController>();
    controller->Init(nodeList, cameraTarget, transTarget);
    // Installed only once it is initialised, so Controller() never returns a half-built group. An
    // earlier controller is released by this assignment, without a call to its Destroy.
    SetController(std::move(controller));
}

namespace Game::SceneCull {

void WorldElementLoader::Init(int cullLayer, const std::vector<ISceneObject*>& nodeList,
                              engine::Camera* cameraTarget, engine::Transform* transTarget) {
    RW_PATCH(WorldElementLoader, Init, cullLayer, nodeList, cameraTarget, transTarget);
    auto controller = std::make_unique<WorldElementCullGroupController>();
    controller->Init(cullLayer, nodeList, cameraTarget, transTarget);
    SetController(std::move(controller));
}

}  // namespace Game::SceneCull

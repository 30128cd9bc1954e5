/*
 * Builds the cull group under a node created anew at each Init, with a fixed count of 20000
 * whatever the length of nodeList.
 */
#include "worldmap/elements/culling/world_map_cull_group_controller.h"

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"

namespace Game::SceneCull {

void WorldMapCullGroupController::Init(const std::vector<ISceneObject*>& nodeList,
                                       engine::Camera* cameraTarget, engine::Transform* transTarget) {
    RW_PATCH(WorldMapCullGroupController, Init, nodeList, cameraTarget, transTarget);
    engine::GameObject* node = engine::GameObject::Create("WorldMapController");
    InitCullingGroup(nodeList, node->GetComponent<engine::Transform>(), cameraTarget, 20000, transTarget);
}

}  // namespace Game::SceneCull

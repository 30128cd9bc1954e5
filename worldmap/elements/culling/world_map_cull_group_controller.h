#pragma once
// The cull group of the cull cells: up to 20000 cells under a node "WorldMapController".

#include <vector>

#include "worldmap/elements/culling/cull_group_controller_base.h"

namespace Game::SceneCull {

class WorldMapCullGroupController : public CullGroupControllerBase {
public:
    void Init(const std::vector<ISceneObject*>& nodeList, engine::Camera* cameraTarget,
              engine::Transform* transTarget);
    void Show(const engine::CullingGroupEvent& state) override { CullGroupControllerBase::Show(state); }
    void Hide(const engine::CullingGroupEvent& state) override { CullGroupControllerBase::Hide(state); }
};

}  // namespace Game::SceneCull

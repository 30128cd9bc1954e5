#pragma once
// The cull group of one cell's elements. Every element group shows its objects under one shared
// node, "WorldElementController"; elements cleared for boss fights go under
// "WorldElementClearController", which HideBossLayer moves out of view at once.

#include <vector>

#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "worldmap/elements/culling/cull_group_controller_base.h"

namespace Game::SceneCull {

class WorldElementCullGroupController : public CullGroupControllerBase {
public:
    static constexpr engine::Vector3 clearPos{-9999.0f, -9999.0f, -9999.0f};
    static engine::Ref<engine::Transform> root;
    static engine::Ref<engine::Transform> clearRoot;

    // cullLayer is not used.
    void Init(int cullLayer, const std::vector<ISceneObject*>& nodeList, engine::Camera* cameraTarget,
              engine::Transform* transTarget);
    void Show(const engine::CullingGroupEvent& state) override { CullGroupControllerBase::Show(state); }
    void Hide(const engine::CullingGroupEvent& state) override { CullGroupControllerBase::Hide(state); }

    static void HideBossLayer();
    static void ShowBossLayer();
};

}  // namespace Game::SceneCull

/*
 * Sets up the cull group of a cell under a node that all such controllers share, and moves the
 * boss-fight node away and back. The first Init finds or makes both nodes and keeps them in static
 * refs, which later Inits reuse. HideBossLayer and ShowBossLayer act on clearRoot alone, so they
 * do nothing before the first Init.
 */
#include "worldmap/elements/culling/world_element_cull_group_controller.h"

#include <algorithm>
#include <string_view>

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"

namespace Game::SceneCull {

engine::Ref<engine::Transform> WorldElementCullGroupController::root;
engine::Ref<engine::Transform> WorldElementCullGroupController::clearRoot;

namespace {

// The scene node of that name, made when missing, at local position zero.
engine::Transform* ElementRootNamed(std::string_view name) {
    engine::GameObject* node = engine::GameObject::Find(name);
    if (!node) node = engine::GameObject::Create(std::string(name));
    engine::Transform* transform = node->GetComponent<engine::Transform>();
    // Applies to a found node too, so one that had been moved away is put back to zero.
    transform->SetLocalPosition(engine::Vector3{0.0f, 0.0f, 0.0f});
    return transform;
}

}  // namespace

void WorldElementCullGroupController::Init(int cullLayer, const std::vector<ISceneObject*>& nodeList,
                                           engine::Camera* cameraTarget, engine::Transform* transTarget) {
    RW_PATCH(WorldElementCullGroupController, Init, cullLayer, nodeList, cameraTarget, transTarget);
    // Only root is tested, because both refs are filled together here.
    if (!root) {
        root = engine::Ref<engine::Transform>(ElementRootNamed("WorldElementController"));
        clearRoot = engine::Ref<engine::Transform>(ElementRootNamed("WorldElementClearController"));
    }
    // The count is never below 8: 3 nodes give 8, 40 nodes give 40.
    InitCullingGroup(nodeList, root.Get(), cameraTarget, std::max(8, static_cast<int>(nodeList.size())),
                     transTarget);
}

void WorldElementCullGroupController::HideBossLayer() {
    RW_PATCH_STATIC(WorldElementCullGroupController, HideBossLayer);
    // Whatever hangs under the node moves along with it, without a hide request for each element.
    if (clearRoot) clearRoot->SetPosition(clearPos);
}

void WorldElementCullGroupController::ShowBossLayer() {
    RW_PATCH_STATIC(WorldElementCullGroupController, ShowBossLayer);
    if (clearRoot) clearRoot->SetPosition(engine::Vector3{0.0f, 0.0f, 0.0f});
}

}  // namespace Game::SceneCull

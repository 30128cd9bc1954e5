/*
 * Blocks or opens the scene's obstacles as one group. Obstacle components enter and leave the
 * manager's list as they are enabled and disabled, while sprinting entities are added and removed
 * by calls from outside. Each accepted change to the sprint list ends in Apply, which works out
 * one shared flag from that list and writes it to every live obstacle's mesh component.
 */
#include "modes/action/act_nav_obstacle.h"

#include <algorithm>

#include "foundation/patch/patch_hook.h"
#include "modes/action/act_entity.h"
#include "modes/action/act_scene.h"
#include "platform/physics/nav_mesh_agent.h"
#include "platform/physics/nav_mesh_obstacle.h"

void ActNavObstacle::Awake() {
    RW_PATCH(ActNavObstacle, Awake);
    meshObstacle = GetGameObject()->GetComponent<engine::NavMeshObstacle>();
}

void ActNavObstacle::OnEnable() {
    RW_PATCH(ActNavObstacle, OnEnable);
    // The manager exists only between ActScene::Start and ActScene::OnDestroy, so both this call
    // and the one in OnDisable must allow for its absence.
    if (ActScene::ObstacleMgr) ActScene::ObstacleMgr->Register(this);
}

void ActNavObstacle::OnDisable() {
    RW_PATCH(ActNavObstacle, OnDisable);
    if (ActScene::ObstacleMgr) ActScene::ObstacleMgr->UnRegister(this);
}

void ActNavObstacleMgr::Register(ActNavObstacle* obstacle) {
    RW_PATCH(ActNavObstacleMgr, Register, obstacle);
    if (!obstacle) return;
    for (const auto& o : obstacles)
        if (o.Get() == obstacle) return;
    obstacles.emplace_back(obstacle);
}

void ActNavObstacleMgr::UnRegister(ActNavObstacle* obstacle) {
    RW_PATCH(ActNavObstacleMgr, UnRegister, obstacle);
    std::erase_if(obstacles,
                  [obstacle](const engine::Ref<ActNavObstacle>& o) { return o.Get() == obstacle; });
}

void ActNavObstacleMgr::AddNavEntity(ActEntity* entity) {
    RW_PATCH(ActNavObstacleMgr, AddNavEntity, entity);
    if (!entity || !entity->navAi.Get()) return;
    // One entry per entity, however often it is added, so a single RemoveNavEntity ends its
    // sprint. Entities without an agent were turned away above and never hold the obstacles off.
    if (std::find(SprintEntitys.begin(), SprintEntitys.end(), entity) == SprintEntitys.end())
        SprintEntitys.push_back(entity);
    Apply();
}

void ActNavObstacleMgr::RemoveNavEntity(ActEntity* entity) {
    RW_PATCH(ActNavObstacleMgr, RemoveNavEntity, entity);
    if (!entity || !entity->navAi.Get()) return;
    std::erase(SprintEntitys, entity);
    Apply();
}

void ActNavObstacleMgr::Apply() {
    RW_PATCH(ActNavObstacleMgr, Apply);
    // An entity given back to its pool while it sprinted no longer holds the obstacles off.
    std::erase_if(SprintEntitys, [](const Pool::PoolRef<ActEntity>& e) { return !e; });
    // With two entities sprinting, removing the first leaves one entry and the flag stays false;
    // removing the second empties the list and the obstacles come back.
    IsEnable = SprintEntitys.empty();
    for (const auto& o : obstacles)
        if (ActNavObstacle* obstacle = o.Get())
            if (engine::NavMeshObstacle* mesh = obstacle->meshObstacle.Get()) mesh->SetEnabled(IsEnable);
}

void ActNavObstacleMgr::Clear() {
    RW_PATCH(ActNavObstacleMgr, Clear);
    obstacles.clear();
    SprintEntitys.clear();
}

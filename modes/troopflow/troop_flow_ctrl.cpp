#include "modes/troopflow/troop_flow_ctrl.h"

#include <fmt/format.h>

#include "battle/flow/game_ctrl.h"
#include "modes/troopflow/troop_enemy_manager.h"
#include "platform/base/debug_log.h"
#include "platform/core/transform.h"

engine::Transform* TroopFlowCtrl::GetBulletRotation(GameCtrl& ctrl, std::int32_t gameObjectId) {
    auto it = ctrl.mBullets.find(gameObjectId);
    if (it == ctrl.mBullets.end() || !it->second.Get()) {
        engine::Debug::LogWarning(
            fmt::format("GetBulletRotation: no aiming part for object {}", gameObjectId));
        return nullptr;
    }
    return it->second.Get();
}

std::optional<engine::Vector3> TroopFlowCtrl::GetBulletTargetPos(GameCtrl& ctrl, std::int32_t gameObjectId) {
    auto it = ctrl.mBulletTargetPos.find(gameObjectId);
    if (it == ctrl.mBulletTargetPos.end()) {
        engine::Debug::LogWarning(
            fmt::format("GetBulletTargetPos: no target point for object {}", gameObjectId));
        return std::nullopt;
    }
    return it->second;
}

float TroopFlowCtrl::GetHeroDamages() {
    return TroopEnemyManager::GetInstance().damageCnt;
}

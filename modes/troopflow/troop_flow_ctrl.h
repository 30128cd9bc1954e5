#pragma once
// The battle controller's troop-flow readings: the machines' aiming parts and target points by
// object id, and the damage dealt to the enemies this battle. Main thread only.

#include <cstdint>
#include <optional>

#include "platform/math/vector3.h"

class GameCtrl;

namespace engine {
class Transform;
}

class TroopFlowCtrl {
public:
    TroopFlowCtrl() = delete;
    // The aiming part stored for that object; null (logged) when there is none.
    static engine::Transform* GetBulletRotation(GameCtrl& ctrl, std::int32_t gameObjectId);
    // The target point stored for that object; none (logged) when there is none.
    static std::optional<engine::Vector3> GetBulletTargetPos(GameCtrl& ctrl, std::int32_t gameObjectId);
    // TroopEnemyManager.damageCnt.
    static float GetHeroDamages();
};

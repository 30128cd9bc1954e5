#pragma once
// The units' seam to the troop flow (BattleLinks::TroopFlow).

#include <cstdint>
#include <optional>

#include "battle/units/battle_links.h"
#include "battle/units/battle_links_fwd.h"
#include "platform/math/vector3.h"

// Troop flow, hang-up and hero hall.
class ITroopFlowLinks {
public:
    virtual ~ITroopFlowLinks() = default;
    virtual void RotationCatapult();
    // GameCtrl.GetBulletTargetPos: none stored for that object id.
    virtual std::optional<engine::Vector3> GetBulletTargetPos(std::int32_t gameObjectId);
    // HangUpManager.coinParent.
    virtual engine::Transform* coinParent();
    // HangUpManager.instance is alive; its InitHangUp, StartHangUp and SetHuangUpTime.
    virtual bool HasHangUpManager() const;
    virtual void InitHangUp();
    virtual void StartHangUp();
    virtual void SetHuangUpTime(float time);
    // HangUpManager.StopHangUp (the entries call it only while the manager exists).
    virtual void StopHangUp();
};

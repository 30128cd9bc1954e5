#pragma once
// The troop flow's start-up: fills the units' troop-flow seam (the machines' aim targets) and the
// city's troop-flow line (the scripts' "WallBuildMgr"). Main thread only.

#include <cstdint>
#include <optional>

#include "battle/units/i_troop_flow_links.h"
#include "city/city_links.h"

class TroopFlowLinks : public ITroopFlowLinks {
public:
    // The target point stored on the battle controller for that object; none (logged) when the
    // object has none or there is no controller.
    std::optional<engine::Vector3> GetBulletTargetPos(std::int32_t gameObjectId) override;
    // A fresh target point for every throwing engine (the battle controller's RotationCatapult).
    void RotationCatapult() override;
    // The idle battle's lines, on HangUpManager.instance (hang_up_links.cpp).
    engine::Transform* coinParent() override;
    bool HasHangUpManager() const override;
    void InitHangUp() override;
    void StartHangUp() override;
    void SetHuangUpTime(float time) override;
    void StopHangUp() override;
};

// The scripts' "WallBuildMgr", looked up on each call.
class TroopFlowCityLinks : public ICityTroopFlowLinks {
public:
    void reqCheckInfo(std::int32_t id) override;
};

class ModesTroopFlow {
public:
    ModesTroopFlow() = delete;
    static void Startup();
    // Puts both seams back to their stand-ins and empties the enemy manager.
    static void Reset();
};

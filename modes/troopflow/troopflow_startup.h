#pragma once
// The troop flow's start-up: fills the units' troop-flow seam (the machines' aim targets). Main
// thread only.

#include <cstdint>
#include <optional>

#include "battle/units/i_troop_flow_links.h"

class TroopFlowLinks : public ITroopFlowLinks {
public:
    void RotationCatapult() override {}
    // The target point stored on the battle controller for that object; none (logged) when the
    // object has none or there is no controller.
    std::optional<engine::Vector3> GetBulletTargetPos(std::int32_t gameObjectId) override;
};

class ModesTroopFlow {
public:
    ModesTroopFlow() = delete;
    static void Startup();
    // Puts the seam back to its stand-in.
    static void Reset();
};

// The troop-flow seam's neutral answers: no hang-up manager, no bullet target.

#include "battle/units/i_troop_flow_links.h"

#include <memory>
#include <utility>

#include "battle/units/battle_links_slot.h"

void ITroopFlowLinks::RotationCatapult() {}

// An empty optional keeps "no target stored" apart from a real target at the origin, so callers
// must test it before reading a position.
std::optional<engine::Vector3> ITroopFlowLinks::GetBulletTargetPos(std::int32_t) {
    return std::nullopt;
}

// Null here means there is no parent to attach to; callers have to check before using it.
engine::Transform* ITroopFlowLinks::coinParent() {
    return nullptr;
}

bool ITroopFlowLinks::HasHangUpManager() const {
    return false;
}

void ITroopFlowLinks::InitHangUp() {}
void ITroopFlowLinks::StartHangUp() {}
void ITroopFlowLinks::SetHuangUpTime(float) {}
void ITroopFlowLinks::StopHangUp() {}

void BattleLinks::SetTroopFlow(std::shared_ptr<ITroopFlowLinks> links) {
    battle_links_detail::Install(std::move(links));
}
ITroopFlowLinks& BattleLinks::TroopFlow() {
    return battle_links_detail::Current<ITroopFlowLinks>();
}

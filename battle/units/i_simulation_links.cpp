// The simulation seam's neutral answers: no result and no rounds.

#include "battle/units/i_simulation_links.h"

#include <memory>
#include <utility>

#include "battle/units/battle_links_slot.h"

// Answers the units' questions about a simulated match as if none were running, and installs or
// hands out the current implementation.
const std::vector<std::int32_t>* ISimulationLinks::GetWinnerBuff(std::int32_t) {
    return nullptr;
}

std::int32_t ISimulationLinks::PeakPVPGetRound() {
    return 0;
}

void ISimulationLinks::PeakPVPUpdatePvpRoundData(std::function<void()>) {}

std::string ISimulationLinks::PeakPVPGameId() {
    return {};
}

// False would tell the caller that another round follows, and this base has none to offer.
bool ISimulationLinks::PeakPVPEndRound(std::int32_t) {
    return true;
}

void ISimulationLinks::PeakPVPGameEnd() {}

void BattleLinks::SetSimulation(std::shared_ptr<ISimulationLinks> links) {
    battle_links_detail::Install(std::move(links));
}
ISimulationLinks& BattleLinks::Simulation() {
    return battle_links_detail::Current<ISimulationLinks>();
}

// The simulation seam's answers.

#include "simulation/simulation_links.h"

#include <utility>

#include "battle/flow/game_ctrl.h"
#include "simulation/peak_pvp_mgr.h"

// Passes the seam's calls on to PeakPVPMgr, so callers need only this class. GetWinnerBuff alone
// adds a condition: it returns null outside a Record game, and callers must test for that.
const std::vector<std::int32_t>* SimulationLinks::GetWinnerBuff(std::int32_t side) {
    const GameCtrl* ctrl = GameCtrl::Instance();
    // The null test comes first because gameType() is called through the same pointer.
    if (!ctrl || ctrl->gameType() != GameCtrl::GameType::Record) return nullptr;
    return PeakPVPMgr::GetWinnerBuff(side);
}

std::int32_t SimulationLinks::PeakPVPGetRound() {
    return PeakPVPMgr::GetRound();
}

void SimulationLinks::PeakPVPUpdatePvpRoundData(std::function<void()> callback) {
    PeakPVPMgr::UpdatePvpRoundData(std::move(callback));
}

std::string SimulationLinks::PeakPVPGameId() {
    return PeakPVPMgr::GetGameID();
}

bool SimulationLinks::PeakPVPEndRound(std::int32_t val) {
    return PeakPVPMgr::EndRound(val);
}

void SimulationLinks::PeakPVPGameEnd() {
    PeakPVPMgr::GameEnd();
}

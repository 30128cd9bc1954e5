#pragma once
// The battle's seam to the server-driven simulation, answered by the peak PVP executor.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/units/i_simulation_links.h"

class SimulationLinks : public ISimulationLinks {
public:
    // The streak buffs of the current match, only in a recorded (peak PVP) battle: a later battle
    // of another kind gets none from the last match.
    const std::vector<std::int32_t>* GetWinnerBuff(std::int32_t side) override;
    std::int32_t PeakPVPGetRound() override;
    void PeakPVPUpdatePvpRoundData(std::function<void()> callback) override;
    std::string PeakPVPGameId() override;
    bool PeakPVPEndRound(std::int32_t val) override;
    void PeakPVPGameEnd() override;
};

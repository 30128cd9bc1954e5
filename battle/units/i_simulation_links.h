#pragma once
// The units' seam to the battle simulation (BattleLinks::Simulation).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/units/battle_links.h"
#include "battle/units/battle_links_fwd.h"

// Server-driven battle simulation and test harness.
class ISimulationLinks {
public:
    virtual ~ISimulationLinks() = default;
    // PeakPVPMgr.GetWinnerBuff: null when there is no result.
    virtual const std::vector<std::int32_t>* GetWinnerBuff(std::int32_t side);
    // PeakPVPMgr.GetRound, UpdatePvpRoundData (sets the round up; never calls the callback) and
    // game_id. The base has no rounds and sets nothing up.
    virtual std::int32_t PeakPVPGetRound();
    virtual void PeakPVPUpdatePvpRoundData(std::function<void()> callback);
    virtual std::string PeakPVPGameId();
    // PeakPVPMgr.EndRound (true: the match is over) and GameEnd. Without an executor every round
    // ends its match and nothing follows.
    virtual bool PeakPVPEndRound(std::int32_t val);
    virtual void PeakPVPGameEnd();
};

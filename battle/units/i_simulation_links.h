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
    // FightTeam.addPvpResult: the PVP round's result (0 loss, 1 win, 2 countdown over); nothing
    // without the simulation library.
    virtual void addPvpResult(std::int32_t val);
    // PeakPVPMgr.GetRound, UpdatePvpRoundData (sets the round up; never calls the callback) and
    // game_id. The base has no rounds and sets nothing up.
    virtual std::int32_t PeakPVPGetRound();
    virtual void PeakPVPUpdatePvpRoundData(std::function<void()> callback);
    virtual std::string PeakPVPGameId();
};

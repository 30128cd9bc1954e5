#pragma once
// A saved slot of the tower-defence formation: the formation's slot with the hero's token.

#include <cstdint>

#include "battle/flow/fight_team.h"

struct TowerSlotData : FightTeam::SlotData {
    TowerSlotData() = default;
    // The hero (`soldierId`) and its token; a token id 0 is no token.
    TowerSlotData(std::int32_t heroId, std::int32_t tokenId = 0, std::int32_t tokenLevel = 0)
        : tkId(tokenId), tkLevel(tokenLevel) {
        SetsoldierId(heroId);
    }

    std::int32_t tkId = 0;
    std::int32_t tkLevel = 0;
};

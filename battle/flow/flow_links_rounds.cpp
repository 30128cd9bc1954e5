/*
 * Passes calls on to the current FightTeam, fetched anew each time. Without a team the two
 * commands do nothing and the two queries return 0.
 */
#include "battle/flow/fight_team.h"
#include "battle/flow/flow_links.h"

void FlowLinks::AddClearEffectId(std::int32_t effectId, engine::Transform* effect) {
    if (FightTeam* team = FightTeam::Instance()) team->AddClearEffectId(effectId, effect);
}

void FlowLinks::RemoveBossDropItemIndex(std::int32_t index) {
    FightTeam* team = FightTeam::Instance();
    if (team && team->bossDropItemIndexs) team->bossDropItemIndexs->erase(index);
}

std::int32_t FlowLinks::GetRoadblockName() {
    FightTeam* team = FightTeam::Instance();
    return team ? team->GetRoadblockName() : 0;
}

std::int32_t FlowLinks::GetEnvironmentalInfo(std::int32_t& index) {
    // Cleared first, so a caller reads 0 and no leftover number when there is no team.
    index = 0;
    FightTeam* team = FightTeam::Instance();
    return team ? team->GetEnvironmentalInfo(index) : 0;
}

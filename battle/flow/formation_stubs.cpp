// Stand-ins for automatic merging and the row and column buff hints until their own files
// define them: no merge runs and no buff is shown.
#include "battle/flow/fight_team.h"

engine::Coroutine FightTeam::CheckAutoCompound() {
    co_return;
}

void FightTeam::CheckSoldierBuffByHero(std::int32_t slotId1, std::int32_t slotId2) {
    RW_PATCH(FightTeam, CheckSoldierBuffByHero, slotId1, slotId2);
}

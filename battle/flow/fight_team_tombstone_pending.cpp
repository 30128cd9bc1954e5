// FightTeam: the tombstone clears that the fight start and the march call, until the tombstones
// are built (their own file replaces this one).

#include "battle/flow/fight_team.h"

void FightTeam::ClearTombstonsAll(bool isHero) {
    RW_PATCH(FightTeam, ClearTombstonsAll, isHero);
}

void FightTeam::ClearTombstonsEffect(bool isHero) {
    RW_PATCH(FightTeam, ClearTombstonsEffect, isHero);
}

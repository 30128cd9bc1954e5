// Placeholders for the steps of the tombstones and the results that the fight-over, revive and
// walk-back steps call; the files of those steps replace this one.
#include "battle/flow/fight_team.h"

namespace {
engine::Coroutine Nothing() {
    co_return;
}
}  // namespace

engine::Coroutine FightTeam::ShowResultView() {
    RW_PATCH(FightTeam, ShowResultView);
    return Nothing();
}
void FightTeam::ResetTombstoneData() {
    RW_PATCH(FightTeam, ResetTombstoneData);
}
void FightTeam::ResetEnemyTombstoneData() {
    RW_PATCH(FightTeam, ResetEnemyTombstoneData);
}

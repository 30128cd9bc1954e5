// Placeholders for the steps of the fight start, the tombstones and the results that the
// fight-over, revive and walk-back steps call; the files of those steps replace this one.
#include "battle/flow/fight_team.h"

namespace {
engine::Coroutine Nothing() {
    co_return;
}
}  // namespace

void FightTeam::StartMove(bool _startGame, bool _isClearTombstons, bool _isCerateTombstonsByBable) {
    RW_PATCH(FightTeam, StartMove, _startGame, _isClearTombstons, _isCerateTombstonsByBable);
}
void FightTeam::ClearEffectIds() {
    RW_PATCH(FightTeam, ClearEffectIds);
}
engine::Coroutine FightTeam::ShowResultView() {
    RW_PATCH(FightTeam, ShowResultView);
    return Nothing();
}
void FightTeam::ClearTombstonsAll(bool isHero) {
    RW_PATCH(FightTeam, ClearTombstonsAll, isHero);
}
void FightTeam::ClearTombstonsEffect(bool isHero) {
    RW_PATCH(FightTeam, ClearTombstonsEffect, isHero);
}
void FightTeam::ResetTombstoneData() {
    RW_PATCH(FightTeam, ResetTombstoneData);
}
void FightTeam::ResetEnemyTombstoneData() {
    RW_PATCH(FightTeam, ResetEnemyTombstoneData);
}
void FightTeam::EnemyFightStartStatistics() {
    RW_PATCH(FightTeam, EnemyFightStartStatistics);
}

// The units' calls at a death and on the walk back to the slots, handed to the team.
#include "battle/flow/fight_team.h"
#include "battle/flow/flow_links.h"

void FlowLinks::CheckFightOverOnDead() {
    if (FightTeam* team = FightTeam::Instance()) team->CheckFightOverOnDead();
}
void FlowLinks::CheckBattleArrayOver() {
    if (FightTeam* team = FightTeam::Instance()) team->CheckBattleArrayOver();
}
void FlowLinks::CheckBattleArrayTimeout() {
    if (FightTeam* team = FightTeam::Instance()) team->CheckBattleArrayTimeout();
}

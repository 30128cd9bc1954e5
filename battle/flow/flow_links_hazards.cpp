// What the stage hazards and born points ask of the controllers.
#include "battle/flow/fight_team.h"
#include "battle/flow/flow_links.h"
#include "battle/flow/game_ctrl.h"
#include "battle/units/i_battle_flow_links.h"

void FlowLinks::SetEnvironmentalBuffId(std::int32_t buffId) {
    if (GameCtrl* ctrl = GameCtrl::Instance()) ctrl->environmentalBuffId = buffId;
}

bool FlowLinks::IsBabelFightRealStart() const {
    const FightTeam* team = FightTeam::Instance();
    return team ? team->IsBabelFightRealStart() : IBattleFlowLinks::IsBabelFightRealStart();
}

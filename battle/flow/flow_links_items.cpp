// What the battle items ask of the controllers.
#include "battle/flow/flow_links.h"
#include "battle/flow/game_ctrl.h"

void FlowLinks::ResumeGameSpeed() {
    if (GameCtrl* ctrl = GameCtrl::Instance()) ctrl->ResumeGameSpeed();
}

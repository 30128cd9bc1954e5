#pragma once
// What the battle camera's files both read of the battle: the game type and the camera style.

#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"

namespace main_camera_detail {

// The running game type; None without a game controller.
inline GameCtrl::GameType CurrentGameType() {
    GameCtrl* ctrl = GameCtrl::Instance();
    return ctrl ? ctrl->gameType() : GameCtrl::GameType::None;
}

// The team's camera view is style A (the default without a team).
inline bool StyleA() {
    FightTeam* team = FightTeam::Instance();
    return team ? team->bCameraView : true;
}

}  // namespace main_camera_detail

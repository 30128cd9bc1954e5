#pragma once
// The start-up of battle/presentation, called after BattleBuffs::Startup: it installs the
// presentation seam, whose parts the camera, the effects, the HUD and the model helpers answer.

namespace BattlePresentation {

void Startup();
// Undoes what Startup installed (tests).
void Reset();

}  // namespace BattlePresentation

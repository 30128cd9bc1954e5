#pragma once
// The start-up of battle/flow, called after BattleTargeting::Startup: it installs the flow seam's
// real parts and the lower layers' links to the controllers (the team to save, the debug switch,
// the frame-rate monitor's battle status, DataManager's controller state) and the script surface.

namespace BattleFlow {

void Startup();
// Undoes what Startup registered (tests).
void Reset();

}  // namespace BattleFlow

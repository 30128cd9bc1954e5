#pragma once
// The start-up of battle/targeting, called after BattleUnits::Startup: it installs the targeting
// seam's real parts (the quad trees, the grid cells and their mapping, the end-of-battle clear).

namespace BattleTargeting {

void Startup();
// Undoes what Startup registered and forgets the grid, the trees and the parse caches (tests).
void Reset();

}  // namespace BattleTargeting

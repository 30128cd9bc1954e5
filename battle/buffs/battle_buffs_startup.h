#pragma once
// The start-up of battle/buffs, called after BattleSkills::Startup: it installs the buffs seam's
// factory parts and DataManager's chained-buff index. The effect classes register their names
// with BuffClassRegistry.

namespace BattleBuffs {

void Startup();
// Undoes what Startup installed, empties the factory's table and the chained-buff index (tests).
void Reset();

}  // namespace BattleBuffs

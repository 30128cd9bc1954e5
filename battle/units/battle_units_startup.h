#pragma once
// The start-up of battle/units, called by every program before the battle libraries built after
// it start theirs: the model pool's battle seam, the light-behaviour classes of this library, and
// the script surface of its classes in each script environment.

namespace BattleUnits {

void Startup();
// Undoes what Startup registered: the pool's seam, the classes, the hosts and frame time (tests).
void Reset();

}  // namespace BattleUnits

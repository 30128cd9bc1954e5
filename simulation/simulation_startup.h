#pragma once
// The start-up of simulation/, after the battle libraries': the peak PVP executor answers the
// battle's simulation seam and receives the recorder's exception reports.

namespace SimulationStartup {

void Startup();
// The neutral seam and report back, the executor's state cleared (tests).
void Reset();

}  // namespace SimulationStartup

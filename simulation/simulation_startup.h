#pragma once
// The start-up of simulation/, after the battle libraries': the peak PVP executor answers the
// battle's simulation seam and receives the recorder's exception reports.

class ScriptBinder;

namespace SimulationStartup {

void Startup();
// The neutral seam and report back, the executor's state cleared (tests).
void Reset();
// The script surfaces of the executor, the simulator and its loop (simulation_scripts.cpp).
void BindScripts(ScriptBinder& b);

}  // namespace SimulationStartup

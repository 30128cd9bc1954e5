#pragma once
// The components of simulation/ that scenes and templates name, registered by class name with
// the fields they set.

namespace SimulationComponents {

// Once a process (later calls do nothing).
void Register();

}  // namespace SimulationComponents

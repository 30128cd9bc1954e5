#pragma once
// The test run joined to the boot and the battle: the boot's test-run entrance answered by the
// stage flow, and the enemy spawner given the sessions' enemy rows.

class ScriptBinder;

namespace TestRunStartup {
void Startup();
// The test run's operations for the scripts.
void BindScripts(ScriptBinder& b);
void Reset();
}  // namespace TestRunStartup

#pragma once
// The test run joined to the boot and the battle: the boot's test-run entrance answered by the
// stage flow, and the enemy spawner given the sessions' enemy rows.

namespace TestRunStartup {
void Startup();
void Reset();
}  // namespace TestRunStartup

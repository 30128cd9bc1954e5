#pragma once
// What the scripts see of the host's device services: GameUtility's device calls and the voice
// chat room (with the voice SDK's engine and statistics). SDKManager binds the Java proxy.

class ScriptBinder;

namespace HostDeviceScripts {

void Bind(ScriptBinder& b);
// Binds them in each new script environment and hands the voice chat room to TimerService.
void Install();

}  // namespace HostDeviceScripts

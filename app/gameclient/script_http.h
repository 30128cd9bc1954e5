#pragma once
// The scripts' HTTP services at start-up.

namespace gameclient {

// The error reporter, and the script HTTP service started after the entry script.
void InstallScriptHttp();

}  // namespace gameclient

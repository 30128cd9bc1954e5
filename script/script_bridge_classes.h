#pragma once
// Binds the script bridge's own classes for the scripts: the shared values and their pools, the
// service registry, the other hosts, the inspector records, the hotfix switch and the patch hook
// samples.

class ScriptBinder;

void BindScriptBridgeClasses(ScriptBinder& b);

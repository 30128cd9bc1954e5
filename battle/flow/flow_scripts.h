#pragma once
// The script surface of battle/flow, registered with every new script environment.

class ScriptBinder;

void BindFlowScripts(ScriptBinder& b);

#pragma once
// The script surface of battle/units (under CS): the light behaviours and casters, the host
// registry's lookups, the battle timers and the damage line.

class ScriptBinder;

void BindUnitsScripts(ScriptBinder& b);

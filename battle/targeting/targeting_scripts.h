#pragma once
// The script surface of battle/targeting (under CS): the battle task log and its records.

class ScriptBinder;

void BindTargetingScripts(ScriptBinder& b);

#pragma once
// What the scripts reach of the element base: the environment enumerations and managers, and the
// model holder's node, placement and named-object operations.

class ScriptBinder;

void BindElementBaseScripts(ScriptBinder& b);

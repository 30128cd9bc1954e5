#pragma once
// What the scripts reach of the element base: the environment enumerations and managers, the
// model holder's node, placement and named-object operations, and the element records.

class ScriptBinder;

void BindElementBaseScripts(ScriptBinder& b);
// The element records, their kinds, the hash-id bases and the grid-to-world transform; part of
// BindElementBaseScripts.
void BindElementDataScripts(ScriptBinder& b);

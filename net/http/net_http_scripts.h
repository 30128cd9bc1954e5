#pragma once
// The script surface of the HTTP services: every class of this library that the scripts reach.

class ScriptBinder;

void BindNetHttpScripts(ScriptBinder& b);

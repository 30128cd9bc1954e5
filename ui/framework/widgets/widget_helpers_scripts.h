#pragma once
// The widget helpers' component classes for templates and their script surface: CS.WidgetSpawn,
// CS.WidgetGroup, CS.MonoExtends, CS.LanguageScript and CS.RedDot.

class ScriptBinder;

void BindWidgetHelperScripts(ScriptBinder& b);
// Once a process: the classes and the script surface (bound into every Lua environment).
void RegisterWidgetHelpers();

#pragma once
// The window framework's script surface: CS.WindowBase, CS.WindowManager, CS.LuaWindowBase.

class ScriptBinder;

void BindWindowScripts(ScriptBinder& b);

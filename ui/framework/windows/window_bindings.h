#pragma once
// The window framework's script surface: CS.WindowBase, CS.WindowManager.

class ScriptBinder;

void BindWindowScripts(ScriptBinder& b);

#pragma once
// The window framework's script surface: CS.WindowBase, CS.WindowManager, CS.LuaWindowBase,
// CS.UIWidget, and what window scripts use of engine objects (a component's gameObject, an
// object's GetComponent by class name).

class ScriptBinder;

void BindWindowScripts(ScriptBinder& b);

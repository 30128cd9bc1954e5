#pragma once
// The script surface of the small controls and helpers: CS.UIExtendEngine, CS.UIFix, CS.UIUtils, CS.UIExUtil,
// CS.UIFollow3D, CS.ObjFollowUI, CS.UIExpandSize, CS.LightLayout, CS.GameObjectScript,
// CS.FlyItem, CS.NewFunctionAlert. The dialog kit is not bound.

class ScriptBinder;

void BindMiscControlScripts(ScriptBinder& b);
// The component classes templates name.
void RegisterMiscControlTypes();

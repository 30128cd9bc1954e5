#pragma once
// The battle camera's part of the presentation start-up: its components by class name (so scene
// files can name them) and its script surface, with the weather operations of GameCtrl.

class ScriptBinder;

namespace BattlePresentation {

void RegisterCameraTypes();
void BindCameraScripts(ScriptBinder& b);

}  // namespace BattlePresentation

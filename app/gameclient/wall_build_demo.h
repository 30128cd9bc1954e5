#pragma once
// The client's city step, after the world-map camera's: GameSceneMgr.ChangeToWallBuild opens the
// wall-build scene ("Assets/Scenes/WallBuild.vexa"); the demo script ("WorldSystem/WallBuildDemo")
// switches the popup to the wall camera, sends three wall-building records (the client then
// attaches each building's WallBuildComponent as the troop-flow slot does), drags building 2 to 5
// and to nowhere, and taps with dragging off (the popup's table prints "[wall] <call>"). After
// each step:
//   wall: 1=<id|-> 2=... 6=...
// then, once a second while building 101's upgrade runs, "wall 101: <count-down>" until the
// troop flow's "WallBuildMgr" check ("[wall] reqCheckInfo 101"), and the level rise's effects:
//   wall 101: level 2, effects <ids>
// The scene is unloaded at the end.

#include <functional>

namespace engine {
class Player;
}

namespace gameclient {

// Binds engine.Input.QueueMouse for the demo script; before the scripts start.
void InstallWallBuildDemoBindings();

// False (with a "wall: failed: <why>" line) when the scene or its buildings never came or a
// script failed.
bool RunWallBuildDemo(engine::Player& player, const std::function<bool()>& checkFrame);

}  // namespace gameclient

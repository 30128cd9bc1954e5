#pragma once
// The client's world-map camera step, after the battle's result (a frame before the battle would
// change its course): the world-map scene "Assets/Scenes/WorldMap.vexa" opens with the camera rig,
// the demo manager prints the map's messages as they come ("[map] msg 10006 1" after the rig's
// wait, 10001 for each level, 10007 for each zoom), the scripts activate the rig and run the demo
// gestures (MapCameraDemo: drag, flick, pinch out, wheel, tap); after the activation and after
// each gesture, once the camera is at rest:
//   [map] gesture <name>
//   [map] camera root (<x>, <z>) zoom <v> level <L> view x <x0>..<x1> z <z0>..<z1>
// where the view is the ground under the screen's corners. A tap prints "[map] tap at (<x>, <y>)".
// The scene is unloaded at the end.

#include <functional>

namespace engine {
class Player;
}

namespace gameclient {

// The scripts' touch queue (engine.Input.QueueTouch, QueueTouches2, QueueMouseScroll); before the
// scripts start.
void InstallCameraDemoBindings();

// False (with a "[map] camera: failed: <why>" line) when the scene or the rig never came or a
// script failed.
bool RunWorldMapCameraDemo(engine::Player& player, const std::function<bool()>& checkFrame);

}  // namespace gameclient

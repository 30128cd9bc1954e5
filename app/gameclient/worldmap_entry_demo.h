#pragma once
// The client's map-entry step, after the fog step: GameSceneMgr.Load opens the entry scene
// "WorldMapEntry", whose WorldMapLaunch starts element streaming under its map camera (the ground
// grid of the demo map: cull cells, then terrain tiles); the demo script enters the map
// (WorldMapBridge.ComeInWorldMap with the city wall and two inner buildings), whose bridge preloads
// their models, shows the main city and tells the scripts "EnterMapSuccess" 0.7 s later, and adds
// the main city and two default things by slot; the client shows the city's two villages from the
// script's list. The map camera's hub (MapEntryCamera) runs the map's updates and glides the camera
// for the script's pan and zoom. Then GameSceneMgr.UnLoad closes the scene and the launch's
// teardown prints `script message: WorldMapSceneUnload`. Prints
//   [map] entry: scene open, launch <active|missing>
//   [map] shown: ... (after the entry and after each gesture; MapEntryShownLine)
//   [map] entry: left after <n> frames
//   [map] entry: parts create/show/hide/destroy <a> <b> <c> <d> (the parts manager's calls)
//   [map] entry: main camera mask <before>, <while shown> while shown, <after> after
// and false (after a `[map] entry: failed: <why>` line) when a stage does not come.

#include <functional>

namespace engine {
class Player;
}

namespace gameclient {

bool RunWorldMapEntryDemo(engine::Player& player, const std::function<bool()>& checkFrame);

}  // namespace gameclient

#pragma once
// The client's map-entry step, after the fog step: GameSceneMgr.Load opens the entry scene
// "WorldMapEntry", whose WorldMapLaunch starts element streaming under its map camera; the demo
// script enters the map (WorldMapBridge.ComeInWorldMap), whose bridge shows the main city and
// tells the scripts "EnterMapSuccess" 0.7 s later; then GameSceneMgr.UnLoad closes the scene and
// the launch's teardown prints `script message: WorldMapSceneUnload`. Prints
//   [map] entry: scene open, launch <active|missing>
//   [map] entry: left after <n> frames
//   [map] entry: main camera mask <before>, <while shown> while shown, <after> after
// and false (after a `[map] entry: failed: <why>` line) when a stage does not come.

#include <functional>

namespace engine {
class Player;
}

namespace gameclient {

bool RunWorldMapEntryDemo(engine::Player& player, const std::function<bool()>& checkFrame);

}  // namespace gameclient

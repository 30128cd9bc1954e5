#pragma once
// The map battles: frame-synchronised fight rooms on the world map, run in lock step with the
// server's frames, with catch-up, rejoin and their battle grounds.

namespace WorldmapBattle {

// Installs the map-battle link of the world-map core, the battle ground's element class and the
// script surface; Reset puts the stand-ins back (tests).
void Startup();
void Reset();

}  // namespace WorldmapBattle

#pragma once
// Start-up of the map core's element classes: registers DefualtThings, QuarryBuilding, GoldOore,
// Grass, RoadPath and TowerCity with the element factory (after WorldmapElements::Startup) and
// installs ModuleCenterLinks, so element streaming's start builds the ground grid. Reset removes
// them again.

namespace WorldmapThings {

void Startup();
void Reset();

}  // namespace WorldmapThings

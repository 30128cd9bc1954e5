#pragma once
// The demo stage battle: the battle controller enters stage 1 with InitGame (the stage scene
// loaded as the battle scene, its sections and anchors laid out, the formation built, the first
// wave spawned, "GameOver" fired), and once the wave stands one line sums the stage up.

#include <cstdint>
#include <cstdio>

namespace gameclient {

// Names the start scene, sets the formation on the stage (1 by default) and calls InitGame on the demo's
// battle controller (made by PrintDemoFormation); nothing without a controller and a formation. The stage
// line goes to `out` once the stage stands (none for null).
void StartStageDemo(std::FILE* out = stdout, std::int32_t stage = 1);

// What the client made before any scene was loaded becomes the start scene (once).
void MarkStartScene();

// "stage: scene=<name> sections=<n> enemySpawnZ=<z> barrierZ=<z> teamZ=<z> units=<own>/<enemy>":
// the battle scene, the map sections shown, the world z of the enemy spawn point, the barrier and
// the team's start (general form, 7 significant digits), the slots of the formation holding a unit
// and the enemies under the spawn point.
void PrintStageLine(std::FILE* out = stdout);

}  // namespace gameclient

#pragma once
// The demo tower defence: the map "td_demo" on the scene "TD_demo" is built, the board line is
// printed once the map stands, the spearman and the archer are placed as cards, and the fight is
// started; a second spearman is then placed, merged onto the first and the archer swapped by
// injected touches (TdDemoBoard). The demo scripts ("TowerDefenseService", "TowerDefenseWindow",
// "TowerBagMgr") announce the waves and answer the battle's requests until a wave without
// monsters wins or the home falls; each wave's end prints what stands on the board.

#include <cstdint>
#include <cstdio>

namespace gameclient {

// The board line goes to `out` (standard error when null).
void StartTdDemo(std::FILE* out = stdout);
// Called once a frame: prints the board line, runs the scripts' answers and the points' shots;
// true once the battle has a result (or was quit).
bool TdDemoFrame();

// What the result line reports of the tower defence.
struct TdDemoCounts {
    std::int32_t waves = 0;  // waves ended
    std::int32_t totalWaves = 0;
    std::int32_t kills = 0;
    std::int32_t escapes = 0;
    std::int32_t homeHp = 0;
};
TdDemoCounts TdDemoResult();

}  // namespace gameclient

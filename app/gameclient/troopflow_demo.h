#pragma once
// The demo troop flow: stage 3521 entered in its battle scene "Map2_gongchengzhan5" (the grid laid
// out from its rows, the enemy frames loaded), then fought by the demo scripts ("TroopFlowMgr"):
// seeded releases from the three enemy lanes, the engagement test each frame, the stop after 120 s
// or once the field is clear. The mode's line is printed when the scripts stop the fight.

#include <cstdint>
#include <cstdio>

namespace gameclient {

// The line goes to `out` (standard error when null).
void StartTroopFlowDemo(std::FILE* out = stdout);
// Called once a frame: drives the scripts; true once the fight is over.
bool TroopFlowDemoFrame();
// The siege's scene stands and the scripts began the fight.
bool TroopFlowDemoEntered();
// A fight cut short (a frame limit) ends here: its scene goes, as when the scripts stop it.
void StopTroopFlowDemo();

// What the result line reports of the troop flow.
struct TroopFlowDemoCounts {
    std::int32_t heroSlots = 0;
    std::int32_t enemySlots = 0;
    std::int32_t released = 0;
    std::int32_t arrived = 0;
    std::int32_t removed = 0;
    std::int32_t alive = 0;
    std::int32_t started = 0;
    std::int32_t slots = 0;
    float damage = 0.0f;
    // The wall machines' bolts and stones, their explosions and the enemies they killed.
    std::int32_t bolts = 0;
    std::int32_t stones = 0;
    std::int32_t booms = 0;
    std::int32_t killed = 0;
    // The scripts' lock tips heard (taps on locked wall weapon places).
    std::int32_t tips = 0;
};
TroopFlowDemoCounts TroopFlowDemoResult();

}  // namespace gameclient

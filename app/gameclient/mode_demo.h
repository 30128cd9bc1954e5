#pragma once
// The demo's battle modes beside the stage: a PVP round on "Map10", the boss stage 52001 and the
// attack on town stage 52002 on "Map4", each entered through the controller's mode entry and fought
// by the demo scripts ("Battle/ModeBattle") to its result; and the two-layer tower climb on
// "Babel_1" that the demo scripts ("Battle/BabelBattle") run layer by layer; and the tower defence on
// "TD_demo" (td_demo.h); and the troop flow's stage 3521 (troopflow_demo.h); and the idle battle
// (hangup_demo.h).

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace gameclient {

// The modes the demo fights: "stage" (the default), "pvp", "boss", "town", "babel", "td", "troopflow",
// "hangup".
const std::vector<std::string>& DemoModes();

// Enters the mode (the stage through StartStageDemo, with its line to `out`); false for a mode
// the demo does not have. Nothing without a controller and a formation.
bool StartModeDemo(const std::string& mode, std::int32_t stage, std::FILE* out = stdout);
// Whether the mode's scene stands: the troop flow's and the idle battle's come some frames into
// their run, the others' at once.
bool ModeDemoSetUp(const std::string& mode);

}  // namespace gameclient

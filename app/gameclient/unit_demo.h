#pragma once
// The demo's units: every hero and monster row of the demo tables built as a unit of a stage
// battle, one line each with its level and base values.

#include <cstdio>

namespace gameclient {

// Prints "unit <id> level <n> attBase <v> defBase <v> hpBase <v> maxHp <v>" per hero row (a Hero
// of the player's side) and per monster row (an Enemy), in table order.
void PrintDemoUnits(std::FILE* out = stdout);

}  // namespace gameclient

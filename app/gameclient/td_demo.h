#pragma once
// The demo tower defence: the map "td_demo" on the scene "TD_demo" is built and the fight started,
// one board line is printed once the map stands, and the battle is quit 2 s into the fight.

#include <cstdio>

namespace gameclient {

// The board line goes to `out` (standard error when null).
void StartTdDemo(std::FILE* out = stdout);
// Called once a frame: prints the board line, quits when the time is up; true once quit.
bool TdDemoFrame();

}  // namespace gameclient

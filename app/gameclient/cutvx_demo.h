#pragma once
// The cut mini-game's demo level: its table row, its file read through the asset facade, the ground
// cut by its shapes, summed up in one line ("cutvx: demo1: ...").

#include <cstdio>

namespace gameclient {

// False (after a line saying why) when the level cannot be loaded or read.
bool RunCutVxDemo(std::FILE* out);

}  // namespace gameclient

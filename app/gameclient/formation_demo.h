#pragma once
// The demo formation: the battle controller sized for the stage battle and the formation
// controller over 49 slot roots, holding the saved team (the first-start team until one is
// stored), summed up in one line.

#include <cstdio>

namespace gameclient {

// Prints "formation: <rows>x<columns>, <n> open seats, units in slots <ids>": the grid of the
// stage battle, the open slots of the saved team inside it and the slots holding a unit
// (comma-separated, "none" when empty).
void PrintDemoFormation(std::FILE* out = stdout);
// The same controllers and formation, without the line.
void MakeDemoFormation();

}  // namespace gameclient

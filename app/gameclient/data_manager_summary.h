#pragma once
// The client's DataManager line after the table load: tables it took, tables left with the loader,
// and what became of each of its data files (waited for on the main thread, bounded).

#include <cstdio>

namespace gameclient {

// Prints "DataManager: <taken> tables taken, <left> left with the loader; <file>: <outcome>; ...".
void PrintDataManagerSummary(std::FILE* out = stdout);

}  // namespace gameclient

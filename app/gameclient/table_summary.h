#pragma once
// The client's start-up table load: every config table of the asset root through TableMgr and
// the asset facade (ResourceManager, NoCache), waited for on the main thread, with one summary
// line per table.

#include <cstdio>

namespace gameclient {

// Loads the tables through GameEntry::Resource() (set by start-up) and prints "table <name> <rows>
// rows" per table and a total line to `out`. False, after printing why, when start-up cannot go
// on (a must-wait table is missing or unreadable, or time ran out).
bool LoadTables(std::FILE* out = stdout);

}  // namespace gameclient

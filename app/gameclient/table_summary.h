#pragma once
// The client's start-up table load: every config table of the asset folder through TableMgr,
// waited for on the main thread, with one summary line per table.

#include <cstdio>
#include <filesystem>

namespace gameclient {

// Loads the tables below the asset root (the setting "assets.root", else defaultAssetsRoot) and
// prints "table <name> <rows> rows" per table and a total line to `out`. False, after printing
// why, when start-up cannot go on (a must-wait table is missing or unreadable, or time ran out).
bool LoadTables(const std::filesystem::path& defaultAssetsRoot, std::FILE* out = stdout);

}  // namespace gameclient

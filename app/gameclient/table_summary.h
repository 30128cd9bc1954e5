#pragma once
// The client's start-up table load: every config table of the asset root through TableMgr and
// the asset facade (ResourceManager, NoCache), waited for on the main thread, with one summary
// line per table.

#include <cstdio>
#include <memory>

class IScriptMessenger;

namespace gameclient {

// Loads the tables through GameEntry::Resource() (set by start-up) and prints "table <name> <rows>
// rows" per table and a total line to `out`. False, after printing why, when start-up cannot go
// on (a must-wait table is missing or unreadable, or time ran out). `scripts` hears the loader's
// messages ("TableLoadFinished"); DataManager::Instance() takes the tables it keeps.
bool LoadTables(std::FILE* out = stdout, std::shared_ptr<IScriptMessenger> scripts = nullptr);

}  // namespace gameclient

#pragma once
// The world map's core: its configuration, geometry, element kinds, script bridge and delayed
// calls. Startup() runs after the UI's (both programs); Reset() undoes it for tests.

namespace WorldmapCore {

void Startup();
void Reset();

}  // namespace WorldmapCore

#pragma once
// Where this build put the client's content. The paths live in one source that the build writes
// (app/gameclient/CMakeLists.txt), not on every unit's compile line, so a clone at another path
// reuses the same compiled units.

namespace gameclient {

// The compiled demo tables and assets (the build folder's demo/): the default asset folder.
const char* DemoAssetsDir();
// The checkout's demo content (demo/ in the source tree).
const char* DemoContentDir();
// Where the client writes its run files by default.
const char* RunDir();

}  // namespace gameclient

#pragma once
// Where the build put the demo content the benchmarks read. The paths live in one source that the
// build writes (bench/CMakeLists.txt), not on every benchmark's compile line.

namespace bench {

// The compiled demo tables and assets (the build folder's demo/).
const char* DemoAssetsDir();
// The checkout's demo content (demo/ in the source tree).
const char* DemoContentDir();

}  // namespace bench

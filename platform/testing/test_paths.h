#pragma once
// Where a test finds the checkout and its folder's data. Each test binary defines both in a source
// that the build writes for it, so no test unit's compile line names the checkout's path (a clone at
// another path then reuses the same compiled units).

namespace engine::test {

// The checkout's root folder, absolute.
const char* SourceDir();
// The tests/data folder beside the binary's tests, absolute.
const char* TestDataDir();
// The build folder (what the build writes: programs, compiled demo tables), absolute.
const char* BinaryDir();

}  // namespace engine::test

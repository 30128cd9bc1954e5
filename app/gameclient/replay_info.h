#pragma once
// `gameclient replay-info FILE [--dump] [--write OUT]`: what a replay file holds.

#include <cstdio>
#include <string>

namespace gameclient {

// Prints the header fields, the frame and key counts and the events per kind; with `dump` the
// text dump; with `writeOut` writes what it read as a replay file (serializer, gzip) to that path.
// A file that cannot be read prints one line naming what and where to `err` and returns 1.
int RunReplayInfo(const std::string& file, bool dump, const std::string& writeOut, std::FILE* out,
                  std::FILE* err);

}  // namespace gameclient

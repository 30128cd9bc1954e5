#pragma once
// The client's start-up asset load: the demo's texture, sprite atlas and template through the
// asset facade, waited for on the main thread, then one line with what the facade did.

#include <cstdio>

namespace gameclient {

// Prints "assets: <r> requests, <l> loads, <h> cache hits, <f> failed" to `out` (counting the
// table loads before it). Needs GameEntry::Resource() and a running player. False when a load
// did not answer in time.
bool LoadDemoAssets(std::FILE* out = stdout);

}  // namespace gameclient

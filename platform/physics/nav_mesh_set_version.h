#pragma once
// The version of the list of added navigation meshes: it changes whenever a mesh is added or taken
// out, so an answer over the meshes kept with it holds while it is the same. Main thread.

#include <cstdint>

namespace engine {

std::uint64_t NavMeshSetVersion();

}  // namespace engine

#pragma once
// Which tree the scene object loader keeps its objects in.

#include <cstdint>

namespace WorldMapFrameWork {

enum class TreeType : int32_t { LinearQuadTree = 0, LinearOcTree = 1, QuadTree = 2, OcTree = 3 };

}  // namespace WorldMapFrameWork

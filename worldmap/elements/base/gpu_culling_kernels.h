#pragma once
// CPU forms of the culling kernels "CSMain" of the grid and road renders, for the engine
// stand-in's compute shaders (the demo and tests register them under their shader's name).
//
// Grid: the thread id is the cell id; cells at or past the id buffer's length are ignored. Cell
// (x, y) = (id mod W, id div W) with W = _WHRS.x and cell size S = _WHRS.w covers the box from
// (x S, 0, -(y + 1) S) + _BoundMin to ((x + 1) S, 0, -y S) + _BoundMax. A box wholly outside one
// of the six outward planes of _FrustumPlanes is culled; the others are appended.
// Roads: the thread id is the point id; point (p.x, 0, p.z) of _AllPositionBuffer is appended
// when it is inside every plane and, for an _Interval above 1, its id is a multiple of it.

#include <cstdint>

#include "platform/render/compute_shader.h"

namespace gpu_render {

engine::ComputeKernel MapGridCullingKernel(std::uint32_t threadGroupX = 64);
engine::ComputeKernel RoadCullingKernel(std::uint32_t threadGroupX = 64);

}  // namespace gpu_render

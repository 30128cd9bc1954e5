#pragma once
// Ear-clipping triangulation of one contour in the mesh x-y plane (z ignored).

#include <cstdint>
#include <vector>

#include "platform/math/vector3.h"

namespace Erase {

class Triangulate {
public:
    Triangulate() = delete;

    // Signed area: positive for a counter-clockwise contour; 0 for an empty one.
    static float Area(const std::vector<engine::Vector3>& contour);
    // Triangle indices into the contour. Gives up after 2 × (points left) failed attempts in a
    // row (a self-touching contour): the triangles found so far are kept.
    static std::vector<std::int32_t> Points(const std::vector<engine::Vector3>& contour);
    // The sum of Heron's areas of the triangles of Points.
    static float GetPolyArea(const std::vector<engine::Vector3>& contour);
};

}  // namespace Erase

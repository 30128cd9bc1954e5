#pragma once
// Frustum planes of a world-to-clip matrix, normals pointing into the view volume, in the order
// left, right, bottom, top, near, far.

#include <array>

#include "platform/math/matrix4x4.h"
#include "platform/math/plane.h"

namespace engine {

class GeometryUtility {
public:
    // The matrix maps a world point (x, y, z, 1) to clip space, -w..w on every axis (a camera's
    // CullingMatrix). A degenerate row pair gives a plane with a zero normal.
    static std::array<Plane, 6> CalculateFrustumPlanes(const Matrix4x4& worldToClip);
};

}  // namespace engine

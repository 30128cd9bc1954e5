/*
 * Builds frustum planes straight from the matrix rows: a row dotted with a world point is one clip
 * coordinate, so sums and differences of rows are already plane coefficients in world space.
 */
#include "platform/math/geometry_utility.h"

#include <cmath>

namespace engine {

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& worldToClip) {
    const Vector4 r0 = worldToClip.GetRow(0);
    const Vector4 r1 = worldToClip.GetRow(1);
    const Vector4 r2 = worldToClip.GetRow(2);
    const Vector4 r3 = worldToClip.GetRow(3);
    // Each plane is w + axis >= 0 or w - axis >= 0 of the clip-space point.
    const Vector4 rows[6] = {
        {r3.x + r0.x, r3.y + r0.y, r3.z + r0.z, r3.w + r0.w},
        {r3.x - r0.x, r3.y - r0.y, r3.z - r0.z, r3.w - r0.w},
        {r3.x + r1.x, r3.y + r1.y, r3.z + r1.z, r3.w + r1.w},
        {r3.x - r1.x, r3.y - r1.y, r3.z - r1.z, r3.w - r1.w},
        {r3.x + r2.x, r3.y + r2.y, r3.z + r2.z, r3.w + r2.w},
        {r3.x - r2.x, r3.y - r2.y, r3.z - r2.z, r3.w - r2.w},
    };
    std::array<Plane, 6> planes{};
    for (int i = 0; i < 6; ++i) {
        const Vector4& p = rows[i];
        // Dividing all four coefficients by the normal's length keeps the same plane but makes
        // distance a world-space length. With no usable length, w is kept undivided to avoid
        // dividing by zero.
        const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        if (length > 0.0f) {
            planes[i].normal = Vector3{p.x / length, p.y / length, p.z / length};
            planes[i].distance = p.w / length;
        } else {
            planes[i].normal = Vector3{0.0f, 0.0f, 0.0f};
            planes[i].distance = p.w;
        }
    }
    return planes;
}

}  // namespace engine

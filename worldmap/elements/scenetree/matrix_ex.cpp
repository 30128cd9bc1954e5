/*
 * Projects a point and tests it against its own w, without dividing by it. The comparisons are
 * strict, so a point exactly on a limit gets no bit for that side.
 */
#include "worldmap/elements/scenetree/matrix_ex.h"

namespace WorldMapFrameWork {

int32_t MatrixEx::ComputeOutCode(engine::Vector4 pos, const engine::Matrix4x4& projection) {
    const engine::Vector4 c = projection * pos;
    int32_t code = 0;
    if (c.x < -c.w) code |= 1;
    if (c.x > c.w) code |= 2;
    if (c.y < -c.w) code |= 4;
    if (c.y > c.w) code |= 8;
    if (c.z < -c.w) code |= 16;
    if (c.z > c.w) code |= 32;
    return code;
}

int32_t MatrixEx::ComputeOutCodeEx(engine::Vector4 pos, const engine::Matrix4x4& projection, float leftex,
                                   float rightex, float downex, float upex) {
    const engine::Vector4 c = projection * pos;
    int32_t code = 0;
    // With leftex -0.5 and w 2 the left limit is -3, so x = -2.5 is inside here but outside in the
    // plain code.
    if (c.x < (leftex - 1.0f) * c.w) code |= 1;
    if (c.x > (rightex + 1.0f) * c.w) code |= 2;
    if (c.y < (downex - 1.0f) * c.w) code |= 4;
    if (c.y > (upex + 1.0f) * c.w) code |= 8;
    if (c.z < -c.w) code |= 16;
    if (c.z > c.w) code |= 32;
    return code;
}

}  // namespace WorldMapFrameWork

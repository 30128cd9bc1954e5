/*
 * Plane helpers without state; both angle readings start from PlaneAngle but count from different
 * axes.
 */
#include "util/math_tool.h"

#include <cmath>

#include "foundation/patch/patch_hook.h"

namespace WorldMapSystem {
namespace {

constexpr float kRad2Deg = 57.29578f;
constexpr float kDeg2Rad = 0.017453292f;

// The angle of the direction from +x toward +z, in degrees.
float PlaneAngle(engine::Vector3 direct) {
    return std::atan2(direct.z, direct.x) * kRad2Deg;
}

}  // namespace

float MathTool::ToAngle(engine::Vector3 direct) {
    RW_PATCH_STATIC(MathTool, ToAngle, direct);
    // +z has a plane angle of 90 and gives 0; -x has 180 and gives -90.
    return 90.0f - PlaneAngle(direct);
}

engine::Vector3 MathTool::GetDirectAngle(engine::Vector3 direct) {
    RW_PATCH_STATIC(MathTool, GetDirectAngle, direct);
    const float a = PlaneAngle(direct);
    // Counted from +x, unlike ToAngle: +z (90) gives 270 and -z (-90) gives 90.
    return {0.0f, a > 0.0f ? 360.0f - a : -a, 0.0f};
}

engine::Vector3 MathTool::RotateInXZ(engine::Vector3 vector, float angle) {
    RW_PATCH_STATIC(MathTool, RotateInXZ, vector, angle);
    const float r = angle * kDeg2Rad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    // (1, 0, 0) turned by 90 becomes (0, 0, -1), up to rounding.
    return {vector.x * c + vector.z * s, vector.y, vector.z * c - vector.x * s};
}

float MathTool::SqrMagnitude(engine::Vector3 from, engine::Vector3 to) {
    RW_PATCH_STATIC(MathTool, SqrMagnitude, from, to);
    const float dx = from.x - to.x;
    const float dz = from.z - to.z;
    // No root is taken, so compare it with a squared range.
    return dx * dx + dz * dz;
}

}  // namespace WorldMapSystem

#pragma once
// Out codes of a clip-space point: which outer sides of the view volume it lies beyond.
// Bits: 1 left (x < -w), 2 right (x > w), 4 bottom (y < -w), 8 top (y > w), 16 near (z < -w),
// 32 far (z > w). The widened form moves the four side limits by the given amounts (a negative
// left or bottom and a positive right or top widen that side; all zero give the plain code).

#include <cstdint>

#include "platform/math/matrix4x4.h"
#include "platform/math/vector4.h"

namespace WorldMapFrameWork {

class MatrixEx {
public:
    MatrixEx() = delete;

    static int32_t ComputeOutCode(engine::Vector4 pos, const engine::Matrix4x4& projection);
    static int32_t ComputeOutCodeEx(engine::Vector4 pos, const engine::Matrix4x4& projection, float leftex,
                                    float rightex, float downex, float upex);
};

}  // namespace WorldMapFrameWork

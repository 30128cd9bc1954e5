#pragma once
// Where a text, or the children of a layout group, sit in their rectangle: row (upper, middle,
// lower) times three plus column (left, centre, right).

#include <cstdint>

namespace engine {

enum class TextAnchor : std::int32_t {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};

}  // namespace engine

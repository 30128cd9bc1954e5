#pragma once
// A 3-vector of integers (grid cells).

#include <cstdint>

struct IntVector3 {
    IntVector3() = default;
    IntVector3(std::int32_t x_, std::int32_t y_, std::int32_t z_);
    // The floor of each (-0.5 gives -1).
    IntVector3(float x_, float y_, float z_);

    friend bool operator==(const IntVector3&, const IntVector3&) = default;

    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
};

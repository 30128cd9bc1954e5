#pragma once
// The field both target finder benchmarks search: the units on a side and the casters' right.

#include "platform/math/vector3.h"

namespace bench {

inline constexpr int kPerSide = 500;
inline constexpr engine::Vector3 kRight{1, 0, 0};

}  // namespace bench

#pragma once
// Cell keys of the linear trees: the bits of a cell's integer coordinates interleaved (x in the
// lowest bit). 32-bit keys hold 16 bits an axis in two dimensions and 10 in three, so quadtrees
// go 16 levels deep at most and octrees 10.

#include <cmath>
#include <cstdint>

namespace WorldMapFrameWork {

inline constexpr int32_t kLinearQuadTreeMaxDepth = 16;
inline constexpr int32_t kLinearOcTreeMaxDepth = 10;

// Spreads the low 16 bits of n to the even bits.
constexpr uint32_t Part1By1(uint32_t n) {
    n = (n ^ (n << 8)) & 0x00FF00FFu;
    n = (n ^ (n << 4)) & 0x0F0F0F0Fu;
    n = (n ^ (n << 2)) & 0x33333333u;
    n = (n ^ (n << 1)) & 0x55555555u;
    return n;
}

// Spreads the low 10 bits of n to every third bit.
constexpr uint32_t Part1By2(uint32_t n) {
    n = (n ^ (n << 16)) & 0xFF0000FFu;
    n = (n ^ (n << 8)) & 0x0300F00Fu;
    n = (n ^ (n << 4)) & 0x030C30C3u;
    n = (n ^ (n << 2)) & 0x09249249u;
    return n;
}

constexpr uint32_t Morton2(uint32_t x, uint32_t z) {
    return Part1By1(x) + 2u * Part1By1(z);
}

constexpr uint32_t Morton3(uint32_t x, uint32_t y, uint32_t z) {
    return Part1By2(x) + 2u * Part1By2(y) + 4u * Part1By2(z);
}

// The cell of a coordinate on one axis: floor(offset / cell edge), kept within 0 .. cols - 1 in
// float before it becomes an integer (a point off the grid, or not a number, takes the nearest
// border cell; no out-of-range float is ever converted).
inline uint32_t LinearTreeCellIndex(float offset, float delta, int32_t cols) {
    const float cell = std::floor(offset / delta);
    if (!(cell >= 0.0f)) return 0;
    const float last = static_cast<float>(cols - 1);
    return cell >= last ? static_cast<uint32_t>(cols - 1) : static_cast<uint32_t>(cell);
}

}  // namespace WorldMapFrameWork

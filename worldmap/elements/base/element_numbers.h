#pragma once
// Outside numbers (map and vision files, server records, script values) made into the integers of
// the map's grids and fog cells. A plain cast of NaN or of a float beyond int32 is undefined; here
// NaN gives 0 and a value beyond the range its nearest end. The Checked forms also say it, once
// per site (main thread only).

#include <cmath>
#include <cstdint>
#include <limits>

namespace ElementNumbers {

inline constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Whether v truncated toward zero is an int32.
inline bool FitsInt32(double v) {
    return !std::isnan(v) && v > -2147483649.0 && v < 2147483648.0;
}

// Toward zero.
inline std::int32_t TruncInt32(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return kMax;
    if (v <= -2147483648.0) return kMin;
    return static_cast<std::int32_t>(v);
}
inline std::int32_t FloorInt32(double v) {
    return TruncInt32(std::floor(v));
}
inline std::int32_t CeilInt32(double v) {
    return TruncInt32(std::ceil(v));
}
// To the nearest, halves to even.
inline std::int32_t RoundEvenInt32(double v) {
    return TruncInt32(std::nearbyint(v));
}
// A sum of int32 values, held at the range's ends.
inline std::int32_t ClampedSum(std::int64_t a, std::int64_t b) {
    const std::int64_t s = a + b;
    return s > kMax ? kMax : (s < kMin ? kMin : static_cast<std::int32_t>(s));
}

// As TruncInt32, CeilInt32 and FloorInt32; a value that does not fit is logged the first time
// `site` meets one ("<site>: <value> is no int32, <result> used").
std::int32_t CheckedTrunc(double v, const char* site);
std::int32_t CheckedCeil(double v, const char* site);
std::int32_t CheckedFloor(double v, const char* site);

}  // namespace ElementNumbers

#pragma once
// Numbers from the server or the scripts turned into integers without undefined behaviour: a NaN,
// an infinity or a value beyond the target type is refused, not converted.

#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

namespace map_battle {

// `value` truncated toward zero when the result fits T, else null.
template <class T>
requires std::is_integral_v<T> && std::is_signed_v<T> std::optional<T> CheckedTruncate(double value) {
    constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());  // -2^n, exact
    if (!std::isfinite(value)) return std::nullopt;
    const double t = std::trunc(value);
    if (t < lo || t >= -lo) return std::nullopt;
    return static_cast<T>(t);
}

}  // namespace map_battle

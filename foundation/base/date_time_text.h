#pragma once
// Local date-times and their text in the runtime's custom formats ("yyyy-MM-dd HH:mm:ss"), with
// the invariant culture's names and separators.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace Rw {

using LocalDateTime = std::chrono::local_time<std::chrono::milliseconds>;

// The device zone's offset from UTC, in seconds, at an instant (seconds since the Unix epoch).
std::int64_t LocalUtcOffsetSeconds(std::int64_t unixSeconds);

// The device's local date-time of an instant given in ms since the Unix epoch.
LocalDateTime ToLocalDateTime(std::int64_t unixMilliseconds);

// Custom format letters d, f, F, g, h, H, m, M, s, t, y, z, K, quoted literals, '\' escapes and
// the ':' and '/' separators; a one-letter format is a standard one (d, D, f, F, g, G, m, o, r,
// s, t, T, u, y). `utcOffsetMinutes` feeds z and K.
std::string FormatDateTime(LocalDateTime value, std::string_view format, int utcOffsetMinutes = 0);

}  // namespace Rw

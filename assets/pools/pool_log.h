#pragma once
// The few texts the pools write to the engine's error log, and the pools' exception.

#include <stdexcept>
#include <string_view>

namespace GameMap::Core {

// Misuse of a pool: a negative array length, a generator that made nothing.
class PoolException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

namespace detail {

inline constexpr std::string_view kReleasedTwiceText =
    "Internal error. Trying to destroy object that is already released to pool.";
inline constexpr std::string_view kForeignReleaseText =
    "Internal error. Trying to release object that was not created by this pool.";

// An element came back while it was already pooled (its release action gave it back itself).
void ReportReleasedTwice();
// An element this pool did not make came back: refused, since the pool cannot own it.
void ReportForeignRelease();

}  // namespace detail
}  // namespace GameMap::Core

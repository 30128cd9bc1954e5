#pragma once
// Change detector: Cache reports whether a new value differs from the current one, keeping the
// previous value, so a recorder can write a position or rotation only when it changed.

#include <functional>
#include <utility>

namespace Rw::Data {

template <class T>
class CacheCompare {
public:
    using Compare = std::function<bool(const T& current, const T& next)>;

    explicit CacheCompare(Compare equals) : compare(std::move(equals)) {}

    // False (and nothing changes) when the function finds the current value equal to `value`.
    bool Cache(const T& value) {
        if (compare(curr, value)) return false;
        last = std::move(curr);
        curr = value;
        return true;
    }

    void Clear() {
        curr = T{};
        last = T{};
    }

    T curr{};
    T last{};
    Compare compare;
};

}  // namespace Rw::Data

#pragma once
// Insertion into a sorted list, placed where the platform's binary search lands.

#include <cstddef>
#include <vector>

namespace VexaLib {

class List_Extend {
public:
    // Binary-searches `item` with `<` and inserts it at the found element (before it) or, when no
    // element is equal, at the insertion point. Among equal elements the place is the one the
    // search meets first, not necessarily the first of them.
    template <class T>
    static bool SoltAdd(std::vector<T>& list, T item) {
        std::ptrdiff_t lo = 0;
        std::ptrdiff_t hi = static_cast<std::ptrdiff_t>(list.size()) - 1;
        while (lo <= hi) {
            std::ptrdiff_t mid = lo + ((hi - lo) >> 1);
            const T& at = list[static_cast<std::size_t>(mid)];
            if (at < item) {
                lo = mid + 1;
            } else if (item < at) {
                hi = mid - 1;
            } else {
                lo = mid;
                break;
            }
        }
        list.insert(list.begin() + lo, std::move(item));
        return true;
    }
};

}  // namespace VexaLib

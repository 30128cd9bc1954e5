#pragma once
// Dictionary_Ex.TryFind: the first value, in the dictionary's enumeration order, that satisfies a
// predicate.

#include <utility>

namespace VexaLib::Guide {

class Dictionary_Ex {
public:
    Dictionary_Ex() = delete;

    // True with the first matching value in `value`; else false with the default value.
    template <class Map, class Pred>
    static bool TryFind(const Map& dictionary, Pred&& predicate, typename Map::mapped_type& value) {
        for (const auto& entry : dictionary) {
            if (predicate(entry.second)) {
                value = entry.second;
                return true;
            }
        }
        value = typename Map::mapped_type{};
        return false;
    }
};

}  // namespace VexaLib::Guide

#pragma once
// A plain registry of handles in insertion order, duplicates allowed.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

#include "assets/pools/nullable.h"

namespace GameMap::Core {

template <NullableHandle T>
class ListRegistryBase {
public:
    // A null handle is not added.
    void Add(T v) {
        if (v) ElementDict.push_back(std::move(v));
    }
    // The first element equal to v, when there is one.
    void ReMove(const T& v) {
        auto it = std::find(ElementDict.begin(), ElementDict.end(), v);
        if (it != ElementDict.end()) ElementDict.erase(it);
    }
    // In insertion order. fun should not add or remove; if it does, the pass stays in bounds.
    void ForEach(const std::function<void(const T&)>& fun) const {
        for (std::size_t i = 0; i < ElementDict.size(); ++i) {
            const T element = ElementDict[i];
            fun(element);
        }
    }

    std::vector<T> ElementDict;  // a list, despite its name
};

}  // namespace GameMap::Core

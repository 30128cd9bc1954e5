#pragma once
// One shared pool of lists per element type: a list comes back emptied (its capacity stays), so
// Get always hands out an empty list. The pool owns its lists; the caller uses one until it
// releases it.

#include <vector>

#include "assets/pools/object_pool_base.h"

namespace GameMap::Core {

template <class T>
class ListPool {
public:
    ListPool() = delete;

    static std::vector<T>* Get() { return s_ListPool().Get(); }
    static void Release(std::vector<T>* toRelease) { s_ListPool().Release(toRelease); }

    // Made on first use, kept for the life of the process.
    static ObjectPool<std::vector<T>>& s_ListPool() {
        static ObjectPool<std::vector<T>> pool({}, [](std::vector<T>& list) { list.clear(); });
        return pool;
    }
};

}  // namespace GameMap::Core

#pragma once
// One shared pool of array wrappers per element type; a wrapper coming back is recycled. A new
// wrapper has no array until the caller sets one.

#include "assets/pools/array_element.h"
#include "assets/pools/object_pool_base.h"

namespace GameMap::Core {

template <class T>
class ArrayPool {
public:
    ArrayPool() = delete;

    static ArrayElement<T>* Get() { return s_ListPool().Get(); }
    static void Release(ArrayElement<T>* toRelease) { s_ListPool().Release(toRelease); }

    // Made on first use, kept for the life of the process.
    static ObjectPool<ArrayElement<T>>& s_ListPool() {
        static ObjectPool<ArrayElement<T>> pool({}, [](ArrayElement<T>& element) { element.Recycle(); });
        return pool;
    }
};

}  // namespace GameMap::Core

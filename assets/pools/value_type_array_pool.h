#pragma once
// One shared array pool per element type whose arrays come back with every slot at its default:
// 0, 0.0, the zero vector, or null for a handle.

#include <cstdint>

#include "assets/pools/array_pool_base.h"
#include "assets/pools/fixed_array.h"

namespace GameMap::Core {

template <class T>
class ValueTypeArrayPool {
public:
    ValueTypeArrayPool() = delete;

    static FixedArray<T>* Get(std::int32_t count) { return customArrayPool().Get(count); }
    static void Release(FixedArray<T>* toRelease) { customArrayPool().Release(toRelease); }

    // Made on first use, kept for the life of the process.
    static CustomArrayPool<T>& customArrayPool() {
        static CustomArrayPool<T> pool({}, {}, &detail::ResetSlots<T>);
        return pool;
    }
};

}  // namespace GameMap::Core

#pragma once
// One shared array pool per handle type whose arrays come back with every slot null.

#include <cstdint>

#include "assets/pools/array_pool_base.h"
#include "assets/pools/fixed_array.h"
#include "assets/pools/nullable.h"

namespace GameMap::Core {

template <NullableHandle T>
class GameArrayTool {
public:
    GameArrayTool() = delete;

    static FixedArray<T>* Get(std::int32_t count) { return s_ListPool().Get(count); }
    static void Release(FixedArray<T>* toRelease) { s_ListPool().Release(toRelease); }

    // Made on first use, kept for the life of the process.
    static CustomArrayPool<T>& s_ListPool() {
        static CustomArrayPool<T> pool({}, {}, &detail::ResetSlots<T>);
        return pool;
    }
};

}  // namespace GameMap::Core

#pragma once
// One shared array pool per handle type of recyclable objects: an array coming back has each of
// its elements recycled, first slot to last, and keeps them in its slots.

#include <concepts>
#include <cstdint>

#include "assets/pools/array_pool_base.h"
#include "assets/pools/fixed_array.h"
#include "assets/pools/i_game_object_recycle.h"
#include "assets/pools/nullable.h"

namespace GameMap::Core {

template <class T>
concept RecyclableHandle = NullableHandle<T> && requires(const T& handle) {
    { *handle } -> std::convertible_to<IGameObjectRecycle&>;
};

template <RecyclableHandle T>
class ObjectArrayPool {
public:
    ObjectArrayPool() = delete;

    static FixedArray<T>* Get(std::int32_t count) { return customArrayPool().Get(count); }
    static void Release(FixedArray<T>* toRelease) { customArrayPool().Release(toRelease); }

    // Made on first use, kept for the life of the process.
    static CustomArrayPool<T>& customArrayPool() {
        static CustomArrayPool<T> pool({}, {}, &RecycleEach);
        return pool;
    }

private:
    static void RecycleEach(FixedArray<T>& array) {
        for (const T& element : array)
            if (element) static_cast<IGameObjectRecycle&>(*element).Recycle();
    }
};

}  // namespace GameMap::Core

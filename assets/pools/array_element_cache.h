#pragma once
// The bucket of one array length: an object pool of arrays that makes arrays of `Size` default
// elements unless it has a generator.

#include <cstdint>
#include <memory>
#include <utility>

#include "assets/pools/fixed_array.h"
#include "assets/pools/object_pool_base.h"
#include "assets/pools/pool_log.h"

namespace GameMap::Core {

template <class T>
class ArrayElementCache : public ObjectPoolBase<FixedArray<T>> {
    using Base = ObjectPoolBase<FixedArray<T>>;

public:
    using Array = FixedArray<T>;
    using typename Base::Action;
    using typename Base::Generator;

    // A negative size throws PoolException.
    ArrayElementCache(std::int32_t size, Action actionOnGet, Generator actionOnGen, Action actionOnRelease)
        : Base(std::move(actionOnGet), actionOnGen ? std::move(actionOnGen) : MakeOf(size),
               std::move(actionOnRelease), typename Base::MakeWith{}),
          Size(size) {}

    const std::int32_t Size;

private:
    static Generator MakeOf(std::int32_t size) {
        if (size < 0) throw PoolException("an array length cannot be negative");
        return [size] { return std::make_unique<Array>(static_cast<std::size_t>(size)); };
    }
};

}  // namespace GameMap::Core

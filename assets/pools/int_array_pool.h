#pragma once
// A pool of 32-bit integer arrays by length whose arrays come back all zeros; each instance is
// its own pool.

#include <cstdint>

#include "assets/pools/array_pool_base.h"

namespace GameMap::Core {

class IntArrayPool : public ArrayPoolBase<std::int32_t> {
public:
    IntArrayPool() : ArrayPoolBase({}, {}, &detail::ResetSlots<std::int32_t>) {}
};

}  // namespace GameMap::Core

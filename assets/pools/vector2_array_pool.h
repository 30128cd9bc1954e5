#pragma once
// A pool of 2D vector arrays by length whose arrays come back all zero vectors; each instance is
// its own pool.

#include "assets/pools/array_pool_base.h"
#include "platform/math/vector2.h"

namespace GameMap::Core {

class Vector2ArrayPool : public ArrayPoolBase<engine::Vector2> {
public:
    Vector2ArrayPool() : ArrayPoolBase({}, {}, &detail::ResetSlots<engine::Vector2>) {}
};

}  // namespace GameMap::Core

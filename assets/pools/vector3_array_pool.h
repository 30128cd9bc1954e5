#pragma once
// A pool of 3D vector arrays by length whose arrays come back all zero vectors; each instance is
// its own pool.

#include "assets/pools/array_pool_base.h"
#include "platform/math/vector3.h"

namespace GameMap::Core {

class Vector3ArrayPool : public ArrayPoolBase<engine::Vector3> {
public:
    Vector3ArrayPool() : ArrayPoolBase({}, {}, &detail::ResetSlots<engine::Vector3>) {}
};

}  // namespace GameMap::Core

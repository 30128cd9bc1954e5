#pragma once
// An object that resets itself for reuse when the array holding it goes back to its pool.

namespace GameMap::Core {

class IGameObjectRecycle {
public:
    virtual ~IGameObjectRecycle() = default;
    virtual void Recycle() = 0;
};

}  // namespace GameMap::Core

#pragma once
// The shared pool of the world map's component registers: a register given back is recycled
// (its lists go back to the list pool) before it waits for its next element. Main thread.

#include "assets/pools/object_pool_base.h"
#include "assets/worldmap/game_component_register.h"

class GameGameComponentRegisterPools {
public:
    GameGameComponentRegisterPools() = delete;

    static IGameComponentRegister* Get();
    // Null and registers this pool did not hand out change nothing.
    static void Release(IGameComponentRegister* element);

    static GameMap::Core::ObjectPool<GameComponentRegister>& s_elementPool();
};

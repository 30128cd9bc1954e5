/*
 * Get and Release reach one function-local pool, built on first use, whose recycle callback runs
 * SceneRecycle on a register.
 */
#include "assets/worldmap/game_game_component_register_pools.h"

#include "foundation/patch/patch_hook.h"

GameMap::Core::ObjectPool<GameComponentRegister>& GameGameComponentRegisterPools::s_elementPool() {
    static GameMap::Core::ObjectPool<GameComponentRegister> pool(
        {}, [](GameComponentRegister& element) { element.SceneRecycle(); });
    return pool;
}

IGameComponentRegister* GameGameComponentRegisterPools::Get() {
    RW_PATCH_STATIC(GameGameComponentRegisterPools, Get);
    return s_elementPool().Get();
}

void GameGameComponentRegisterPools::Release(IGameComponentRegister* element) {
    RW_PATCH_STATIC(GameGameComponentRegisterPools, Release, element);
    // The cast gives null for a null element or one of another class, so the pool then receives
    // null.
    s_elementPool().Release(dynamic_cast<GameComponentRegister*>(element));
}

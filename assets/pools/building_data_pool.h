#pragma once
// One shared pool per class of world-map element data: an element coming back is reset with its
// SceneRecycle before it is pooled, so a reused element has been reset and a new one has not.

#include <concepts>
#include <type_traits>

#include "assets/pools/i_scene_element_recycle.h"
#include "assets/pools/object_pool_base.h"

namespace GameMap::Things {

template <class T>
requires std::derived_from<T, ISceneElementRecycle> && std::is_default_constructible_v<T>
class BuildingDataPool {
public:
    BuildingDataPool() = delete;

    static T* Get() { return s_ListPool().Get(); }
    static void Release(T* toRelease) { s_ListPool().Release(toRelease); }

    // Made on first use, kept for the life of the process.
    static GameMap::Core::ObjectPool<T>& s_ListPool() {
        static GameMap::Core::ObjectPool<T> pool({}, [](T& element) { element.SceneRecycle(); });
        return pool;
    }
};

}  // namespace GameMap::Things

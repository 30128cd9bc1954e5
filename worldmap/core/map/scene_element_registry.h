#pragma once
// The two process-wide tables of map entities by hash id (keys above 0; the first entity
// registered under a key wins): every registered entity, and the entities shown now, with the
// broadcasts to the shown ones. A broadcast walks a snapshot: an entity hidden meanwhile is not
// visited after it left. Both are emptied when the world map scene goes. Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "assets/pools/element_registry_base.h"
#include "platform/base/event.h"

namespace WorldMapSystem {
class SceneEntityBase;
}

class SceneElementRegistry {
public:
    using Entity = WorldMapSystem::SceneEntityBase;

    SceneElementRegistry() = delete;
    static void Register(std::int32_t id, Entity* sceneEntity);
    // Clears the entity's flag and takes its cull object out of block culling.
    static void Unregister(std::int32_t id);
    static Entity* Get(std::int32_t id);
    static std::vector<Entity*> FindAll(const std::function<bool(Entity*)>& match);
    // Empties the table; the entities keep their flags.
    static void Clear();
    static void ClcikEntity(Entity* entity);

    static inline GameMap::Core::ElementRegistryBase<std::int32_t, Entity*> dict;
    static inline engine::Event<Entity*> OnClick;
};

class SceneActiveElementRegistry {
public:
    using Entity = WorldMapSystem::SceneEntityBase;

    SceneActiveElementRegistry() = delete;
    static void Register(std::int32_t id, Entity* sceneEntity);
    static void Unregister(std::int32_t id);
    static Entity* Get(std::int32_t id);
    static void Clear();
    static void OnChangedVision();
    static void OnChangedOpenFog();
    static void OnCheckLocalBlockElement();
    static void TryCheckDisconnection();

    static inline SceneActiveElementRegistry* s_Instance = nullptr;  // nothing sets it
    static inline GameMap::Core::ElementRegistryBase<std::int32_t, Entity*> dict;

private:
    // Calls fun for each entity shown when the walk started that is still shown under its id.
    static void ForEachShown(const std::function<void(Entity*)>& fun);
};

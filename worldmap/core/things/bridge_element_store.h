#pragma once
// The owner of the building elements the script bridges make: an element made by an add or a
// building-id refresh stays here until it is streamed (then element streaming's things data
// owns it), destroyed (villages) or the scene goes. Elements replaced by a refresh are kept to
// the scene's end too, as streaming keeps its own. A world-map scene singleton; main thread.

#include <memory>
#include <vector>

#include "foundation/mono/game_world_single.h"
#include "worldmap/elements/scene_things_data.h"

class BridgeElementStore : public GameWorldSingle<BridgeElementStore> {
public:
    using Entity = WorldMapSystem::SceneEntityBase;

    // Null for none.
    Entity* Keep(std::unique_ptr<Entity> entity);
    void KeepThing(SceneThing thing);
    // Wraps a kept element in a cull object and hands it to streaming; false when not kept here.
    bool StreamKept(Entity* entity, std::int32_t cullType);
    // The cull object of a kept element, made on first need; null when not kept here.
    Game::SceneCull::SceneObjectData* CullObjectOf(Entity* entity);
    // Destroys a kept element now.
    void Drop(Entity* entity);
    bool Holds(const Entity* entity) const;

    void OnInit() override;
    void Reset() override;

private:
    std::vector<SceneThing> m_kept;
};

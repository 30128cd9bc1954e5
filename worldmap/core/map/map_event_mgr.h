#pragma once
// Draws and hides the march lines of marching armies for the map battles: a line from a legion
// player (an entity of kind LegionPlayer that is a line end) to a slot, or between two legion
// players, and the slot positions and distances they need. A world-map singleton. Main thread.

#include <cstdint>

#include "foundation/mono/game_world_single.h"
#include "platform/math/vector3.h"

class ICityPathPosTarget;
namespace WorldMapSystem {
class SceneEntityBase;
}

class MapEventMgr : public GameWorldSingle<MapEventMgr> {
public:
    // Line speed of a march.
    static constexpr float kLineSpeed = 2.0f;

    void OnInit() override;
    void Reset() override {}

    // A player city (type 1) at (cx, 0, -cy); any other slot at the centre of its 3 x 3 rhombus.
    engine::Vector3 GetSlotIdPos(std::int32_t slotId);
    // The stored distance of the road between the slots; a road whose stored distance is 0 (the
    // file keeps none) measures its points on the ground; no road: the straight distance between
    // the two slots' (cx, cy).
    float GetSlotDistance(std::int32_t slotId1, std::int32_t slotId2);
    void SetStatrChangeLinePath(WorldMapSystem::SceneEntityBase* entity, std::int32_t endSlotId,
                                std::int32_t troopsId);
    void SetEndChangeLinePath(WorldMapSystem::SceneEntityBase* startEntity,
                              WorldMapSystem::SceneEntityBase* endEntity, std::int32_t troopsId);
    void HideLinePath(std::int32_t id);

    // The entity as a legion player's line end; null for any other entity.
    static ICityPathPosTarget* AsLegionPlayer(WorldMapSystem::SceneEntityBase* entity);
};

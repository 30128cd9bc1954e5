/*
 * Turns slot ids and scene entities into positions, distances and line paths on the world map.
 * Slots and roads come from MapConfigMgr, and line requests go on to CityPathController after the
 * ids and entities are checked. Requests that fail those checks are dropped without a result.
 */
#include "worldmap/core/map/map_event_mgr.h"

#include <cmath>

#include "foundation/patch/patch_hook.h"
#include "worldmap/core/map/city_path_controller.h"
#include "worldmap/core/map/scene_entity_base.h"
#include "worldmap/core/map_config_mgr.h"
#include "worldmap/core/map_constant.h"
#include "worldmap/core/map_hash_util.h"
#include "worldmap/elements/base/element_data_base.h"
#include "worldmap/elements/base/rhombus_tool.h"

void MapEventMgr::OnInit() {
    RW_PATCH(MapEventMgr, OnInit);
    GameWorldSingle::OnInit();
    Register();
}

// Gives null for a missing entity, one without data or one of another element type, so callers
// need a single null test.
ICityPathPosTarget* MapEventMgr::AsLegionPlayer(WorldMapSystem::SceneEntityBase* entity) {
    if (!entity) return nullptr;
    const ElementDataBase* data = entity->Data();
    if (!data || data->ElementType() != SceneElementType::LegionPlayer) return nullptr;
    return dynamic_cast<ICityPathPosTarget*>(entity);
}

// Slot coordinates lie on the ground plane with cy running against z: a player city at cx 10, cy 4
// is at (10, 0, -4). Other slots are shifted by the relative centre of a 3 by 3 area.
engine::Vector3 MapEventMgr::GetSlotIdPos(std::int32_t slotId) {
    RW_PATCH(MapEventMgr, GetSlotIdPos, slotId);
    const Game::DB::map_slot slot = MapConfigMgr::Instance().GetMapSlotData(slotId);
    if (slot.type == MapConstant::PlayerCityType) return {slot.cx, 0.0f, -slot.cy};
    const engine::Vector3 o = RhombusTool::GetRelativeCenterPosition(3, 3);
    return {slot.cx + o.x, o.y, o.z - slot.cy};
}

// Prefers the road's stored distance, then the length along its points, and uses the straight line
// between the slots when they share no road.
float MapEventMgr::GetSlotDistance(std::int32_t slotId1, std::int32_t slotId2) {
    RW_PATCH(MapEventMgr, GetSlotDistance, slotId1, slotId2);
    MapConfigMgr& config = MapConfigMgr::Instance();
    const Game::DB::map_road road = config.GetMapRoadByRoadId(MapHashUtil::GetCityPathHash(slotId1, slotId2));
    if (!road.IsStructNull()) {
        if (road.distance != 0.0f) return road.distance;
        // The map file keeps no distance: the road's points along the ground.
        float length = 0.0f;
        // Sums the segments and ignores height. Points at x, z of (0, 0), (3, 4) and (3, 10) give
        // 5 + 6 = 11; fewer than two points give 0.
        for (std::size_t i = 1; i < road.PathPosition.size(); ++i) {
            const float dx = road.PathPosition[i].x - road.PathPosition[i - 1].x;
            const float dz = road.PathPosition[i].z - road.PathPosition[i - 1].z;
            length += std::sqrt(dx * dx + dz * dz);
        }
        return length;
    }
    // Measured between the raw slot coordinates, without the centre shift that GetSlotIdPos adds.
    const Game::DB::map_slot a = config.GetMapSlotData(slotId1);
    const Game::DB::map_slot b = config.GetMapSlotData(slotId2);
    const float dx = a.cx - b.cx;
    const float dy = a.cy - b.cy;
    return std::sqrt(dx * dx + dy * dy);
}

void MapEventMgr::SetStatrChangeLinePath(WorldMapSystem::SceneEntityBase* entity, std::int32_t endSlotId,
                                         std::int32_t troopsId) {
    RW_PATCH(MapEventMgr, SetStatrChangeLinePath, entity, endSlotId, troopsId);
    // Ids below 1 name no target slot, so the line is left as it is.
    if (endSlotId < 1) return;
    ICityPathPosTarget* start = AsLegionPlayer(entity);
    if (!start) return;
    CityPathController::Instance().SetChangeLinePath(start, GetSlotIdPos(endSlotId), troopsId, kLineSpeed);
}

void MapEventMgr::SetEndChangeLinePath(WorldMapSystem::SceneEntityBase* startEntity,
                                       WorldMapSystem::SceneEntityBase* endEntity, std::int32_t troopsId) {
    RW_PATCH(MapEventMgr, SetEndChangeLinePath, startEntity, endEntity, troopsId);
    ICityPathPosTarget* start = AsLegionPlayer(startEntity);
    ICityPathPosTarget* end = AsLegionPlayer(endEntity);
    // Both ends must be legion players; if either is not, no path is changed.
    if (!start || !end) return;
    CityPathController::Instance().SetChangeLinePathByEntity(start, end, troopsId, kLineSpeed);
}

void MapEventMgr::HideLinePath(std::int32_t id) {
    RW_PATCH(MapEventMgr, HideLinePath, id);
    CityPathController::Instance().HideLinePath(id, true);
}

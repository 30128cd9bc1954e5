/*
 * Holds the current map's tables and answers lookups from them. InitBaseData swaps in a new
 * database and empties what was derived from the old one; the imperial slots and the road ranges
 * are then rebuilt on demand by GetImperialMapSlotData and GetAllRoadPoint. Record lookups return
 * copies, while the related-slot and table getters return pointers into the database, which do not
 * outlive it. Each getter checks both the database and its table where it needs one, so calls
 * before a load are answered as empty.
 */
#include "worldmap/core/map_config_mgr.h"

#include <utility>

#include "foundation/patch/patch_hook.h"
#include "util/p.h"
#include "worldmap/core/map_constant.h"
#include "worldmap/core/map_hash_util.h"

namespace {

// Shared by the record lookups: the member pointer picks the table, and the record type follows
// from that table's map. The record starts value-initialised, so a missing database, table or key
// yields zeros; callers see no separate "not found".
template <class Table, class Key>
auto LookUpMapRecord(const std::shared_ptr<Game::DB::map_data>& data,
                     std::unique_ptr<Table> Game::DB::map_data::*table, Key key) {
    typename Table::Map::mapped_type record{};
    if (data && (*data).*table) ((*data).*table)->TryGetValue(key, record);
    return record;
}

}  // namespace

void MapConfigMgr::OnInit() {
    GameWorldSingle::OnInit();
    Register();
}

// bytes is taken by value, so the routine owns them until they are moved into the read.
engine::Coroutine MapConfigMgr::InitBaseData(std::vector<std::uint8_t> bytes) {
    _PathRanges.clear();  // stale ranges would index the new map's road array
    imperialMapSlotData.clear();
    // Must be reset together with the cleared list; left true, GetImperialMapSlotData would keep
    // answering with the empty list.
    m_imperialBuilt = false;
    // The new database is in place before its read ends. Lookups during the await already go to
    // it, and a failed read does not bring the old one back.
    map_Data = std::make_shared<Game::DB::map_data>();
    const std::shared_ptr<Game::DB::map_data> reading = map_Data;  // lives while it is read
    co_await reading->ReadDatas(std::move(bytes));
}

const Game::DB::AreaColor_tb* MapConfigMgr::areaColors() const {
    return map_Data ? map_Data->areaColors.get() : nullptr;
}

Game::DB::map_slot MapConfigMgr::GetMapSlotData(std::int32_t key) const {
    RW_PATCH(MapConfigMgr, GetMapSlotData, key);
    return LookUpMapRecord(map_Data, &Game::DB::map_data::slots, key);
}

// The pointer leads into the slot table and is good while that database lives, so take it afresh
// after a new InitBaseData.
const std::vector<std::int32_t>* MapConfigMgr::GetRelatedMapSlotData(std::int32_t key) const {
    RW_PATCH(MapConfigMgr, GetRelatedMapSlotData, key);
    if (!map_Data || !map_Data->slots) return nullptr;
    // Serves only to test for the key. The answer must point into the table's own record, as this
    // local copy ends with the call.
    Game::DB::map_slot ignored;
    if (!map_Data->slots->TryGetValue(key, ignored)) return nullptr;
    return &map_Data->slots->Item(key).relatedSlotId;
}

const std::vector<std::int32_t>* MapConfigMgr::GetRelatedSlotIdsById(std::int32_t id) const {
    RW_PATCH(MapConfigMgr, GetRelatedSlotIdsById, id);
    if (map_Data && map_Data->slots && map_Data->slots->ContainsKey(id))
        return &map_Data->slots->Item(id).relatedSlotId;
    P::LogErrorFormat("Game.DB.map_slot.Id={0} 不存在", id);
    return nullptr;
}

// The flag is set only once a slot table exists, so a call before loading does not fix an empty
// answer. The reference is to a member that the next InitBaseData clears.
const std::vector<Game::DB::map_slot>& MapConfigMgr::GetImperialMapSlotData() {
    RW_PATCH(MapConfigMgr, GetImperialMapSlotData);
    if (!m_imperialBuilt && map_Data && map_Data->slots) {
        m_imperialBuilt = true;
        for (const auto& [id, slot] : *map_Data->slots)
            if (slot.type == 1 &&
                (slot.subtype == MapConstant::TownType || slot.subtype == MapConstant::CountyType ||
                 slot.subtype == MapConstant::RoyalCityType))
                imperialMapSlotData.push_back(slot);
    }
    return imperialMapSlotData;
}

// GetSlotsByType(1, 0) gives the type 1 slots of every subtype, GetSlotsByType(1, 6) just those of
// subtype 6. The slots are copies and stay usable after a new load.
std::vector<Game::DB::map_slot> MapConfigMgr::GetSlotsByType(std::int32_t type, std::int32_t subtype) const {
    RW_PATCH(MapConfigMgr, GetSlotsByType, type, subtype);
    std::vector<Game::DB::map_slot> slots;
    if (!map_Data || !map_Data->slots) return slots;
    for (const auto& [id, slot] : *map_Data->slots)
        if (slot.type == type && (subtype == 0 || slot.subtype == subtype)) slots.push_back(slot);
    return slots;
}

Game::DB::map_road MapConfigMgr::GetMapRoadByRoadId(std::int32_t roadId) const {
    RW_PATCH(MapConfigMgr, GetMapRoadByRoadId, roadId);
    return LookUpMapRecord(map_Data, &Game::DB::map_data::roads, roadId);
}

// The hash orders the two ids, so cities (5, 12) and (12, 5) find the same road, 200012.
Game::DB::map_road MapConfigMgr::GetMapRoadById(std::int32_t cityId1, std::int32_t cityId2) const {
    RW_PATCH(MapConfigMgr, GetMapRoadById, cityId1, cityId2);
    return GetMapRoadByRoadId(MapHashUtil::GetCityPathHash(cityId1, cityId2));
}

Game::DB::map_road MapConfigMgr::GetMapRoadFirst() const {
    RW_PATCH(MapConfigMgr, GetMapRoadFirst);
    // begin() of an empty table must not be dereferenced, hence the count check.
    if (!map_Data || !map_Data->roads || map_Data->roads->Count() == 0) return {};
    return map_Data->roads->begin()->second;
}

Game::DB::map_obstacle MapConfigMgr::GetObstacleById(std::int32_t obstacleId) const {
    RW_PATCH(MapConfigMgr, GetObstacleById, obstacleId);
    return LookUpMapRecord(map_Data, &Game::DB::map_data::obstacles, obstacleId);
}

Game::DB::map_block MapConfigMgr::GetBlock(std::int32_t blockId) const {
    RW_PATCH(MapConfigMgr, GetBlock, blockId);
    return LookUpMapRecord(map_Data, &Game::DB::map_data::blocks, blockId);
}

const Game::DB::map_vision_tb* MapConfigMgr::GetVisions() const {
    RW_PATCH(MapConfigMgr, GetVisions);
    return map_Data ? map_Data->visions.get() : nullptr;
}

// Joins the roads' points into one array and notes where each road lies in it. Roads of 3 and then
// 2 points get the ranges (0, 3) and (3, 5); a road without points gets an equal start and end.
std::optional<std::vector<engine::Vector3>> MapConfigMgr::GetAllRoadPoint() {
    RW_PATCH(MapConfigMgr, GetAllRoadPoint);
    if (!map_Data || !map_Data->roads) return std::nullopt;
    std::vector<engine::Vector3> points;
    for (const auto& [id, road] : *map_Data->roads) {
        const auto at = static_cast<std::int32_t>(points.size());
        // The range is taken before the points are appended, while size() is still the road's
        // first index. On later calls try_emplace keeps the ranges already recorded.
        _PathRanges.try_emplace(id, PathRange{at, at + static_cast<std::int32_t>(road.PathPosition.size())});
        points.insert(points.end(), road.PathPosition.begin(), road.PathPosition.end());
    }
    return points;
}

// Ranges exist only after GetAllRoadPoint has run for the current database; until then a road that
// is in the table is also logged and answered with DefPathRange.
MapConfigMgr::PathRange MapConfigMgr::GetPathPathRangeById(std::int32_t id) const {
    RW_PATCH(MapConfigMgr, GetPathPathRangeById, id);
    const auto it = _PathRanges.find(id);
    if (it != _PathRanges.end()) return it->second;
    P::LogErrorFormat("map_Data.roads.Id={0} 不存在", id);
    return DefPathRange;
}

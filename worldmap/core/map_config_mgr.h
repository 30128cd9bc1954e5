#pragma once
// The world map's static configuration as loaded for the current map: the database, the terrain
// grid, the territory areas and the vision areas, with lookups by slot, road, obstacle, block and
// vision and one flat array of all road points. A world-map scene singleton. Lookups before
// loading, or in a table the load never reached, answer empty (an all-zero record, null or
// (-1, -1)). Main thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "config/area_data.h"
#include "foundation/mono/game_world_single.h"
#include "platform/core/coroutine.h"
#include "platform/math/vector3.h"
#include "worldmap/core/db/grid_info.h"
#include "worldmap/core/db/map_data.h"

// The fog's vision areas of a map, as the fog's reader makes them.
class AreaVisionData;

class MapConfigMgr : public GameWorldSingle<MapConfigMgr> {
public:
    struct PathRange {
        std::int32_t start = -1;  // index of the road's first point
        std::int32_t end = -1;    // one past its last point
        friend bool operator==(const PathRange&, const PathRange&) = default;
    };
    static constexpr PathRange DefPathRange{-1, -1};

    // A new database from the bytes (awaited: a failed read is rethrown to the awaiting routine).
    // The road ranges and the imperial slots of the previous map go.
    engine::Coroutine InitBaseData(std::vector<std::uint8_t> bytes);
    void Reset() override {}
    void OnInit() override;

    const Game::DB::AreaColor_tb* areaColors() const;
    Game::DB::map_slot GetMapSlotData(std::int32_t key) const;
    // The slot's related slots; null for an absent slot.
    const std::vector<std::int32_t>* GetRelatedMapSlotData(std::int32_t key) const;
    // As GetRelatedMapSlotData; an absent slot logs "Game.DB.map_slot.Id=<id> 不存在".
    const std::vector<std::int32_t>* GetRelatedSlotIdsById(std::int32_t id) const;
    // Slots of type 1 and a town, county or royal-city subtype, in table order; built once a load.
    const std::vector<Game::DB::map_slot>& GetImperialMapSlotData();
    // Slots of the type and, when subtype is not 0, of that subtype, in table order.
    std::vector<Game::DB::map_slot> GetSlotsByType(std::int32_t type, std::int32_t subtype) const;
    Game::DB::map_road GetMapRoadByRoadId(std::int32_t roadId) const;
    Game::DB::map_road GetMapRoadById(std::int32_t cityId1, std::int32_t cityId2) const;
    Game::DB::map_road GetMapRoadFirst() const;
    Game::DB::map_obstacle GetObstacleById(std::int32_t obstacleId) const;
    Game::DB::map_block GetBlock(std::int32_t blockId) const;
    const Game::DB::map_vision_tb* GetVisions() const;
    // Every road's points in table order; the first call records each road's range. Empty before
    // loading.
    std::optional<std::vector<engine::Vector3>> GetAllRoadPoint();
    // An unknown road logs "map_Data.roads.Id=<id> 不存在" and answers (-1, -1).
    PathRange GetPathPathRangeById(std::int32_t id) const;

    std::vector<Game::DB::map_slot> imperialMapSlotData;
    std::shared_ptr<Game::DB::map_data> map_Data;
    std::shared_ptr<Game::DB::gridInfo_tb> gridInfoData;
    std::shared_ptr<const ::AreaData> AreaData;
    std::shared_ptr<const ::AreaVisionData> AreaVisionData;

private:
    bool m_imperialBuilt = false;
    std::unordered_map<std::int32_t, PathRange> _PathRanges;
};

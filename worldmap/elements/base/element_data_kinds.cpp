/*
 * Overrides what the terrain, scenery and road records do differently from the base record, mainly
 * their keys and their fallback view scales.
 */
#include "worldmap/elements/base/element_data_kinds.h"

#include "foundation/patch/patch_hook.h"
#include "util/p.h"
#include "worldmap/elements/base/element_hash_id.h"

void DefaultData::SetAngle(float value) {
    RW_PATCH(DefaultData, SetAngle, value);
    angle = value;
}

void DefaultData::SceneRecycle() {
    RW_PATCH(DefaultData, SceneRecycle);
    ElementDataBase::SceneRecycle();
    P::LogError("默认回收数据-------------------------------》");
}

void RoadPathData::SetWorldMapResId(std::int32_t id) {
    RW_PATCH(RoadPathData, SetWorldMapResId, id);
    ElementDataBase::SetWorldMapResId(id);
    // A null row means the base kept the previous table, so the default replaces it whole.
    if (ResCfg()) return;
    auto& table = WorldMapAngleOfView();
    table = {{0, 1.0f}, {1, 1.0f}, {2, 1.0f}, {3, 1.0f}, {4, 1.0f}, {5, 1.0f}, {6, 2.0f}, {7, 3.0f}};
}

void RoadPathData::SetConfig(const Game::DB::map_road& config) {
    RW_PATCH(RoadPathData, SetConfig, config);
    roadCfg = config;
}

std::int32_t MapGridData::HashId() const {
    // Tile 42 gets 2000042; ids must stay below 10000 to keep clear of MapCullGrid at 2010000.
    return Id() + ElementHashId::MapGrid;
}

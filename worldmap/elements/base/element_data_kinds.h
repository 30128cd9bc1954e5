#pragma once
// The data classes the element chain makes for its element kinds: scenery (with its yaw), server
// buildings and roads (with a copy of their road row). Each is pooled by BuildingDataPool<T>.

#include "worldmap/core/db/map_records.h"
#include "worldmap/elements/base/element_data_base.h"
#include "worldmap/elements/base/net_element_data_base.h"

class DefaultData : public ElementDataBase {
public:
    void SetAngle(float value);
    // The base's recycle, then a trace line at error level (it carries no error meaning).
    void SceneRecycle() override;
    std::int32_t HashId() const override { return Id(); }

    std::int32_t buildId = 0;  // for the scripts

    float angle = 0.0f;  // yaw in degrees
};

class BuildingData : public NetElementDataBase {};

// A terrain tile's data: keyed apart from every other element by ElementHashId::MapGrid.
class MapGridData : public ElementDataBase {
public:
    std::int32_t HashId() const override;
};

class RoadPathData : public ElementDataBase {
public:
    using ElementDataBase::SetConfig;
    // Keeps a copy of the whole row: the road table may be reloaded while the road is shown.
    void SetConfig(const Game::DB::map_road& roadCfg);
    // Looks the resource row up; without one the view-angle table is the roads' default
    // {0..5: 1, 6: 2, 7: 3}.
    void SetWorldMapResId(std::int32_t id) override;

    Game::DB::map_road roadCfg;
};

#pragma once
// The data classes the element chain makes for its element kinds: scenery (with its yaw), server
// buildings and roads (with a copy of their road row). Each is pooled by BuildingDataPool<T>.

#include "worldmap/core/db/map_records.h"
#include "worldmap/elements/base/element_data_base.h"
#include "worldmap/elements/base/net_element_data_base.h"

class DefaultData : public ElementDataBase {
public:
    void SetAngle(float value);

    float angle = 0.0f;  // yaw in degrees
};

class BuildingData : public NetElementDataBase {};

class RoadPathData : public ElementDataBase {
public:
    using ElementDataBase::SetConfig;
    // Keeps a copy of the whole row: the road table may be reloaded while the road is shown.
    void SetConfig(const Game::DB::map_road& roadCfg);

    Game::DB::map_road roadCfg;
};

#include "worldmap/elements/base/element_data_kinds.h"

#include "foundation/patch/patch_hook.h"

void DefaultData::SetAngle(float value) {
    RW_PATCH(DefaultData, SetAngle, value);
    angle = value;
}

void RoadPathData::SetConfig(const Game::DB::map_road& config) {
    RW_PATCH(RoadPathData, SetConfig, config);
    roadCfg = config;
}

#pragma once
// The server's record of one map element, as the scripts hand it to the map.

#include <cstdint>

#include "worldmap/elements/base/camp_enum.h"

class SimpleElementData {
public:
    virtual ~SimpleElementData() = default;

    std::int64_t roleId = 0;
    std::int32_t level = 0;
    std::int32_t skinId = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t brokenVillageResId = 0;
    std::int32_t resId = 0;
    CampEnum camp = CampEnum::Neutral;
    std::int32_t resIdx = 0;
};

#pragma once
// The server's records of map elements, as the scripts hand them to the map: one element, and one
// village of a main city.

#include <cstdint>

#include "worldmap/elements/base/camp_enum.h"

class SimpleElementData {
public:
    virtual ~SimpleElementData() = default;

    // Stores the eight values; resId is left as it is.
    void InitData(std::int64_t roleId_, std::int32_t level_, std::int32_t skinId_, std::int32_t x_,
                  std::int32_t y_, std::int32_t brokenVillageResId_, CampEnum camp_, std::int32_t resIdx_) {
        roleId = roleId_;
        level = level_;
        skinId = skinId_;
        x = x_;
        y = y_;
        brokenVillageResId = brokenVillageResId_;
        camp = camp_;
        resIdx = resIdx_;
    }
    // A boss: its model, then neutral, unskinned and unbroken.
    void InitBossData(std::int64_t roleId_, std::int32_t level_, std::int32_t resId_, std::int32_t x_,
                      std::int32_t y_) {
        resId = resId_;
        InitData(roleId_, level_, 0, x_, y_, 0, CampEnum::Neutral, 0);
    }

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

class SimpleMapItemObject {
public:
    std::int64_t roleId = 0;
    std::int32_t slotId = 0;
    std::int32_t itemId = 0;
    std::int32_t level = 0;
    std::int32_t state = 0;
};

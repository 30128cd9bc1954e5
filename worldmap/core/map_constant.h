#pragma once
// Slot kinds of the world map's cities, as the slot records' type and subtype give them.

#include <cstdint>

class MapConstant {
public:
    MapConstant() = delete;
    static constexpr std::int32_t PlayerCityType = 1;  // slot type of a player city
    static constexpr std::int32_t TownType = 6;        // city subtypes of the imperial slots
    static constexpr std::int32_t CountyType = 7;
    static constexpr std::int32_t RoyalCityType = 8;
};

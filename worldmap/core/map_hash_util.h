#pragma once
// Slot positions and pairs of city ids packed into single numbers: a slot code is z * 100000 + x,
// the road between two cities has the id smaller * 40000 + larger.

#include <cstdint>

class MapHashUtil {
public:
    MapHashUtil() = delete;

    static std::int64_t GetSlotCode(std::int32_t x, std::int32_t z);
    static void TrySlotPos(std::int64_t code, std::int32_t& x, std::int32_t& z);
    static std::int32_t GetCityPathHash(std::int32_t a, std::int32_t b);
    static void GetCityPathCityIdByHash(std::int32_t hash, std::int32_t& a, std::int32_t& b);
    // A pair hash built with the factor 10000 in the 40000 form.
    static std::int32_t OldHashToNew(std::int32_t hash);
};

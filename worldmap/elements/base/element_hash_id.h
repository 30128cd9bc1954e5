#pragma once
// Bases of the hash-id ranges of elements without a server id; server elements use their slot id.

#include <cstdint>

struct ElementHashId {
    static constexpr std::int32_t InternalCity = 1000000;
    static constexpr std::int32_t MapGrid = 2000000;
    static constexpr std::int32_t MapCullGrid = 2010000;
    static constexpr std::int32_t BattleGround = 3000000;
    static constexpr std::int32_t LegionPlayer = 5000000;
    static constexpr std::int32_t FogCityStamp = 100000000;
    static constexpr std::int32_t FogVision = 110000000;
};

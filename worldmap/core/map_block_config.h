#pragma once
// The road and obstacle ids of one map block, as the block editor keeps them.

#include <cstdint>
#include <vector>

class MapBlockConfig {
public:
    std::int32_t id = 0;
    std::vector<std::int32_t> roadIds;
    std::vector<std::uint16_t> obstacleIds;
};

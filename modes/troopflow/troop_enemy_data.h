#pragma once
// Records of the troop-flow enemy side that nothing in the running mode uses: an enemy's module
// and its animation names, and an empty animation holder.

#include <cstdint>
#include <string>

struct TroopEnemyData {
    std::int32_t moduleId = 0;
    std::string animations;
};

class TroopAnimation {};

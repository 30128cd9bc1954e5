#pragma once
// One cell of a troop-flow enemy lane: its line, where an enemy standing in it heads, and the
// enemy occupying it (only ever cleared).

#include <cstdint>

class TroopEnemySprite;

class MapSlot {
public:
    std::int32_t line = 0;
    float targetZ = 0.0f;
    float targetX = 0.0f;
    TroopEnemySprite* item = nullptr;

    void Recycle() { item = nullptr; }
};

#pragma once
// A hero standing on a tower point.

#include <cstdint>

class TowerHero {
public:
    explicit TowerHero(std::int32_t modelId) : modelId(modelId) {}
    void Recycle() { recycled = true; }
    // The state changes the wave end and the battle's result ask of every hero on a point.
    void ChangeStateIdle() {}
    void ChangeStateVictory() {}
    void ChangeStateFail() {}
    std::int32_t modelId = 0;
    bool recycled = false;
};

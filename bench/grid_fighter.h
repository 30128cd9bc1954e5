#pragma once
// The fighter the grid and targeting benchmarks place: a bare unit of either side that answers for
// its side and its side's cells, and the fixed-step player settings they run under.

#include <cstdint>

#include "battle/units/fake_character.h"
#include "battle/units/i_targeting_links.h"
#include "platform/core/player.h"

namespace bench {

class GridFighter : public FakeCharacter {
public:
    bool BHero() override { return hero; }
    GridArray* GetGridArray() override {
        return hero ? BattleLinks::Targeting().allPlayers() : BattleLinks::Targeting().allEnemies();
    }
    std::int32_t OwnerUnit() override { return hero ? 1 : 2; }
    bool hero = true;
};

// Frames of the battle's fixed 0.02 s physics step.
inline engine::Player::Settings BattleFrames() {
    engine::Player::Settings s;
    s.fixedDeltaTime = 0.02;
    return s;
}

}  // namespace bench

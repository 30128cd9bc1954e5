#pragma once
// The morale a monster row gives in a battle mode: its diffmoraleRise / diffmoraleStart values for
// the game type, else moraleRise / moraleStart.

#include <cstdint>
#include <optional>

#include "config/generated/records/monster.h"
#include "platform/base/random.h"

namespace BattleRules {

struct MoraleRange {
    std::int32_t min = 0;
    std::int32_t max = 0;  // exclusive
    friend bool operator==(const MoraleRange&, const MoraleRange&) = default;
};

struct MonsterMorale {
    std::int32_t rise = 0;
    std::optional<MoraleRange> start;  // nothing when moraleStart has fewer than two values
    friend bool operator==(const MonsterMorale&, const MonsterMorale&) = default;
};

// The per-game-type values apply only when diffmoraleRise's first row starts with a non-zero game
// type; the first row of a type wins for the gain, the last entry of a type for the range. A gain
// of 0 or a type without values falls back to the plain columns.
MonsterMorale MonsterMoraleFor(const monster& row, std::int32_t gameType);

// min <= value < max; min when the range is empty.
std::int32_t DrawStartMorale(const MoraleRange& range, engine::RandomGenerator& random);

}  // namespace BattleRules

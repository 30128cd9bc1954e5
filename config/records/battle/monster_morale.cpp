/*
 * Works out a monster's morale gain and starting range for a game type, then draws a value from
 * that range. The plain columns fill the result first, and per-type rows overwrite parts of it.
 */
#include "config/records/battle/monster_morale.h"

namespace BattleRules {

namespace {

std::optional<MoraleRange> Range(const std::vector<std::int32_t>& values) {
    if (values.size() < 2) return std::nullopt;
    return MoraleRange{values[0], values[1]};
}

}  // namespace

MonsterMorale MonsterMoraleFor(const monster& row, std::int32_t gameType) {
    MonsterMorale out{row.moraleRise, Range(row.moraleStart)};
    const auto& rises = row.diffmoraleRise;
    // Leaving here also skips diffmoraleStart, so the gain column gates both.
    if (rises.empty() || rises[0].empty() || rises[0][0] == 0) return out;
    for (const auto& rise : rises) {
        if (rise.size() < 2 || rise[0] != gameType) continue;
        if (rise[1] != 0) out.rise = rise[1];
        break;
    }
    std::optional<MoraleRange> start;
    for (const auto& entry : row.diffmoraleStart) {
        if (entry.size() < 2 || entry[0].empty() || entry[0][0] != gameType) continue;
        // A later entry whose range is too short does not erase an earlier good one.
        if (auto range = Range(entry[1])) start = range;
    }
    if (start) out.start = start;
    return out;
}

std::int32_t DrawStartMorale(const MoraleRange& range, engine::RandomGenerator& random) {
    return random.Range(range.min, range.max);
}

}  // namespace BattleRules

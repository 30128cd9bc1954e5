#pragma once
// Rules the hero growth tables state: the breakthrough bonus, the leader-level cap and
// experience, the training-table fill, and the bond restraint factors of team skills. They
// answer values; the caller keeps them, nothing is written into a row.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/generated/records/breachAttribute.h"
#include "config/generated/records/breachDetail.h"
#include "config/generated/records/fettersRestraint.h"
#include "config/generated/records/heroCommander.h"
#include "config/generated/records/heroTable.h"
#include "config/generated/table_enums.h"

namespace BattleRules {

// Factors of the starting attack, defence and HP a unit adds.
struct StatFactors {
    float att = 0;
    float def = 0;
    float hp = 0;
};

// Breakthrough level B >= 1: the factor + levelAddPer x (unit level - breachLev), from the
// breachAttribute row of (hero, B) and the breachDetail row of (quality, B). Without either row,
// or below level 1, no bonus; the lookups are not asked then.
template <class FindAttribute, class FindDetail>
StatFactors BreakthroughFactors(std::int32_t breachLevel, std::int32_t unitLevel,
                                FindAttribute&& findAttribute, FindDetail&& findDetail) {
    if (breachLevel < 1) return {};
    const breachAttribute* a = findAttribute(breachLevel);
    if (!a) return {};
    const breachDetail* d = findDetail(breachLevel);
    if (!d) return {};
    const float perLevel = a->levelAddPer * static_cast<float>(unitLevel - d->breachLev);
    return {a->attAdd + perLevel, a->defAdd + perLevel, a->hpAdd + perLevel};
}

// The leader bonus of a commander of quality and level lv, as its summed commander row holds it:
// attack and hp summed over the rows of levels 1 to lv (float, in level order), defence of the
// level-lv row alone. A level without a row adds nothing; below level 1 there is no bonus.
template <class FindCommander>
StatFactors LeaderFactors(std::int32_t quality, std::int32_t level, FindCommander&& findCommander) {
    StatFactors f;
    if (level < 1) return f;
    for (std::int32_t k = 1; k <= level; ++k) {
        const heroCommander* row = findCommander(quality, k);
        if (!row) continue;
        f.att += row->attack;
        f.hp += row->hp;
        if (k == level) f.def = row->defense;
    }
    return f;
}

// The number of rows of the quality, whatever their levels.
std::int32_t LeaderLevelCap(std::span<const std::unique_ptr<heroCommander>> rows, std::int32_t quality);
// commanderExp summed over the quality's rows of level at most `level`.
std::int64_t LeaderTotalExp(std::span<const std::unique_ptr<heroCommander>> rows, std::int32_t quality,
                            std::int32_t level);

// Milliseconds for a hero with `exp` points to fill the level; nothing when the row's frequency is
// 0 or below (the table makes no progress) or the level is already full.
std::optional<std::int64_t> TrainingMillisecondsToFill(const heroTable& row, std::int32_t exp);
// Points one 10-second display cycle adds (10000 / frequency); nothing for no progress.
std::optional<float> TrainingPointsPerCycle(const heroTable& row);

// The attack attribute a team skill's `attribute` selects (1 attBase, 2 iceAtk, 3 rayAtk, 4 fireAtk,
// 5 soilAtk, 6 baneAtk); nothing outside 1..6, so the caller keeps the unit's base attack.
std::optional<AttrEnum> TeamSkillAttackAttribute(std::int32_t attribute);

// An active team-skill bond of one side: its bond id and the hero ids of its generals.
struct ActiveBond {
    std::int32_t bondId = 0;
    std::vector<std::int32_t> heroIds;
};

// Damage factor per "{attacker hero id}_{target hero id}" of one side; a missing pair is 1.
using RestraintFactors = std::unordered_map<std::string, float>;

std::string RestraintKey(std::int32_t attackerHeroId, std::int32_t targetHeroId);

// The factors of `side` against `otherSide`, from the first fettersRestraint row of each bond with
// type 1. Ids that are not whole numbers are reported and skipped.
RestraintFactors BondRestraintFactors(std::span<const ActiveBond> side, std::span<const ActiveBond> otherSide,
                                      std::span<const std::unique_ptr<fettersRestraint>> rows);

}  // namespace BattleRules

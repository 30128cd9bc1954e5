#pragma once
// The cells of stage rows (fb) and of the tower-climb layers that share their enemy groups: group
// placement on the enemy grid, round dialogues, hazards, inspire-skill offers, the wall weapons of
// sieges and the minimum card level. Random choices draw from the generator the caller passes. A
// malformed cell is reported (naming table, row, column and text) and gives nothing; no parse throws.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/records/battle/cell_text.h"
#include "platform/base/random.h"

namespace BattleCells {

// The enemy grid is numbered from 1 row by row, 15 cells to a row.
inline constexpr std::int32_t kEnemyGridColumns = 15;
struct GridCell {
    std::int32_t row = 0;     // from 1
    std::int32_t column = 0;  // from 1
    friend bool operator==(const GridCell&, const GridCell&) = default;
};
// Nothing for a cell below 1.
std::optional<GridCell> EnemyGridCell(std::int32_t cell);

// One unit of an enemy group [monster id, level, cell, cell, ...].
struct EnemyPlacement {
    std::int32_t monsterId = 0;
    std::int32_t level = 0;
    std::int32_t cell = 0;
    GridCell at;
    friend bool operator==(const EnemyPlacement&, const EnemyPlacement&) = default;
};
// One unit per listed cell of every group; a group of fewer than three values places nothing, a
// cell below 1 is reported and skipped.
std::vector<EnemyPlacement> PlaceEnemyGroups(const std::vector<std::vector<std::int32_t>>& groups,
                                             const CellSource& source);

// Diaglo1..3: '&'-separated m@d|d|... ("0" or empty: none), one entry per piece in text order.
// An entry without exactly one '@' gives its monster no dialogues; a monster id that is not a
// number is reported and reads 0, a dialogue id that is not a number is reported and skipped.
struct MonsterDialogues {
    std::int32_t monsterId = 0;
    std::vector<std::int32_t> dialogueIds;
};
std::vector<MonsterDialogues> ParseRoundDialogues(std::string_view text, const CellSource& source);

struct DialogueAttachment {
    std::int32_t monsterId = 0;
    std::int32_t cell = 0;  // the unit's cell in its group
    std::int32_t dialogueId = 0;
    std::int32_t position = 0;  // the unit's index in its group array (from 2): cells may repeat
    friend bool operator==(const DialogueAttachment&, const DialogueAttachment&) = default;
};
// Each dialogue of monster m goes to one cell, chosen uniformly, of every placing group of m.
std::vector<DialogueAttachment> AttachRoundDialogues(const std::vector<std::vector<std::int32_t>>& groups,
                                                     std::span<const MonsterDialogues> dialogues,
                                                     engine::RandomGenerator& random);
// The same for one group and its monster's dialogue ids, drawing from `range` (a min-inclusive,
// max-exclusive integer draw), one draw per id in order; appended to `out`.
using IntRange = std::function<int(int minInclusive, int maxExclusive)>;
void AttachGroupDialogues(std::span<const std::int32_t> group, std::span<const std::int32_t> dialogueIds,
                          const IntRange& range, std::vector<DialogueAttachment>& out);

// The text form of enemy groups: '&' between groups, '|' between the integers of one group
// ("30001|3|1|2&30002|3|8"). A value that is not a number is reported and reads 0.
std::vector<std::vector<std::int32_t>> ParseEnemyGroups(std::string_view text, const CellSource& source);

// environmentRule: 1 quicksand, 2 bramble, 3 tornado, 4 spider, 5 blizzard, 6 poison.
struct Hazard {
    std::int32_t type = 0;
    std::int32_t objectIndex = 0;  // from 1: which prepared object of that type is switched on
    friend bool operator==(const Hazard&, const Hazard&) = default;
};
// One alternative drawn uniformly, its entry for `round` (from 1); nothing for type 0 or -1, a
// missing entry or an empty column. An unknown type or a missing object index is reported.
std::optional<Hazard> ChooseRoundHazard(const std::vector<std::vector<std::vector<std::int32_t>>>& rule,
                                        std::int32_t round, engine::RandomGenerator& random,
                                        const CellSource& source);
// The battle log's text of the column: '@' between alternatives, '|' between rounds, '&' between values.
std::string EnvironmentRuleText(const std::vector<std::vector<std::vector<std::int32_t>>>& rule);

// The offered inspire skills of `round` (from 1): none unless addSkill_rate's entry is 1; choices
// from addSkill1 in round 1, addSkill2 later. The first choice offers one skill, and with exactly
// three choices the second and third offer one each (the second is skill 111 while the team has
// fallen heroes). A choice draws among its [hero kind, skill] pairs, preferring kinds in the team
// and skipping skills already offered.
inline constexpr std::int32_t kFallenHeroInspireSkill = 111;
std::vector<std::int32_t> OfferInspireSkills(
    std::span<const std::int32_t> addSkillRate,
    const std::vector<std::vector<std::vector<std::int32_t>>>& addSkill1,
    const std::vector<std::vector<std::vector<std::int32_t>>>& addSkill2, std::int32_t round,
    std::span<const std::int32_t> teamHeroKinds, bool teamHasFallenHeroes, engine::RandomGenerator& random);

// drawCardLv: the first '|'-separated value, trimmed; 0 when there is none or it is not a number.
std::int32_t MinimumCardLevel(std::string_view text, const CellSource& source);

// attackCityWallweapon: ';'-separated m-p, p the wall position 1 to 6.
struct WallWeapon {
    std::int32_t monsterId = 0;
    std::int32_t position = 0;
    friend bool operator==(const WallWeapon&, const WallWeapon&) = default;
};
std::vector<WallWeapon> ParseWallWeapons(std::string_view text, const CellSource& source);

}  // namespace BattleCells

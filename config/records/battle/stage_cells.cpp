/*
 * Turns the text and nested integer lists of stage cells into placements, dialogues, hazards,
 * skill offers and wall weapons. The parsers report a bad piece through the CellSource and carry
 * on with the rest. The choosing functions draw from the caller's generator, so the number and
 * order of draws are part of their result for a given seed. Enemy groups share one positional
 * layout, monster id, level, then cells, which placement and dialogue attachment both rely on.
 */
#include "config/records/battle/stage_cells.h"

#include <algorithm>

#include "foundation/base/text_parse.h"

namespace BattleCells {

namespace {

// The group's cells when it places units: [monster id, level, cell, ...] with at least one cell.
std::span<const std::int32_t> GroupCells(const std::vector<std::int32_t>& group) {
    // This check also lets callers read group[0] and group[1] once the result is non-empty. The
    // returned span views the caller's group and must not outlive it.
    if (group.size() < 3) return {};
    return std::span<const std::int32_t>(group).subspan(2);
}

bool Contains(std::span<const std::int32_t> values, std::int32_t value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace

std::optional<GridCell> EnemyGridCell(std::int32_t cell) {
    if (cell < 1) return std::nullopt;
    // Subtracting 1 before dividing keeps the last cell of a row in that row: cell 15 gives row 1,
    // column 15, and cell 16 gives row 2, column 1.
    return GridCell{(cell - 1) / kEnemyGridColumns + 1, (cell - 1) % kEnemyGridColumns + 1};
}

std::vector<EnemyPlacement> PlaceEnemyGroups(const std::vector<std::vector<std::int32_t>>& groups,
                                             const CellSource& source) {
    std::vector<EnemyPlacement> out;
    for (const auto& group : groups) {
        for (std::int32_t cell : GroupCells(group)) {
            const std::optional<GridCell> at = EnemyGridCell(cell);
            if (!at) {
                source.Report(std::to_string(cell), "an enemy grid cell counts from 1");
                continue;
            }
            out.push_back({group[0], group[1], cell, *at});
        }
    }
    return out;
}

std::vector<MonsterDialogues> ParseRoundDialogues(std::string_view text, const CellSource& source) {
    std::vector<MonsterDialogues> out;
    // Without this test the text "0" would be read as an entry for monster 0.
    if (text.empty() || text == "0") return out;
    for (std::string_view entry : Pieces(text, '&')) {
        const std::vector<std::string_view> parts = Pieces(entry, '@');
        // The entry is added before it is checked, so a bad piece still keeps its place in the
        // result, with monster id 0 or an empty dialogue list.
        MonsterDialogues& dialogues = out.emplace_back();
        if (parts.empty()) continue;
        if (const std::optional<std::int32_t> monster = Int32(parts[0]))
            dialogues.monsterId = *monster;
        else
            source.Report(entry, "配置表错误: the monster id of a dialogue entry is a number");
        // "30001@5|6" gives monster 30001 the dialogues 5 and 6, while "30001" and "30001@5@6"
        // leave its list empty without a report.
        if (parts.size() != 2) continue;
        for (std::string_view id : Pieces(parts[1], '|')) {
            if (const std::optional<std::int32_t> dialogue = Int32(id))
                dialogues.dialogueIds.push_back(*dialogue);
            else
                source.Report(entry, "配置表错误: a dialogue id is a number");
        }
    }
    return out;
}

void AttachGroupDialogues(std::span<const std::int32_t> group, std::span<const std::int32_t> dialogueIds,
                          const IntRange& range, std::vector<DialogueAttachment>& out) {
    // Callers can pass a group directly, so the size is checked here too; a group of two would
    // otherwise ask for a draw from the empty range 2 to 2.
    if (group.size() < 3) return;
    const int end = static_cast<int>(group.size());
    for (std::int32_t dialogue : dialogueIds) {
        // Starting at 2 skips the monster id and level. For {30001, 3, 1, 2} the draw is 2 or 3,
        // which picks cell 1 or cell 2. The result is used as an index unchecked, so a supplied
        // range must stay within its bounds.
        const int position = range(2, end);
        out.push_back({group[0], group[static_cast<std::size_t>(position)], dialogue, position});
    }
}

std::vector<DialogueAttachment> AttachRoundDialogues(const std::vector<std::vector<std::int32_t>>& groups,
                                                     std::span<const MonsterDialogues> dialogues,
                                                     engine::RandomGenerator& random) {
    std::vector<DialogueAttachment> out;
    const IntRange range = [&random](int min, int max) { return random.Range(min, max); };
    for (const auto& group : groups) {
        if (GroupCells(group).empty()) continue;
        // Several entries for one monster all attach. Draws run by group, then entry, then
        // dialogue id, so swapping the loops would give different placements for the same seed.
        for (const MonsterDialogues& entry : dialogues)
            if (entry.monsterId == group[0]) AttachGroupDialogues(group, entry.dialogueIds, range, out);
    }
    return out;
}

std::vector<std::vector<std::int32_t>> ParseEnemyGroups(std::string_view text, const CellSource& source) {
    std::vector<std::vector<std::int32_t>> out;
    for (std::string_view entry : Pieces(text, '&')) {
        std::vector<std::int32_t>& group = out.emplace_back();
        for (std::string_view value : Pieces(entry, '|')) {
            const std::optional<std::int32_t> number = Int32(value);
            if (!number) source.Report(entry, "配置表错误: an enemy group holds numbers only");
            // A bad value is stored as 0 rather than dropped, because meaning depends on position:
            // "30001|x|5" becomes {30001, 0, 5}, and 5 is still a cell, not the level.
            group.push_back(number.value_or(0));
        }
    }
    return out;
}

std::optional<Hazard> ChooseRoundHazard(const std::vector<std::vector<std::vector<std::int32_t>>>& rule,
                                        std::int32_t round, engine::RandomGenerator& random,
                                        const CellSource& source) {
    if (rule.empty() || round < 1) return std::nullopt;
    // The draw comes before the round is compared with the alternative's length, since
    // alternatives may differ in length. A call that ends without a hazard can therefore still
    // have advanced the generator.
    const auto& alternative = rule[static_cast<std::size_t>(random.Range(0, static_cast<int>(rule.size())))];
    if (static_cast<std::size_t>(round) > alternative.size()) return std::nullopt;
    const auto& entry = alternative[static_cast<std::size_t>(round) - 1];
    if (entry.empty() || entry[0] == 0 || entry[0] == -1) return std::nullopt;
    // Types 0 and -1 have already returned silently, so what is reported here is a type such as 7
    // or an entry such as {3} with no object index.
    if (entry[0] < 1 || entry[0] > 6 || entry.size() < 2) {
        source.Report(EnvironmentRuleText(rule), "a hazard is [type 1..6, object index]");
        return std::nullopt;
    }
    return Hazard{entry[0], entry[1]};
}

// {{{1, 2}, {0}}, {{3, 1}}} becomes "1&2|0@3&1". An empty round still gets its separator, so later
// rounds keep their position in the text.
std::string EnvironmentRuleText(const std::vector<std::vector<std::vector<std::int32_t>>>& rule) {
    std::string out;
    for (std::size_t a = 0; a < rule.size(); ++a) {
        if (a) out += '@';
        for (std::size_t r = 0; r < rule[a].size(); ++r) {
            if (r) out += '|';
            for (std::size_t v = 0; v < rule[a][r].size(); ++v) {
                if (v) out += '&';
                out += std::to_string(rule[a][r][v]);
            }
        }
    }
    return out;
}

namespace {

// One skill from a choice's [hero kind, skill] pairs, or nothing when every skill is offered already.
std::optional<std::int32_t> DrawInspireSkill(const std::vector<std::vector<std::int32_t>>& pairs,
                                             std::span<const std::int32_t> teamHeroKinds,
                                             std::span<const std::int32_t> offered,
                                             engine::RandomGenerator& random) {
    std::vector<std::int32_t> preferred, others;
    for (const auto& pair : pairs) {
        // The size test must come first because pair[1] is read next. A skill listed in two pairs
        // enters the pool twice and is twice as likely to be drawn.
        if (pair.size() < 2 || Contains(offered, pair[1])) continue;
        (Contains(teamHeroKinds, pair[0]) ? preferred : others).push_back(pair[1]);
    }
    // Preference is absolute: with one matching pair and five others, the matching skill is
    // certain.
    const std::vector<std::int32_t>& pool = preferred.empty() ? others : preferred;
    if (pool.empty()) return std::nullopt;
    return pool[static_cast<std::size_t>(random.Range(0, static_cast<int>(pool.size())))];
}

}  // namespace

std::vector<std::int32_t> OfferInspireSkills(
    std::span<const std::int32_t> addSkillRate,
    const std::vector<std::vector<std::vector<std::int32_t>>>& addSkill1,
    const std::vector<std::vector<std::vector<std::int32_t>>>& addSkill2, std::int32_t round,
    std::span<const std::int32_t> teamHeroKinds, bool teamHasFallenHeroes, engine::RandomGenerator& random) {
    std::vector<std::int32_t> offered;
    // The bounds tests come before the index, so round - 1 is a valid position when it is read.
    if (round < 1 || static_cast<std::size_t>(round) > addSkillRate.size() || addSkillRate[round - 1] != 1)
        return offered;
    const auto& choices = round == 1 ? addSkill1 : addSkill2;
    // Three choices give 3; one, two, four or more give 1; an empty list gives 0.
    const std::size_t count = choices.size() == 3 ? 3 : std::min<std::size_t>(choices.size(), 1);
    for (std::size_t i = 0; i < count; ++i) {
        // This branch makes no draw, and the skill it adds counts as already offered when the
        // third choice is drawn.
        if (i == 1 && teamHasFallenHeroes) {
            offered.push_back(kFallenHeroInspireSkill);
            continue;
        }
        // A choice with nothing left to offer is passed over, so the result can be shorter than
        // count.
        if (auto skill = DrawInspireSkill(choices[i], teamHeroKinds, offered, random))
            offered.push_back(*skill);
    }
    return offered;
}

std::int32_t MinimumCardLevel(std::string_view text, const CellSource& source) {
    const std::vector<std::string_view> pieces = Pieces(text, '|');
    if (pieces.empty()) return 0;
    const std::optional<std::int32_t> level = Int32(Rw::Tool::TrimWhiteSpace(pieces[0]));
    if (!level) {
        source.Report(text, "the first value is the minimum card level");
        return 0;
    }
    return *level;
}

std::vector<WallWeapon> ParseWallWeapons(std::string_view text, const CellSource& source) {
    std::vector<WallWeapon> out;
    for (std::string_view entry : Pieces(text, ';')) {
        const auto values = Int32List(entry, '-');
        // The order matters: the list must exist and hold two values before the second is read.
        // "40001-3" passes, while "40001-7" and "40001" are reported and skipped.
        if (!values || values->size() != 2 || (*values)[1] < 1 || (*values)[1] > 6) {
            source.Report(entry, "a wall weapon is monster-position, position 1 to 6");
            continue;
        }
        out.push_back({(*values)[0], (*values)[1]});
    }
    return out;
}

}  // namespace BattleCells

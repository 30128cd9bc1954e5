/*
 * Sums a token's attributes by following its rows from token to level to skill, then adding the
 * merge and star rows if the skill has a kind. Every lookup takes the first match in table order.
 * A gap in the first three steps ends the calculation, while a gap in the last two is only logged.
 */
#include "config/records/battle/token_attributes.h"

#include "util/p.h"

namespace BattleRules {

namespace {

// The first row in table order that matches.
template <class Row, class Match>
const Row* First(std::span<const std::unique_ptr<Row>> rows, Match&& match) {
    // Null rows are skipped before the match sees them. The returned pointer belongs to the table.
    for (const auto& row : rows)
        if (row && match(*row)) return row.get();
    return nullptr;
}

// Merge and star rows share this table and key, so a row's role depends only on which columns the
// caller reads.
const TowerDefenseLingPaiLevel2* MergeOrStar(const TokenTables& tables, std::int32_t tokenId,
                                             std::int32_t level) {
    return First(tables.mergesAndStars,
                 [&](const TowerDefenseLingPaiLevel2& r) { return r.Lid == tokenId && r.level == level; });
}

}  // namespace

void AddTokenAttributes(const std::vector<std::unique_ptr<TDIF>>& list, float factor,
                        TokenAttributeSums& sums) {
    // A new attribute starts at 0 in the map, so repeated ids add up within a list and across
    // calls.
    for (const auto& element : list)
        if (element && element->Length >= 2) sums[element->arg0] += element->arg1 * factor;
}

std::optional<TokenAttributeSums> TokenAttributes(const TokenTables& tables, const TokenState& token) {
    const std::int32_t id = token.tokenId;
    if (!First(tables.tokens, [&](const TowerDefenseLingPai& r) { return r.id == id; })) {
        P::LogErrorFormat("GetLingPai Error={0}", id);
        return std::nullopt;
    }
    const auto* level = First(tables.levels, [&](const TowerDefenseLingPaiLevel1& r) {
        return r.tokenid == id && r.level == token.level;
    });
    if (!level) {
        P::LogErrorFormat("GetLingPaiLevel1 Error={0},{1}", id, token.level);
        return std::nullopt;
    }
    // The skill is found through the level row, so that row has to be resolved first.
    const auto* skill =
        First(tables.skills, [&](const TowerDefenseLingPaiSkill& r) { return r.skillid == level->skill; });
    if (!skill) {
        P::LogErrorFormat("GetLingPaiSkill Error={0},{1}", id, token.level);
        return std::nullopt;
    }
    TokenAttributeSums sums;
    AddTokenAttributes(skill->effect, 1, sums);
    // Only sparam grows with the stack: 1.5 at stack 2 adds 3.
    AddTokenAttributes(skill->sparam, static_cast<float>(token.stack), sums);
    // Must come before the merge and star lookups, or a skill without a kind would log rows it
    // doesn't need.
    if (skill->stype.empty()) return sums;

    if (const auto* merge = MergeOrStar(tables, id, token.towerLevel)) {
        AddTokenAttributes(merge->attr, 1, sums);
        if (merge->synthesisStype == skill->stype) AddTokenAttributes(merge->synthesisSparam, 1, sums);
    } else {
        P::LogErrorFormat("GetLingPaiMerge Error={0},{1}", id, token.towerLevel);
    }
    // Runs even when the merge row was missing, so one call can log both gaps.
    if (const auto* star = MergeOrStar(tables, id, token.cardLevel)) {
        AddTokenAttributes(star->SparamAttr, 1, sums);
        if (star->SparamStype == skill->stype) AddTokenAttributes(star->StarsSparam, 1, sums);
    } else {
        P::LogErrorFormat("GetLingPaiStar Error={0},{1}", id, token.cardLevel);
    }
    return sums;
}

}  // namespace BattleRules

/*
 * Computes leader, training and team-skill values from table rows passed in by the caller. The
 * bond factors are the longest path: each active bond finds its row, Ids parses that row's id
 * cells, and Multiply folds the row's factors into one map keyed by attacker and target. Null rows
 * are skipped throughout.
 */
#include "config/records/battle/hero_growth.h"

#include <algorithm>

#include "config/records/battle/cell_text.h"

namespace BattleRules {

std::int32_t LeaderLevelCap(std::span<const std::unique_ptr<heroCommander>> rows, std::int32_t quality) {
    // Counts rows, not distinct levels, so a duplicated level raises the cap.
    return static_cast<std::int32_t>(
        std::count_if(rows.begin(), rows.end(), [&](const auto& r) { return r && r->quality == quality; }));
}

std::int64_t LeaderTotalExp(std::span<const std::unique_ptr<heroCommander>> rows, std::int32_t quality,
                            std::int32_t level) {
    // Summed in 64 bits, so large tables do not overflow an int32.
    std::int64_t total = 0;
    for (const auto& r : rows)
        if (r && r->quality == quality && r->level <= level) total += r->commanderExp;
    return total;
}

std::optional<std::int64_t> TrainingMillisecondsToFill(const heroTable& row, std::int32_t exp) {
    if (row.frequency <= 0 || exp >= row.exp) return std::nullopt;
    // Both operands are widened before the arithmetic. Frequency is milliseconds per point: 3000
    // with 60 points missing gives 180000.
    return static_cast<std::int64_t>(row.frequency) * (static_cast<std::int64_t>(row.exp) - exp);
}

std::optional<float> TrainingPointsPerCycle(const heroTable& row) {
    if (row.frequency <= 0) return std::nullopt;
    return 10000.0f / static_cast<float>(row.frequency);
}

std::optional<AttrEnum> TeamSkillAttackAttribute(std::int32_t attribute) {
    static constexpr AttrEnum kAttack[] = {AttrEnum::attBase, AttrEnum::iceAtk,  AttrEnum::rayAtk,
                                           AttrEnum::fireAtk, AttrEnum::soilAtk, AttrEnum::baneAtk};
    if (attribute < 1 || attribute > 6) return std::nullopt;
    return kAttack[attribute - 1];
}

// The separator keeps pairs apart: 1 and 23 give "1_23", 12 and 3 give "12_3".
std::string RestraintKey(std::int32_t attackerHeroId, std::int32_t targetHeroId) {
    return std::to_string(attackerHeroId) + "_" + std::to_string(targetHeroId);
}

namespace {

std::vector<std::int32_t> Ids(const fettersRestraint& row, const std::string& text, std::string_view column) {
    std::vector<std::int32_t> out;
    // Collected in a flag so that a cell with several bad pieces is reported once; "101|x|103"
    // still yields 101 and 103.
    bool malformed = false;
    for (std::string_view piece : BattleCells::Pieces(text, '|')) {
        if (std::optional<std::int32_t> id = BattleCells::Int32(piece))
            out.push_back(*id);
        else
            malformed = true;
    }
    if (malformed)
        BattleCells::CellSource{"fettersRestraint", row.id, column}.Report(
            text, "an id is no whole number; it is skipped");
    return out;
}

void Multiply(RestraintFactors& factors, std::int32_t attacker, std::int32_t target, float factor) {
    // A new pair starts at 1 and an existing one keeps its value, so bonuses compound: 0.2 and
    // then 0.1 give 1.2 * 1.1 = 1.32.
    auto [it, added] = factors.try_emplace(RestraintKey(attacker, target), 1.0f);
    it->second *= 1 + factor;
}

}  // namespace

RestraintFactors BondRestraintFactors(std::span<const ActiveBond> side, std::span<const ActiveBond> otherSide,
                                      std::span<const std::unique_ptr<fettersRestraint>> rows) {
    RestraintFactors factors;
    for (const ActiveBond& bond : side) {
        // Skipped before the row lookup, so a bond without generals causes no cell reports either.
        if (bond.heroIds.empty()) continue;
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) {
            return r && r->bondId == bond.bondId && r->type == 1;
        });
        if (row == rows.end()) continue;
        const fettersRestraint& r = **row;
        // The cells are parsed once per bond, outside the loop over generals, so a malformed cell
        // is not reported again for each general.
        const std::vector<std::int32_t> targets = Ids(r, r.heroIds, "heroIds");
        const std::vector<std::int32_t> restrained = Ids(r, r.Restrainedheroesid, "Restrainedheroesid");
        const std::vector<std::int32_t> allowedBonds = Ids(r, r.RestrainedBondId, "RestrainedBondId");
        for (std::int32_t general : bond.heroIds) {
            // These targets get the factor whether or not they appear on the other side.
            for (std::int32_t target : targets)
                Multiply(factors, general, target, r.attrFactor);
            for (std::int32_t target : restrained) {
                // One and the same opposing bond must be listed in allowedBonds and contain the
                // target; two bonds meeting one condition each do not count. An empty allowedBonds
                // therefore lets no target through.
                const bool allowed =
                    std::any_of(otherSide.begin(), otherSide.end(), [&](const ActiveBond& other) {
                        return std::find(allowedBonds.begin(), allowedBonds.end(), other.bondId) !=
                                   allowedBonds.end() &&
                               std::find(other.heroIds.begin(), other.heroIds.end(), target) !=
                                   other.heroIds.end();
                    });
                // A target also listed in heroIds gets this on top of attrFactor.
                if (allowed) Multiply(factors, general, target, r.Restrainedcoefficient);
            }
        }
    }
    return factors;
}

}  // namespace BattleRules

/*
 * Layers up to two sets of changes over a skill row, working on deep copies so the input row stays
 * as it was. Ids are first resolved to rows through the lookups, then each row that lists the
 * skill is applied by one shared template, the rune word on top of the amendment's result. With no
 * matching row the result holds no copy, and Row hands back the table row. Bad data is reported
 * through CellSource and the work goes on.
 */
#include "config/records/battle/skill_amendment.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "config/records/battle/cell_text.h"

namespace BattleRules {

namespace {

// Null elements stay null in the copy, so positions and length match the source list.
template <class T>
std::vector<std::unique_ptr<T>> Copies(const std::vector<std::unique_ptr<T>>& from) {
    std::vector<std::unique_ptr<T>> out;
    out.reserve(from.size());
    for (const auto& e : from)
        out.push_back(e ? e->template DepthCloneAs<T>() : nullptr);
    return out;
}

template <class T>
void AppendCopies(std::vector<std::unique_ptr<T>>& to, const std::vector<std::unique_ptr<T>>& from) {
    for (auto& e : Copies(from))
        to.push_back(std::move(e));
}

// Id -> replaceId; a repeated Id keeps its first pair and is reported.
std::unordered_map<std::int32_t, std::int32_t> ReplaceMap(
    const std::vector<std::unique_ptr<TDBuffReplaceFrameData>>& pairs,
    const BattleCells::CellSource& source) {
    std::unordered_map<std::int32_t, std::int32_t> map;
    for (const auto& p : pairs) {
        if (!p) continue;
        if (!map.emplace(p->Id, p->replaceId).second)
            ReportBadCell(source.table, source.rowId, source.column, std::to_string(p->Id),
                          "the id is replaced twice; the first pair holds");
    }
    return map;
}

// The order of the steps decides the outcome. Additions come before whole-list replacements, so a
// filled projectileTime or effTime discards what was appended or renamed just above it. buffTime
// works differently: appended buffs also go through the id replacement.
template <class A>
void ApplyChanges(skill& s, const A& a, std::string_view table) {
    // The members guarded by this flag are compiled only for runeWords_skill, so the other row
    // type need not declare them.
    constexpr bool kRuneWord = std::is_same_v<A, runeWords_skill>;
    s.Range += a.AddRange;
    s.CoolTime += a.AddCoolTime;
    // The clone gives the skill its own object; a null in the amending row keeps what the skill
    // had.
    if (a.CenterPoint) s.CenterPoint = a.CenterPoint->template DepthCloneAs<TDSkillCenter>();
    if (a.Form) s.Form = a.Form->template DepthCloneAs<TDSkillForm>();
    // An array the row leaves out reads as empty: replacing with it would strip the skill's repeats.
    if (!a.RepeatAttack.empty()) s.RepeatAttack = a.RepeatAttack;
    if constexpr (kRuneWord) {
        if (a.AttackType > 0) s.AttackType = a.AttackType;
        if (!a.AddDistance.empty()) s.distance += a.AddDistance;
        if (!a.distance.empty()) s.distance = a.distance;
    }
    AppendCopies(s.projectileTime, a.AddprojectileTime);
    if constexpr (kRuneWord) {
        if (a.clearRandomProjectileTime > 0) s.RandomProjectileTime.clear();
    }
    if (!a.projectileTime.empty()) s.projectileTime = Copies(a.projectileTime);
    if (!a.effReplace.empty()) {
        const auto map = ReplaceMap(a.effReplace, {table, a.Id, "effReplace"});
        for (auto& entry : s.effTime) {
            if (!entry) continue;
            const std::optional<std::int32_t> id = BattleCells::Int32(entry->args);
            if (!id) {
                BattleCells::CellSource{"skill", s.Id, "effTime"}.Report(entry->args,
                                                                         "an effect id is a whole number");
                continue;
            }
            // An argument of -1 is left alone even when a pair names it.
            if (*id == -1) continue;
            // Each entry is looked up once, so replacements do not chain: with 1 to 2 and 2 to 3,
            // an argument of 1 becomes 2.
            if (auto it = map.find(*id); it != map.end()) entry->args = std::to_string(it->second);
        }
    }
    if (!a.effTime.empty()) s.effTime = Copies(a.effTime);
    AppendCopies(s.buffTime, a.AddbuffTime);
    if (!a.buffReplace.empty()) {
        const auto map = ReplaceMap(a.buffReplace, {table, a.Id, "buffReplace"});
        for (auto& entry : s.buffTime)
            if (entry)
                if (auto it = map.find(entry->id); it != map.end()) entry->id = it->second;
    }
}

bool Lists(const std::vector<std::int32_t>& ids, std::int32_t rowId) {
    return std::find(ids.begin(), ids.end(), rowId) != ids.end();
}

// The returned function refers to the caller's list and scans it on each call, passing over null
// rows.
template <class T, class Key>
std::function<const T*(std::int32_t)> FirstOf(const std::vector<std::unique_ptr<T>>& rows, Key key) {
    return [&rows, key](std::int32_t id) -> const T* {
        for (const auto& r : rows)
            if (r && (*r).*key == id) return r.get();
        return nullptr;
    };
}

}  // namespace

SkillAmendmentLookups LookupsOverRows(
    const std::vector<std::unique_ptr<type_exclusive_skill>>& exclusiveSkills,
    const std::vector<std::unique_ptr<exclusive_skill_amendment>>& amendments,
    const std::vector<std::unique_ptr<runeWords_skill>>& runeWords) {
    return {FirstOf(exclusiveSkills, &type_exclusive_skill::skillId),
            FirstOf(amendments, &exclusive_skill_amendment::Id), FirstOf(runeWords, &runeWords_skill::Id)};
}

AmendedSkill AmendSkill(const skill& row, std::int32_t exclusiveSkillId, std::int32_t runeSkillId,
                        const SkillAmendmentLookups& lookups) {
    const exclusive_skill_amendment* amendment = nullptr;
    if (exclusiveSkillId > 0 && lookups.exclusiveSkill && lookups.amendment) {
        const type_exclusive_skill* exclusive = lookups.exclusiveSkill(exclusiveSkillId);
        // There are two hops: the exclusive skill's addId, not the id passed in, names the
        // amendment.
        amendment = exclusive ? lookups.amendment(exclusive->addId) : nullptr;
    }
    const runeWords_skill* rune =
        runeSkillId > 0 && lookups.runeWord ? lookups.runeWord(runeSkillId) : nullptr;
    return AmendSkill(row, amendment, rune);
}

AmendedSkill AmendSkill(const skill& row, const exclusive_skill_amendment* amendment,
                        const runeWords_skill* runeWord) {
    AmendedSkill result;
    if (amendment && Lists(amendment->skillId, row.Id)) {
        result.amendmentId = amendment->Id;
        // A damageRefersh of 0.25 gives a multiplier of 1.25.
        result.exclusiveDamageMultiplier = 1 + amendment->damageRefersh;
        result.copy = row.DepthCloneAs<skill>();
        ApplyChanges(*result.copy, *amendment, "exclusive_skill_amendment");
    }
    if (runeWord && Lists(runeWord->skillId, row.Id)) {
        // Row yields the amended copy when there is one, else the table row. The new clone is
        // complete before the assignment frees that earlier copy.
        result.copy = result.Row(row).DepthCloneAs<skill>();
        ApplyChanges(*result.copy, *runeWord, "runeWords_skill");
    }
    return result;
}

}  // namespace BattleRules

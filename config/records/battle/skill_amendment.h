#pragma once
// The changes an exclusive equipment (an exclusive_skill_amendment row) and a rune word (a
// runeWords_skill row) make to a skill, applied to a private copy of the skill row: the table's
// row is never changed. Which exclusive skill and rune word a unit has is the scripts' answer,
// passed in as ids (0 or below: none).

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "config/generated/records/exclusive_skill_amendment.h"
#include "config/generated/records/runeWords_skill.h"
#include "config/generated/records/skill.h"
#include "config/generated/records/type_exclusive_skill.h"

namespace BattleRules {

// The rows the changes come from; a missing function or row means none.
struct SkillAmendmentLookups {
    std::function<const type_exclusive_skill*(std::int32_t skillId)> exclusiveSkill;  // by skillId
    std::function<const exclusive_skill_amendment*(std::int32_t id)> amendment;
    std::function<const runeWords_skill*(std::int32_t id)> runeWord;
};

// Lookups over the three row lists, first row of a key winning; the lists must outlive them.
SkillAmendmentLookups LookupsOverRows(
    const std::vector<std::unique_ptr<type_exclusive_skill>>& exclusiveSkills,
    const std::vector<std::unique_ptr<exclusive_skill_amendment>>& amendments,
    const std::vector<std::unique_ptr<runeWords_skill>>& runeWords);

struct AmendedSkill {
    std::unique_ptr<skill> copy;          // null when nothing applies: the table row serves
    float exclusiveDamageMultiplier = 1;  // 1 + damageRefersh of the amendment that applied
    std::int32_t amendmentId = -1;        // Id of that amendment

    const skill& Row(const skill& tableRow) const { return copy ? *copy : tableRow; }
};

// An amendment or rune word applies only when its skillId array holds the row's Id. Repeated ids
// in a replacement array keep their first pair and are reported; an effTime argument that is no
// whole number is reported and kept.
AmendedSkill AmendSkill(const skill& row, std::int32_t exclusiveSkillId, std::int32_t runeSkillId,
                        const SkillAmendmentLookups& lookups);
// The same with the rows already found (either may be null): the amendment first, the rune word
// on its result.
AmendedSkill AmendSkill(const skill& row, const exclusive_skill_amendment* amendment,
                        const runeWords_skill* runeWord);

}  // namespace BattleRules

// The skills seam's answer to the battle analytics log: a unit's halo skills of one type.

#include "battle/skills/skill.h"
#include "battle/skills/skill_releaser.h"
#include "battle/skills/skills_links.h"
#include "battle/units/i_character.h"

std::optional<std::vector<std::int32_t>> SkillsLinks::GetHaloSkillIds(ICharacter& character,
                                                                      std::int32_t skillType) {
    const ::SkillReleaser* r = character.SkillReleaser();
    if (!r) return std::nullopt;
    std::vector<std::int32_t> ids;
    for (const Skill* s : r->GetHaloSkillList())
        if (s && static_cast<std::int32_t>(s->GetSkillType()) == skillType) ids.push_back(s->skillId);
    return ids;
}

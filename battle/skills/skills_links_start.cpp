/*
 * Sets a unit's morale and puts its releaser back to the start of a round (flag raised, normal
 * attack count 0, used-skill list empty), doing nothing for a unit without a releaser.
 */
#include "battle/skills/skill_releaser.h"
#include "battle/skills/skills_links.h"
#include "battle/units/i_character.h"

void SkillsLinks::SetNoramCharacterMorale(ICharacter& character, std::int32_t morale) {
    if (::SkillReleaser* releaser = character.SkillReleaser()) releaser->SetNoramCharacterMorale(morale);
}

void SkillsLinks::RoundStartReset(ICharacter& character) {
    ::SkillReleaser* releaser = character.SkillReleaser();
    if (!releaser) return;
    releaser->bRoundStart = true;
    releaser->normalAttackCnt = 0;
    releaser->useSkillList.clear();
}

/*
 * Forwards two SkillsLinks calls to the receiver: attaching creates it when missing, while
 * releasing only touches one already there.
 */
#include "battle/skills/skill_anim_event.h"
#include "battle/skills/skills_links.h"
#include "battle/units/i_character.h"

::SkillAnimatorEvent* SkillsLinks::AttachSkillAnimatorEvent(ICharacter& character) {
    return SkillAnimatorEvent::GetOrAdd(character);
}

void SkillsLinks::ReleaseSkillAnimatorEvent(ICharacter& character) {
    if (SkillAnimatorEvent* receiver = SkillAnimatorEvent::Of(character)) receiver->Release();
}

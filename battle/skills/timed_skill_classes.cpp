// The timed skill classes by AttackType.
#include <memory>

#include "battle/skills/skill.h"
#include "battle/skills/skills_shared_detail.h"
#include "battle/skills/timed_skills.h"

namespace {

using skills_detail::Take;

}  // namespace

// Each number must stay the AttackType named above its class in the header, since nothing here
// checks that the two agree.
void RegisterTimedSkillClasses() {
    Take<SkillNoAnimator>(4);
    Take<ProgressiveSkill>(5);
    Take<IntervalMoveSkill>(12);
    Take<IntervalSkill>(13);
    Take<BulletsSkill>(14);
    Take<ChangeSkillEventSkill>(17);
}

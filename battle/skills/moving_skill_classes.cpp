// The moving skill classes by AttackType.
#include <memory>

#include "battle/skills/moving_skills.h"
#include "battle/skills/skills_shared_detail.h"

namespace {

using skills_detail::Take;

}  // namespace

// Files six skill classes under their AttackType numbers, one Take call each;
// StraightChargeBackSkill, for example, goes under 10.
void RegisterMovingSkillClasses() {
    Take<BumpSkill>(3);
    Take<AroundBackSkill>(6);
    Take<StraightChargeBackSkill>(10);
    Take<PitchdownSkill>(11);
    Take<LinearDisplacementMove>(15);
    Take<PandaMoveSkill>(16);
}

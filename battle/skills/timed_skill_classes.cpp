// The timed skill classes by AttackType.
#include <memory>

#include "battle/skills/skill.h"
#include "battle/skills/timed_skills.h"

namespace {

template <class T>
void Take(std::int32_t attackType) {
    SkillClassRegistry::Register(attackType, [] { return std::make_unique<T>(); });
}

}  // namespace

void RegisterTimedSkillClasses() {
    Take<SkillNoAnimator>(4);
    Take<ProgressiveSkill>(5);
    Take<IntervalMoveSkill>(12);
    Take<IntervalSkill>(13);
    Take<BulletsSkill>(14);
    Take<ChangeSkillEventSkill>(17);
}

// The moving skill classes by AttackType.
#include <memory>

#include "battle/skills/moving_skills.h"

namespace {

template <class T>
void Take(std::int32_t attackType) {
    SkillClassRegistry::Register(attackType, [] { return std::make_unique<T>(); });
}

}  // namespace

void RegisterMovingSkillClasses() {
    Take<BumpSkill>(3);
    Take<AroundBackSkill>(6);
    Take<StraightChargeBackSkill>(10);
    Take<PitchdownSkill>(11);
    Take<LinearDisplacementMove>(15);
    Take<PandaMoveSkill>(16);
}

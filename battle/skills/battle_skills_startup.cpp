#include "battle/skills/battle_skills_startup.h"

#include <memory>

#include "battle/skills/projectile_path_classes.h"
#include "battle/skills/projectile_registry.h"
#include "battle/skills/skill.h"
#include "battle/skills/skills_links.h"
#include "battle/skills/timed_skills.h"
#include "battle/skills/trigger_skill_notify_manager.h"
#include "battle/units/battle_links.h"

namespace BattleSkills {

void Startup() {
    BattleLinks::SetSkills(std::make_shared<SkillsLinks>());
    SkillClassRegistry::RegisterBaseSkill();
    RegisterTimedSkillClasses();
    ProjectileClassRegistry::RegisterAll();
    RegisterProjectilePaths();
}

void Reset() {
    BattleLinks::SetSkills(nullptr);
    TriggerSkillNotifyManager::Instance().ClearRegisters();
}

}  // namespace BattleSkills

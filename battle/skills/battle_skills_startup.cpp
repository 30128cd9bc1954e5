/*
 * Registers the skill components, skill classes and projectile classes and installs the skills'
 * implementation behind the seam the rest of the battle calls, with a counterpart that takes part
 * of this down again.
 */
#include "battle/skills/battle_skills_startup.h"

#include <memory>

#include "battle/skills/moving_skills.h"
#include "battle/skills/projectile_path_classes.h"
#include "battle/skills/projectile_registry.h"
#include "battle/skills/skill.h"
#include "battle/skills/skill_anim_event.h"
#include "battle/skills/skills_links.h"
#include "battle/skills/team_skill_caster.h"
#include "battle/skills/timed_skills.h"
#include "battle/skills/trigger_skill_notify_manager.h"
#include "battle/units/i_skills_links.h"
#include "battle/units/seam_operations.h"
#include "platform/types/component_types.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"
#include "script/zlua_mgr.h"

namespace BattleSkills {

void Startup() {
    engine::ComponentTypes::Register<SkillAnimatorEvent>("SkillAnimatorEvent");
    engine::ComponentTypes::Register<TeamSkillCaster>("TeamSkillCaster");
    BattleLinks::SetSkills(std::make_shared<SkillsLinks>());
    NoteSeamOwner<ISkillsLinks, SkillsLinks>();
    SkillClassRegistry::RegisterBaseSkill();
    RegisterTimedSkillClasses();
    RegisterMovingSkillClasses();
    ProjectileClassRegistry::RegisterAll();
    RegisterProjectilePaths();
    // A static local is initialised once per process, so calling Startup again after Reset does
    // not add the Lua binding a second time.
    static const bool bound =
        (ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) { env.Binder().Bind<TeamSkillFactory>(); }), true);
    (void)bound;
}

// Drops the skills seam and the registered notifications; the class and component registrations
// stay in place.
void Reset() {
    BattleLinks::SetSkills(nullptr);
    TriggerSkillNotifyManager::Instance().ClearRegisters();
}

}  // namespace BattleSkills

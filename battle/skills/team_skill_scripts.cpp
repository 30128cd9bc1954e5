// What the scripts see of the team skills: the facade that queues a side's release, takes the
// generals' snapshots and clears the team skills after a battle.
#include "battle/skills/team_skill_caster.h"
#include "script/lua/script_binder.h"

void TeamSkillFactory::BindScript(ScriptBinder& b) {
    b.Class<TeamSkillFactory>()
        .Static("InitTeamSkillData", &TeamSkillFactory::InitTeamSkillData)
        .Static("SpawnTeamSkill", &TeamSkillFactory::SpawnTeamSkill)
        .Static("ClearTeamSkill", &TeamSkillFactory::ClearTeamSkill);
}

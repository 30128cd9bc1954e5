#pragma once
// The start-up of battle/skills, called after BattleFlow::Startup: it installs the skills seam's
// releaser parts. The skill classes register themselves with SkillClassRegistry.

namespace BattleSkills {

void Startup();
// Undoes what Startup registered and forgets the trigger registrations (tests).
void Reset();

}  // namespace BattleSkills

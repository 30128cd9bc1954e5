// The seams' neutral answers to the battle items.
#include "battle/units/battle_links.h"

void IBattleFlowLinks::ResumeGameSpeed() {}

void ITargetingLinks::FindItemTargets(std::vector<ICharacter*>&, std::vector<ICharacter*>& actionTargets,
                                      ICaster&, engine::Vector3, engine::Vector3, engine::Vector3,
                                      const TDSkillFindTagetRange*, const TDSkillForm*,
                                      const TDSkillCenter*) {
    // A list reused from an earlier call would otherwise still hold its old targets; the first
    // list is left as the caller passed it.
    actionTargets.clear();
}


void ITargetingLinks::AddUseFightItem(std::int32_t) {}

// The targeting seam's damage parts: the units ask the battle team, which holds the formula's
// constants for the battle.
#include "battle/targeting/targeting_links.h"

#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_character.h"

float TargetingLinks::GetRealHarm(float harmFactor, ICaster* caster, std::int32_t attackerKind,
                                  ICharacter* target, bool& bCrit, bool& doubleCrit, float weakFactor) {
    return BattleLinks::Flow().GetRealHarm(harmFactor, caster, attackerKind, target, bCrit, doubleCrit,
                                           weakFactor);
}

void TargetingLinks::CollectFightHarm(ICharacter* caster, ICharacter* target, float harm,
                                      std::int32_t skillType) {
    BattleLinks::Flow().CollectFightHarm(caster, target, harm, skillType);
}

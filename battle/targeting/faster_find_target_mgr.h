#pragma once
// The grid target finders' shared rule test and their end-of-battle clearing. Main thread only.

#include <cstdint>

#include "battle/targeting/target_filters.h"

class ICharacter;

class FasterFindTargetMgr {
public:
    FasterFindTargetMgr() = delete;

    // Whether the target is a valid target of the rule for the caster: alive, not the caster
    // itself under FriendOutSelf, no higher than ignoreYAxis, and passing the route, type and
    // soldier-kind tags (a value beyond the end of a tag array passes).
    static bool CheckRuleMatch(ICharacter* caster, ICharacter* target, const FindTargetRangeType& rule,
                               float ignoreYAxis);
    // The same with the caster's scene-object id and no height limit.
    static bool CheckRuleMatch(std::int32_t caster_id, ICharacter* target, const FindTargetRangeType& rule);
    // The first steps alone (life, the caster itself, height) and the tag steps alone.
    static bool CheckUnitMatch(ICharacter* caster, ICharacter* target, const FindTargetRangeType& rule,
                               float ignoreYAxis);
    static bool CheckTagMatch(ICharacter* target, const FindTargetRangeType& rule);

    // End of a battle or a scene change: the grid's searches and per-slot caches are emptied.
    static void EndBattleClearAll();
};

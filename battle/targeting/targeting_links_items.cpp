// The battle items' target search and use count.
#include "battle/targeting/fast_find_target_mgr_extend.h"
#include "battle/targeting/fight_task_log.h"
#include "battle/targeting/find_target_mgr.h"
#include "battle/targeting/targeting_links.h"

void TargetingLinks::FindItemTargets(std::vector<ICharacter*>& campTargets,
                                     std::vector<ICharacter*>& actionTargets, ICaster& item,
                                     engine::Vector3 position, engine::Vector3 forward, engine::Vector3 right,
                                     const TDSkillFindTagetRange* range, const TDSkillForm* form,
                                     const TDSkillCenter* center) {
    // The three config records become value objects first, because the search takes filter, form
    // and centre and not the records. They are locals, alive until the search has returned.
    const FindTargetRangeType rangeType = FastFindTargetMgrExtend::ParseFindTargetRangeType(range);
    const FormType formType = FastFindTargetMgrExtend::ParseFormType(form);
    const CenterPointType centerType = FastFindTargetMgrExtend::ParseCenterPointType(center);
    // The item stands in as the caster of the search. Results come back through the caller's two
    // vectors, camp targets before action targets.
    FindTargetMgr::FindRangeAndFormTargets(campTargets, actionTargets, nullptr, position, forward, right,
                                           rangeType, formType, centerType, &item, nullptr, false);
}

// Reaches the same singleton method that the scripts can call, so uses from both ways go to one
// log.
void TargetingLinks::AddUseFightItem(std::int32_t itemId) {
    FightTaskLog::Instance().AddUseFightItem(itemId);
}

/*
 * Decides whether a single unit satisfies a target rule, and owns the two lists shared by the
 * finders. A full check runs the unit steps (life, self, height) before the tag steps; the
 * overload taking an id does its own life and self steps and then joins the same tag test.
 * EndBattleClearAll empties the grid tables and both lists together.
 */
#include "battle/targeting/faster_find_target_mgr.h"

#include "battle/targeting/index_table.h"
#include "battle/units/i_character.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"

namespace {

FasterFindTargetMgr::Units Reserved() {
    FasterFindTargetMgr::Units units;
    units.reserve(FasterFindTargetMgr::LIST_RESERVE_SIZE);
    return units;
}

}  // namespace

FasterFindTargetMgr::Units FasterFindTargetMgr::ignoreTargetList = Reserved();
FasterFindTargetMgr::Units FasterFindTargetMgr::conditionTargets = Reserved();

namespace {

// With N = 3, values 0 to 2 read their flag, while -1 and 3 pass.
template <std::size_t N>
bool Tag(const std::array<bool, N>& tags, std::int32_t value) {
    // Outside the array (negative values included) nothing is ruled out.
    return value < 0 || value >= static_cast<std::int32_t>(N) || tags[static_cast<std::size_t>(value)];
}

// Identity is the scene object's instance id; a target without a scene object never counts as the
// caster.
bool SelfExcluded(std::int32_t casterId, ICharacter& target) {
    engine::GameObject* go = target.GameObject();
    return go && go->InstanceId() == casterId;
}

}  // namespace

bool FasterFindTargetMgr::CheckRuleMatch(ICharacter* caster, ICharacter* target,
                                         const FindTargetRangeType& rule, float ignoreYAxis) {
    RW_PATCH_STATIC_OVERLOAD(FasterFindTargetMgr, CheckRuleMatch, 0, caster, target, rule, ignoreYAxis);
    return CheckUnitMatch(caster, target, rule, ignoreYAxis) && CheckTagMatch(target, rule);
}

bool FasterFindTargetMgr::CheckRuleMatch(std::int32_t caster_id, ICharacter* target,
                                         const FindTargetRangeType& rule) {
    RW_PATCH_STATIC_OVERLOAD(FasterFindTargetMgr, CheckRuleMatch, 1, caster_id, target, rule);
    if (!target || target->BDead()) return false;
    // The target was found non-null above, so it can be dereferenced here.
    if (rule.mSkillTargetCampType == SkillTargetCampType::FriendOutSelf && SelfExcluded(caster_id, *target))
        return false;
    return CheckTagMatch(target, rule);
}

bool FasterFindTargetMgr::CheckUnitMatch(ICharacter* caster, ICharacter* target,
                                         const FindTargetRangeType& rule, float ignoreYAxis) {
    RW_PATCH_STATIC(FasterFindTargetMgr, CheckUnitMatch, caster, target, rule, ignoreYAxis);
    if (!target || target->BDead()) return false;
    if (rule.mSkillTargetCampType == SkillTargetCampType::FriendOutSelf &&
        SelfExcluded(caster ? caster->GameObjectId() : 0, *target))
        return false;
    // A unit exactly at the limit passes: with ignoreYAxis 3, height 3 is accepted and 3.1 is not.
    return !(target->Position().y > ignoreYAxis);
}

bool FasterFindTargetMgr::CheckTagMatch(ICharacter* target, const FindTargetRangeType& rule) {
    RW_PATCH_STATIC(FasterFindTargetMgr, CheckTagMatch, target, rule);
    if (!target) return false;
    // All three tags must pass; one cleared flag rejects the unit.
    return Tag(rule.mTargetRouteTags, target->RouteType()) &&
           Tag(rule.mTargetTypeTags, target->CharacterType()) &&
           Tag(rule.mTargetSoldierKindTags, target->GetCharacterKind());
}

void FasterFindTargetMgr::EndBattleClearAll() {
    RW_PATCH_STATIC(FasterFindTargetMgr, EndBattleClearAll);
    IndexTable::ClearAll();
    // These lists hold plain pointers, so entries kept past the battle could outlast their units.
    // Clearing keeps the reserved capacity.
    ignoreTargetList.clear();
    conditionTargets.clear();
}

/*
 * Picks the units a skill or attack acts on, in two stages: first the candidates of the right camp
 * and range, then those of them inside an area form. Each stage hands over to FasterFindTargetMgr
 * when the battle flow uses the fast AI and the caller is not in hang-up mode; otherwise it walks
 * plain unit lists here. The area checks share one filter that keeps the candidates' order and
 * allows input and output to be the same list. Positions are compared in the ground plane only,
 * while rows and columns are compared by slot. The set-aside list is static and shared by the list
 * searches, so one search must end before the next begins.
 */
#include "battle/targeting/find_target_mgr.h"

#include <algorithm>
#include <cmath>

#include "battle/targeting/fast_find_target_mgr.h"
#include "battle/targeting/faster_find_target_mgr.h"
#include "battle/targeting/targeting_detail.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_character.h"
#include "foundation/patch/patch_hook.h"
#include "util/fast_layer_mask.h"

// Scratch list for FindRangeTargets, emptied at the start of each layer search. Its content means
// nothing to a later search.
FindTargetMgr::Units FindTargetMgr::ignoreTarget;

namespace {

constexpr float kDeg2Rad = 0.017453292f;

// In hang-up mode the answer is false without asking the battle flow.
bool UsesGrid(bool isHangUp) {
    return !isHangUp && BattleLinks::Flow().IsUseFastAI();
}

using targeting_detail::Excluded;

// mTargets becomes the candidates that are not excluded and pass `inside`, in order. The
// candidate list may be mTargets itself.
template <class Inside>
void SelectInPlace(const FindTargetMgr::Units& candidates, FindTargetMgr::Units& mTargets,
                   const FindTargetMgr::Units* exclude, Inside&& inside) {
    // When the candidates are mTargets itself, clearing it first would wipe them before the loop,
    // so the result is built in kept and swapped in at the end. The exclude list must not be
    // mTargets when the candidates are another list, since it would be emptied before it is read.
    FindTargetMgr::Units kept;
    FindTargetMgr::Units& out = &candidates == &mTargets ? kept : mTargets;
    out.clear();
    for (ICharacter* unit : candidates)
        if (unit && !Excluded(exclude, unit) && inside(*unit)) out.push_back(unit);
    if (&out == &kept) mTargets.swap(kept);
}

// The unit's offset from pos in the ground plane.
struct Flat {
    float x;
    float z;
    // Gives the distance along d only if d has length 1 in the ground plane; the checks below rely
    // on that for forward and right.
    float Dot(engine::Vector3 d) const { return x * d.x + z * d.z; }
    float SqrMagnitude() const { return x * x + z * z; }
};
Flat FlatOffset(engine::Vector3 pos, ICharacter& unit) {
    const engine::Vector3 p = unit.Position();
    return Flat{p.x - pos.x, p.z - pos.z};
}

// The rectangle starts at the centre and reaches forward, and rightDistance is half its width.
// With 6 and 2, a unit 4 ahead and 1.5 aside is in; one exactly 2 aside, or level with the centre,
// is out. The far edge counts as inside.
bool InRect(Flat v, engine::Vector3 forward, engine::Vector3 right, float forwardDistance,
            float rightDistance) {
    const float f = v.Dot(forward);
    return f > 0.0f && f <= forwardDistance && std::fabs(v.Dot(right)) < rightDistance;
}

// Here the centre lies in the middle of the length: a forwardDistance of 6 covers 3 ahead to 3
// behind, both ends included. The side edges are still excluded.
bool InRectContains(Flat v, engine::Vector3 forward, engine::Vector3 right, float forwardDistance,
                    float rightDistance) {
    return std::fabs(v.Dot(forward)) <= forwardDistance * 0.5f && std::fabs(v.Dot(right)) < rightDistance;
}

// The centre of an area form: false when the centre needs a caster there is none of.
bool PlaceCentre(const CenterPointType& centre, ICharacter* curTarget, engine::Vector3 targetPostion,
                 ICaster* selfObj, engine::Vector3& p) {
    // Only a centre on the target can do without a caster. On false, p is left untouched and must
    // not be used.
    if (centre.mActionCenterType != ActionCenterType::Target && !selfObj) return false;
    p = FasterFindTargetMgr::GetFormCenter(curTarget, centre, selfObj, targetPostion);
    // The area checks in this code read only x and z, so the fixed height does not affect who is
    // chosen.
    p.y = 1.0f;
    return true;
}

}  // namespace

// The list search appends to targets and does not clear it, so the caller decides whether to start
// empty.
void FindTargetMgr::FindRangeTargets(Units& targets, const FindTargetRangeType& mFindTargetRangeType,
                                     ICaster* selfObj, bool bCullIgnoreTarget, bool isHangUp) {
    RW_PATCH_STATIC(FindTargetMgr, FindRangeTargets, targets, mFindTargetRangeType, selfObj,
                    bCullIgnoreTarget, isHangUp);
    if (UsesGrid(isHangUp)) {
        FasterFindTargetMgr::FindRangeTargets(targets, mFindTargetRangeType, selfObj, bCullIgnoreTarget);
        return;
    }
    if (mFindTargetRangeType.mSkillTargetCampType == SkillTargetCampType::OnlyMyself) {
        if (!selfObj) return;
        // The caster's owner comes first, so something cast on a character's behalf selects that
        // character. A caster without an owner is taken itself if it is a character; otherwise
        // nothing is added.
        if (ICharacter* owner = selfObj->Owner())
            targets.push_back(owner);
        else if (auto* fighter = dynamic_cast<ICharacter*>(selfObj))
            targets.push_back(fighter);
        return;
    }
    const std::int32_t layer =
        FastFindTargetMgr::GetTargetLayer(selfObj ? selfObj->GameObject() : nullptr, mFindTargetRangeType);
    ignoreTarget.clear();
    // The layer is compared as a whole value, not bit by bit: a value other than these three
    // searches neither side.
    const bool soldiers = layer == FastLayerMask::Soldier_LayerValue();
    const bool enemies = layer == FastLayerMask::Enemy_LayerValue();
    const bool both = layer == FastLayerMask::Both_LayerValue();
    // Soldiers are added before enemies, and this order carries through to the area checks.
    if (soldiers || both)
        FastFindTargetMgr::AddSoldierLayerObjToTarget(targets, ignoreTarget, mFindTargetRangeType, selfObj,
                                                      bCullIgnoreTarget);
    if (enemies || both)
        FastFindTargetMgr::AddEnemyLayerObjToTarget(targets, ignoreTarget, mFindTargetRangeType, selfObj,
                                                    bCullIgnoreTarget);
    // The fallback is for a search that found nothing. Units already in targets when the call
    // began also count as found and keep it from running.
    if (!bCullIgnoreTarget || !targets.empty()) return;
    // The lowest ignoreLevel among the living set-aside units; of equal levels the first listed,
    // so that two runs of one battle agree.
    ICharacter* lowest = nullptr;
    for (ICharacter* unit : ignoreTarget) {
        if (!unit || unit->IsNull() || unit->BDead()) continue;
        if (!lowest || SortListByIgnoreLevel(unit, lowest) < 0) lowest = unit;
    }
    if (lowest) targets.push_back(lowest);
}

void FindTargetMgr::FindRangeAndFormTargets(Units& campTargets, Units& mActionTargets, ICharacter* curTarget,
                                            engine::Vector3 targetPostion, engine::Vector3 mForward,
                                            engine::Vector3 mRight,
                                            const FindTargetRangeType& mFindTargetRangeType,
                                            const FormType& mFormType,
                                            const CenterPointType& mCenterPointType, ICaster* selfObj,
                                            const Units* mExcludeTargets, bool isHangUp) {
    RW_PATCH_STATIC(FindTargetMgr, FindRangeAndFormTargets, campTargets, mActionTargets, curTarget,
                    targetPostion, mForward, mRight, mFindTargetRangeType, mFormType, mCenterPointType,
                    selfObj, mExcludeTargets, isHangUp);
    if (UsesGrid(isHangUp)) {
        FasterFindTargetMgr::FindRangeAndFormTargets(
            campTargets, mActionTargets, curTarget, mFindTargetRangeType, mFormType, mCenterPointType,
            selfObj, targetPostion, mForward, mRight, mExcludeTargets);
        return;
    }
    mActionTargets.clear();
    // A single target needs only the range test. The candidates and the exclude list are not
    // consulted, and a missing or out-of-range target leaves the result empty.
    if (mFormType.mActionFormType == ActionFormType::Single) {
        if (curTarget && FastFindTargetMgr::IsRangeTarget(curTarget, mFindTargetRangeType, selfObj))
            mActionTargets.push_back(curTarget);
        return;
    }
    // A filled campTargets is taken as it is, so a caller can reuse one search for several forms;
    // it must empty the list when the range type, the caster or the units change. The false
    // switches off the set-aside fallback, and the true keeps the search on the plain lists.
    if (campTargets.empty()) FindRangeTargets(campTargets, mFindTargetRangeType, selfObj, false, true);
    if (campTargets.empty()) return;
    // Handled before the centre is placed, because rows and columns go by slot and need no
    // position.
    if (mFormType.mActionFormType == ActionFormType::RowAndColumn) {
        CheckRowAndColumn(selfObj, mCenterPointType.mActionCenterType, mFormType, campTargets, mActionTargets,
                          mExcludeTargets);
        return;
    }
    engine::Vector3 p{};
    if (!PlaceCentre(mCenterPointType, curTarget, targetPostion, selfObj, p)) return;
    switch (mFormType.mActionFormType) {
        case ActionFormType::Sphere:
            CheckSphere(p, mFormType.formAgrs1, campTargets, mActionTargets, mExcludeTargets);
            break;
        // The first argument is the radius, the second the full opening angle in degrees.
        case ActionFormType::Umbrella:
            CheckUmbrella(p, mFormType.formAgrs1, mFormType.formAgrs2, campTargets, mActionTargets, mForward,
                          mExcludeTargets);
            break;
        case ActionFormType::Rectangle:
            // The second argument is the full width, but the check measures to either side of the
            // middle line: a width of 5 becomes 2.5 each way.
            CheckRect(p, mForward, mRight, mFormType.formAgrs1, mFormType.formAgrs2 / 2.0f, campTargets,
                      mActionTargets, mExcludeTargets);
            break;
        case ActionFormType::RectangleContains:
            // Only the width is halved here; InRectContains halves the length itself, and doing it
            // twice would cover a quarter of the length on each side.
            CheckRectContains(p, mForward, mRight, mFormType.formAgrs1, mFormType.formAgrs2 / 2.0f,
                              campTargets, mActionTargets, mExcludeTargets);
            break;
        // Any other form selects nothing, as mActionTargets was cleared above.
        default:
            break;
    }
}

void FindTargetMgr::CheckSphere(engine::Vector3 pos, float range, const Units& mCampTarget, Units& mTargets,
                                const Units* mExcludeTargets) {
    RW_PATCH_STATIC(FindTargetMgr, CheckSphere, pos, range, mCampTarget, mTargets, mExcludeTargets);
    // Comparing squares saves the root. A unit exactly on the edge is in: with range 5, an offset
    // of 3 and 4 gives 25 <= 25.
    const float range2 = range * range;
    SelectInPlace(mCampTarget, mTargets, mExcludeTargets, [&](ICharacter& unit) {
        return !unit.IsNull() && FlatOffset(pos, unit).SqrMagnitude() <= range2;
    });
}

void FindTargetMgr::CheckUmbrella(engine::Vector3 pos, float radius, float angle, const Units& mCampTarget,
                                  Units& mTargets, engine::Vector3 forward, const Units* mExcludeTargets) {
    RW_PATCH_STATIC(FindTargetMgr, CheckUmbrella, pos, radius, angle, mCampTarget, mTargets, forward,
                    mExcludeTargets);
    // With no candidates mTargets keeps what it held, so a caller reusing a list has to clear it
    // first, as FindRangeAndFormTargets does.
    if (mCampTarget.empty()) return;
    const float radius2 = radius * radius;
    // Half the angle lies on each side of forward: 90 degrees gives the cosine of 45, about 0.707.
    const float halfCos = std::cos(angle * kDeg2Rad * 0.5f);
    SelectInPlace(mCampTarget, mTargets, mExcludeTargets, [&](ICharacter& unit) {
        const Flat v = FlatOffset(pos, unit);
        const float length2 = v.SqrMagnitude();
        // Compares the angle without dividing by the length, so a unit right on pos gives 0 > 0
        // and is out, with no division by zero. With radius 5, 90 degrees and forward along z, x 1
        // and z 2 is in (2 > 1.58) and x 2 and z 1 is out (1 < 1.58). The sign of the cosine is
        // kept, which lets angles above 180 work.
        return length2 < radius2 && v.Dot(forward) > halfCos * std::sqrt(length2);
    });
}

// rightDistance is half the width, already divided by the caller.
void FindTargetMgr::CheckRect(engine::Vector3 pos, engine::Vector3 forward, engine::Vector3 right,
                              float forwardDistance, float rightDistance, const Units& mCampTarget,
                              Units& mTargets, const Units* mExcludeTargets) {
    RW_PATCH_STATIC(FindTargetMgr, CheckRect, pos, forward, right, forwardDistance, rightDistance,
                    mCampTarget, mTargets, mExcludeTargets);
    SelectInPlace(mCampTarget, mTargets, mExcludeTargets, [&](ICharacter& unit) {
        return InRect(FlatOffset(pos, unit), forward, right, forwardDistance, rightDistance);
    });
}

void FindTargetMgr::CheckRectContains(engine::Vector3 pos, engine::Vector3 forward, engine::Vector3 right,
                                      float forwardDistance, float rightDistance, const Units& mCampTarget,
                                      Units& mTargets, const Units* mExcludeTargets) {
    RW_PATCH_STATIC(FindTargetMgr, CheckRectContains, pos, forward, right, forwardDistance, rightDistance,
                    mCampTarget, mTargets, mExcludeTargets);
    SelectInPlace(mCampTarget, mTargets, mExcludeTargets, [&](ICharacter& unit) {
        return InRectContains(FlatOffset(pos, unit), forward, right, forwardDistance, rightDistance);
    });
}

// The CheckRect test for one unit, with the same half width; a null target is a miss.
bool FindTargetMgr::RectAttackJubge(engine::Vector3 pos, engine::Vector3 forward, engine::Vector3 right,
                                    ICharacter* target, float forwardDistance, float rightDistance) {
    RW_PATCH_STATIC(FindTargetMgr, RectAttackJubge, pos, forward, right, target, forwardDistance,
                    rightDistance);
    return target && InRect(FlatOffset(pos, *target), forward, right, forwardDistance, rightDistance);
}

bool FindTargetMgr::RectContainsAttackJubge(engine::Vector3 pos, engine::Vector3 forward,
                                            engine::Vector3 right, ICharacter* target, float forwardDistance,
                                            float rightDistance) {
    RW_PATCH_STATIC(FindTargetMgr, RectContainsAttackJubge, pos, forward, right, target, forwardDistance,
                    rightDistance);
    return target && InRectContains(FlatOffset(pos, *target), forward, right, forwardDistance, rightDistance);
}

void FindTargetMgr::CheckRowAndColumn(ICaster* selfObj, ActionCenterType mActionCenterType,
                                      const FormType& mFormType, const Units& mCampTarget, Units& mTargets,
                                      const Units* mExcludeTargets) {
    RW_PATCH_STATIC(FindTargetMgr, CheckRowAndColumn, selfObj, mActionCenterType, mFormType, mCampTarget,
                    mTargets, mExcludeTargets);
    // A copy, because the caller's form is const and may name another kind; ContainsSlot is asked
    // with the row and column form in any case.
    FormType rowsAndColumns = mFormType;
    rowsAndColumns.mActionFormType = ActionFormType::RowAndColumn;
    // Around the target no caster is needed, and the reference slot is passed as 0, 0.
    if (mActionCenterType == ActionCenterType::Target) {
        SelectInPlace(mCampTarget, mTargets, mExcludeTargets, [&](ICharacter& unit) {
            return rowsAndColumns.ContainsSlot(ActionCenterType::Target, 0, 0, unit.SkillRow(),
                                               unit.SkillColumn());
        });
        return;
    }
    // Only a centre on the caster itself is left, and the caster must be a character to have a
    // slot. Otherwise the result is emptied, so that no earlier targets remain in it.
    auto* caster = mActionCenterType == ActionCenterType::Self ? dynamic_cast<ICharacter*>(selfObj) : nullptr;
    if (!caster) {
        mTargets.clear();
        return;
    }
    const std::int32_t row = caster->SkillRow();
    const std::int32_t column = caster->SkillColumn();
    SelectInPlace(mCampTarget, mTargets, nullptr, [&](ICharacter& unit) {
        return rowsAndColumns.ContainsSlot(ActionCenterType::Self, row, column, unit.SkillRow(),
                                           unit.SkillColumn());
    });
}

// Three-way order by ignore level, negative when a comes first; null counts as level 0. Comparing
// rather than subtracting avoids overflow at extreme levels.
std::int32_t FindTargetMgr::SortListByIgnoreLevel(ICharacter* a, ICharacter* b) {
    RW_PATCH_STATIC(FindTargetMgr, SortListByIgnoreLevel, a, b);
    const std::int32_t x = a ? a->IgnoreLevel() : 0;
    const std::int32_t y = b ? b->IgnoreLevel() : 0;
    if (x > y) return 1;
    if (x < y) return -1;
    return 0;
}

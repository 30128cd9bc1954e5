#pragma once
// The shape target search every skill, buff and battle item asks when it acts: which units of the
// allowed camp are candidates, and which of them lie in the action's area. With the grid search
// on (FightTeam.IsUseFastAI) and a caller outside hang-up both go to the grid finders
// (FasterFindTargetMgr); otherwise candidates come from the unit quad trees and are cut by the
// shape tests below: circle, sector, forward and centred rectangles, formation rows and columns.
// Geometry is horizontal: only x and z count. All static; main thread only, not re-entrant (the
// set-aside list is shared).

#include <cstdint>
#include <vector>

#include "battle/targeting/form_type.h"
#include "battle/targeting/target_filters.h"
#include "platform/math/vector3.h"

class ICaster;
class ICharacter;

class FindTargetMgr {
public:
    using Units = std::vector<ICharacter*>;

    FindTargetMgr() = delete;

    // Appends the candidates of the filter to targets. With bCullIgnoreTarget the units carrying
    // the ignore mark are set aside; when nothing else passes, the one of lowest ignoreLevel is
    // taken (the first of them in candidate order). Camp OnlyMyself gives selfObj's owner, else
    // selfObj when it is a fighter.
    static void FindRangeTargets(Units& targets, const FindTargetRangeType& mFindTargetRangeType,
                                 ICaster* selfObj, bool bCullIgnoreTarget, bool isHangUp);
    // Fills mActionTargets (cleared first) with the units the action hits. campTargets, when
    // empty, is filled here with the quad-tree candidates and stays with the caller. curTarget is
    // the caster's target, targetPostion the point aimed at; mForward and mRight (unit length)
    // orient sectors and rectangles; mExcludeTargets (may be null) are never hit.
    static void FindRangeAndFormTargets(Units& campTargets, Units& mActionTargets, ICharacter* curTarget,
                                        engine::Vector3 targetPostion, engine::Vector3 mForward,
                                        engine::Vector3 mRight,
                                        const FindTargetRangeType& mFindTargetRangeType,
                                        const FormType& mFormType, const CenterPointType& mCenterPointType,
                                        ICaster* selfObj, const Units* mExcludeTargets, bool isHangUp);

    // The shape tests replace mTargets by the units of mCampTarget inside the shape, in order,
    // excluded units left out. A unit at horizontal distance exactly range is in the circle; the
    // sector (angle its full opening in degrees) is strict on both its radius and its sides, so its
    // apex is out; an empty candidate list leaves the sector's mTargets as it was and clears the
    // others'.
    static void CheckSphere(engine::Vector3 pos, float range, const Units& mCampTarget, Units& mTargets,
                            const Units* mExcludeTargets);
    static void CheckUmbrella(engine::Vector3 pos, float radius, float angle, const Units& mCampTarget,
                              Units& mTargets, engine::Vector3 forward, const Units* mExcludeTargets);
    // Ahead of pos: 0 < f <= forwardDistance and |r| < rightDistance (f, r along forward, right).
    static void CheckRect(engine::Vector3 pos, engine::Vector3 forward, engine::Vector3 right,
                          float forwardDistance, float rightDistance, const Units& mCampTarget,
                          Units& mTargets, const Units* mExcludeTargets);
    // Round pos: |f| <= forwardDistance / 2 and |r| < rightDistance.
    static void CheckRectContains(engine::Vector3 pos, engine::Vector3 forward, engine::Vector3 right,
                                  float forwardDistance, float rightDistance, const Units& mCampTarget,
                                  Units& mTargets, const Units* mExcludeTargets);
    static bool RectAttackJubge(engine::Vector3 pos, engine::Vector3 forward, engine::Vector3 right,
                                ICharacter* target, float forwardDistance, float rightDistance);
    static bool RectContainsAttackJubge(engine::Vector3 pos, engine::Vector3 forward, engine::Vector3 right,
                                        ICharacter* target, float forwardDistance, float rightDistance);
    // Formation rows and columns (99 for any): around a Target centre the entries are absolute and
    // excluded units are left out; around a Self centre (a fighter caster) they are offsets from
    // the caster's row and column and exclusion is not consulted; any other centre takes nobody.
    static void CheckRowAndColumn(ICaster* selfObj, ActionCenterType mActionCenterType,
                                  const FormType& mFormType, const Units& mCampTarget, Units& mTargets,
                                  const Units* mExcludeTargets);
    // -1, 0 or 1 as a's ignoreLevel is below, equal to or above b's.
    static std::int32_t SortListByIgnoreLevel(ICharacter* a, ICharacter* b);

    // The units FindRangeTargets set aside for their ignore mark (shared, cleared by each search).
    static Units ignoreTarget;
};

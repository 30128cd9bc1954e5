// The form finders over the grid: the camp targets of a filter, the candidates of the cells under a
// shape, the centre of a form and the dispatch to the shape tests.

#include <cmath>

#include "battle/targeting/fast_find_target_mgr.h"
#include "battle/targeting/faster_find_target_mgr.h"
#include "battle/targeting/index_table.h"
#include "battle/targeting/targeting_detail.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_character.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "util/fast_layer_mask.h"

using Units = FasterFindTargetMgr::Units;

namespace {

using targeting_detail::ObjectId;

// Camp OnlyMyself: the caster's owner, else the caster itself when it is a fighter.
void AppendMyself(Units& targets, ICaster* selfObj) {
    // A null caster appends nothing and leaves the list as it was.
    if (!selfObj) return;
    // The owner is tried first, so a caster that has one is never added itself, even when it is a
    // fighter too. At most one unit is appended.
    if (ICharacter* owner = selfObj->Owner()) {
        targets.push_back(owner);
        return;
    }
    // The cast yields null for a caster that is not an ICharacter, and then the list stays
    // unchanged.
    if (auto* self = dynamic_cast<ICharacter*>(selfObj)) targets.push_back(self);
}

// Which sides a filter reaches from the caster: player side, enemy side, both or none.
struct Sides {
    // Both flags start false, so a default-built Sides means that no side is searched.
    bool player = false;
    bool enemy = false;
};

// Turns the layer value that FastFindTargetMgr derives from the caster's object and the filter
// into two flags. The gatherers then need only the flags and not the layer constants.
Sides TargetSides(ICaster* selfObj, const FindTargetRangeType& filter) {
    const std::int32_t layer =
        FastFindTargetMgr::GetTargetLayer(selfObj ? selfObj->GameObject() : nullptr, filter);
    // The layer is compared by equality and not by testing bits, so the value for both sides needs
    // a case of its own; it would match neither of the two single-side cases.
    if (layer == FastLayerMask::Both_LayerValue()) return {true, true};
    if (layer == FastLayerMask::Soldier_LayerValue()) return {true, false};
    if (layer == FastLayerMask::Enemy_LayerValue()) return {false, true};
    // An unknown layer reaches no side. The gatherers then run no search, and as the ignore list
    // has just been emptied there is no fall-back unit either.
    return {};
}

// The culled fall-back: the lowest-level unit of the ignore list when nothing else was found.
void AppendIgnoredFallback(Units& targets, bool bCullIgnoreTarget) {
    // The list is judged as a whole. A unit that the caller already had in it suppresses the
    // fall-back just as a fresh hit does.
    if (!bCullIgnoreTarget || !targets.empty()) return;
    // The call returns null when the ignore list holds no living unit, so the result is tested
    // before it is stored.
    if (ICharacter* unit =
            FasterFindTargetMgr::GetLowestIgnoreLevelICharacter(FasterFindTargetMgr::ignoreTargetList))
        targets.push_back(unit);
}

// One gatherer over the sides of the filter; each(side is enemy) runs the per-side gatherer.
template <class PerSide>
void GatherBySides(Units& targets, const FindTargetRangeType& filter, ICaster* selfObj,
                   bool bCullIgnoreTarget, PerSide&& perSide) {
    // The caster's own camp needs no grid search. It also skips the filter and the ignore marks,
    // and the shared ignore list keeps its old content.
    if (filter.mSkillTargetCampType == SkillTargetCampType::OnlyMyself) {
        AppendMyself(targets, selfObj);
        return;
    }
    // The sides are worked out once and serve both calls below. Results are appended to targets,
    // which this template does not clear.
    const Sides sides = TargetSides(selfObj, filter);
    // The ignore list is static and shared by the searches. Without this clear, a unit set aside
    // by an earlier search could come back as the fall-back of this one. It is cleared once and
    // not between the sides, so the fall-back is chosen over both.
    FasterFindTargetMgr::ignoreTargetList.clear();
    // The player side runs first, so with both sides its units stand ahead of the enemy units in
    // targets.
    if (sides.player) perSide(false);
    if (sides.enemy) perSide(true);
    // This has to follow both sides: after the player side alone, an empty list does not yet mean
    // that nothing was found.
    AppendIgnoredFallback(targets, bCullIgnoreTarget);
}

// The per-side gatherers share this: keep the cell candidates that pass the filter.
Units& CellCandidates() {
    // One buffer serves all the per-side gatherers, and its space is reserved a single time at
    // first use. A caller must be done with the list before anyone calls this again, since the
    // next call empties the same object.
    static Units candidates = [] {
        Units u;
        u.reserve(FasterFindTargetMgr::LIST_RESERVE_SIZE);
        return u;
    }();
    candidates.clear();
    return candidates;
}

// Splits the candidates into accepted units and units set aside for their ignore mark, keeping
// their order. Both outputs are appended to. The candidates must be a different list from the two
// outputs, because pushing into a vector while looping over it can invalidate the loop.
void KeepMatching(const Units& candidates, Units& targets, Units& ignoreTargets,
                  const FindTargetRangeType& filter, ICaster* selfObj, bool bCullIgnoreTarget) {
    // CheckRuleMatch compares by id and not by pointer, so the id is fetched once ahead of the
    // loop.
    const std::int32_t casterId = ObjectId(selfObj);
    for (ICharacter* unit : candidates) {
        // The filter comes before the ignore mark, so a unit that fails it lands in neither list.
        // Without culling NeedIgnore is not even asked, and every matching unit goes to targets.
        if (!FasterFindTargetMgr::CheckRuleMatch(casterId, unit, filter)) continue;
        (bCullIgnoreTarget && unit->NeedIgnore() ? ignoreTargets : targets).push_back(unit);
    }
}

// The horizontal direction d turned by degrees about the vertical axis, positive towards +x.
engine::Vector3 TurnTowardsX(engine::Vector3 d, float degrees) {
    // std::cos and std::sin take radians, so the angle in degrees is scaled by pi/180 first.
    const float t = degrees * 0.017453292f;
    const float c = std::cos(t);
    const float s = std::sin(t);
    // Forward (0, 0, 1) turned by 90 degrees has c near 0 and s near 1, which gives x = 1 and z =
    // 0, that is +x. With -90 degrees s is -1 and the result is -x. The height part d.y passes
    // through unturned.
    return engine::Vector3{d.x * c + d.z * s, d.y, d.z * c - d.x * s};
}

}  // namespace

// Gathers the whole camp with no shape test, in the same steps as GatherBySides but through
// AddObjToTarget, which walks the full grid. Hits are appended, so a caller that wants only this
// search's units passes an empty list.
void FasterFindTargetMgr::FindRangeTargets(Units& targets, const FindTargetRangeType& mFindTargetRangeType,
                                           ICaster* selfObj, bool bCullIgnoreTarget) {
    RW_PATCH_STATIC(FasterFindTargetMgr, FindRangeTargets, targets, mFindTargetRangeType, selfObj,
                    bCullIgnoreTarget);
    // Answered before the layer is asked for, so the grid and the shared ignore list stay
    // untouched.
    if (mFindTargetRangeType.mSkillTargetCampType == SkillTargetCampType::OnlyMyself) {
        AppendMyself(targets, selfObj);
        return;
    }
    const Sides sides = TargetSides(selfObj, mFindTargetRangeType);
    // Emptied ahead of both sides so that the fall-back at the end can only come from units set
    // aside in this call.
    ignoreTargetList.clear();
    const std::int32_t casterId = ObjectId(selfObj);
    if (sides.player)
        AddObjToTarget(targets, ignoreTargetList, mFindTargetRangeType, casterId, bCullIgnoreTarget, false);
    if (sides.enemy)
        AddObjToTarget(targets, ignoreTargetList, mFindTargetRangeType, casterId, bCullIgnoreTarget, true);
    // Runs once both sides are in; with culling off it does nothing.
    AppendIgnoredFallback(targets, bCullIgnoreTarget);
}

// Collects one side by visiting each cell of that camp's grid. The units come out in grid order,
// row by row and cell by cell, and not by distance. A caller that needs the nearest must sort or
// pick afterwards.
void FasterFindTargetMgr::AddObjToTarget(Units& targets, Units& ignoreTargets,
                                         const FindTargetRangeType& findTargetRangeType,
                                         std::int32_t selfInstanceID, bool bCullIgnoreTarget,
                                         bool searchEnemy) {
    RW_PATCH_STATIC_OVERLOAD(FasterFindTargetMgr, AddObjToTarget, 0, targets, ignoreTargets,
                             findTargetRangeType, selfInstanceID, bCullIgnoreTarget, searchEnemy);
    // The two camps have separate grids, so choosing the grid is what limits the search to one
    // side; the filter is then applied unit by unit.
    const GridArray& camp = searchEnemy ? IndexTable::allEnemies : IndexTable::allPlayers;
    for (const auto& row : camp)
        for (const GridData& cell : row)
            for (ICharacter* unit : cell.units) {
                // Only units that pass the filter are set aside for their ignore mark: a unit
                // that fails it (dead, the caster itself, another type) is no fall-back target.
                if (!CheckRuleMatch(selfInstanceID, unit, findTargetRangeType)) continue;
                (bCullIgnoreTarget && unit->NeedIgnore() ? ignoreTargets : targets).push_back(unit);
            }
}

// Works out the point a form is laid around: a base point, plus centerRange units along a facing
// that is turned by centerAngle. The base and the facing both depend on the centre type.
engine::Vector3 FasterFindTargetMgr::GetFormCenter(ICharacter* curTarget,
                                                   const CenterPointType& mCenterPointType, ICaster* selfObj,
                                                   engine::Vector3 targetPostion) {
    RW_PATCH_STATIC(FasterFindTargetMgr, GetFormCenter, curTarget, mCenterPointType, selfObj, targetPostion);
    // World forward is the facing used whenever no unit supplies one: a missing target, a missing
    // caster, or a centre type other than Target and Self.
    engine::Vector3 d{0.0f, 0.0f, 1.0f};
    // Starts at the origin, which stays the base point when the centre type needs a caster and
    // there is none.
    engine::Vector3 centre{};
    switch (mCenterPointType.mActionCenterType) {
        case ActionCenterType::Target:
            // The base is the position passed in, not the unit's current one. The unit only lends
            // its facing, so this case also works for a bare point with no unit.
            centre = targetPostion;
            // Without a target an offset keeps the world forward axis.
            if (curTarget)
                d = curTarget->Forward();
            else if (mCenterPointType.centerAngle != 0.0f && BattleLinks::Flow().LogDebug())
                engine::Debug::LogWarning("以敌方为中心配置了偏移，但是目标为空");
            break;
        // Position and facing both come from the caster, so the offset turns along with it.
        case ActionCenterType::Self:
            if (selfObj) {
                centre = selfObj->Position();
                d = selfObj->Forward();
            }
            break;
        // Other centre types also start at the caster but keep the world forward axis, so their
        // offset does not change when the caster turns.
        default:
            if (selfObj) centre = selfObj->Position();
            break;
    }
    // With centerAngle 0 the facing stays as it is, and the offset lies straight ahead.
    const engine::Vector3 turned = TurnTowardsX(d, mCenterPointType.centerAngle);
    // A caster at (2, 0, 3) facing +z, with centerAngle 90 and centerRange 4, gives turned = (1,
    // 0, 0) and the centre (6, 0, 3). The height of the base point is kept, and a centerRange of 0
    // leaves the base as the centre.
    centre.x += turned.x * mCenterPointType.centerRange;
    centre.z += turned.z * mCenterPointType.centerRange;
    return centre;
}

// campTargets decides the route. When it has units, they are taken as ready candidates and only
// the shape is tested; when it is empty, the grid is searched and the list is filled on the way. A
// caller that wants a new search must therefore empty it first. A search that found nobody leaves
// it empty, so the next call searches again.
void FasterFindTargetMgr::FindRangeAndFormTargets(Units& campTargets, Units& mActionTargets,
                                                  ICharacter* curTarget,
                                                  const FindTargetRangeType& mFindTargetRangeType,
                                                  const FormType& mFormType,
                                                  const CenterPointType& mCenterPointType, ICaster* selfObj,
                                                  engine::Vector3 targetPostion, engine::Vector3 mForward,
                                                  engine::Vector3 mRight, const Units* mExcludeTargets) {
    RW_PATCH_STATIC(FasterFindTargetMgr, FindRangeAndFormTargets, campTargets, mActionTargets, curTarget,
                    mFindTargetRangeType, mFormType, mCenterPointType, selfObj, targetPostion, mForward,
                    mRight, mExcludeTargets);
    // Cleared up front so that an early return also leaves a fresh result. The two lists must be
    // separate objects, or this would wipe the candidates.
    mActionTargets.clear();
    if (mFormType.mActionFormType == ActionFormType::Single) {
        // The single form involves just the current target, which still has to pass the filter.
        // Neither campTargets nor mExcludeTargets is looked at here.
        if (curTarget && FastFindTargetMgr::IsRangeTarget(curTarget, mFindTargetRangeType, selfObj))
            mActionTargets.push_back(curTarget);
        return;
    }
    if (!campTargets.empty())
        _FilterByFormType(campTargets, mActionTargets, curTarget, mFormType, mCenterPointType, selfObj,
                          mExcludeTargets, targetPostion, mForward, mRight);
    else
        _FindTargetsWithRangeAndForm(campTargets, mActionTargets, curTarget, mFormType, mCenterPointType,
                                     selfObj, mFindTargetRangeType, targetPostion, mForward, mRight,
                                     mExcludeTargets);
}

// Applies only the shape to candidates that are already gathered. It has no filter parameter, so
// camp and type rules must have been applied when campTargets was built.
void FasterFindTargetMgr::_FilterByFormType(const Units& campTargets, Units& mActionTargets,
                                            ICharacter* curTarget, const FormType& mFormType,
                                            const CenterPointType& mCenterPointType, ICaster* selfObj,
                                            const Units* mExcludeTargets, engine::Vector3 targetPostion,
                                            engine::Vector3 mForward, engine::Vector3 mRight) {
    RW_PATCH_STATIC(FasterFindTargetMgr, _FilterByFormType, campTargets, mActionTargets, curTarget, mFormType,
                    mCenterPointType, selfObj, mExcludeTargets, targetPostion, mForward, mRight);
    mActionTargets.clear();
    // Handled ahead of the switch because this form is given the caster and the centre type
    // instead of a computed centre point.
    if (mFormType.mActionFormType == ActionFormType::RowAndColumn) {
        _CheckRowAndColumn(selfObj, mCenterPointType.mActionCenterType, mFormType, campTargets,
                           mActionTargets, mExcludeTargets);
        return;
    }
    const engine::Vector3 centre = GetFormCenter(curTarget, mCenterPointType, selfObj, targetPostion);
    // The two arguments change meaning with the form: range alone for a sphere, range and angle
    // for an umbrella, forward distance and width for the rectangles.
    const float a1 = mFormType.formAgrs1;
    const float a2 = mFormType.formAgrs2;
    switch (mFormType.mActionFormType) {
        case ActionFormType::Sphere:
            _CheckSphere(centre, a1, campTargets, mActionTargets, mExcludeTargets);
            break;
        case ActionFormType::Umbrella:
            _CheckUmbrella(centre, a1, a2, campTargets, mActionTargets, mForward, mExcludeTargets);
            break;
        case ActionFormType::Rectangle:
            // The second argument is halved for the test: a value of 6 is passed as a right
            // distance of 3. The grid search for this form halves it in the same way, and the two
            // have to agree.
            _CheckRect(campTargets, mActionTargets, mExcludeTargets, centre, mForward, mRight, a1, a2 * 0.5f);
            break;
        // Takes the same numbers as the plain rectangle; the difference lies entirely in the test
        // that is called.
        case ActionFormType::RectangleContains:
            _CheckRectContains(campTargets, mActionTargets, mExcludeTargets, centre, mForward, mRight, a1,
                               a2 * 0.5f);
            break;
        // A form without a case leaves the result empty, since it was cleared above.
        default:
            break;
    }
}

// Works in two stages: a grid search over the cells under the form fills campTargets with units
// that pass the filter, then the matching check picks the ones really inside the form. The
// candidates stay in campTargets for the caller. Culling is off in all of these searches, so units
// with an ignore mark count like any other and no fall-back unit is added.
void FasterFindTargetMgr::_FindTargetsWithRangeAndForm(
    Units& campTargets, Units& mActionTargets, ICharacter* curTarget, const FormType& mFormType,
    const CenterPointType& mCenterPointType, ICaster* selfObj,
    const FindTargetRangeType& mFindTargetRangeType, engine::Vector3 targetPostion, engine::Vector3 mForward,
    engine::Vector3 mRight, const Units* mExcludeTargets) {
    RW_PATCH_STATIC(FasterFindTargetMgr, _FindTargetsWithRangeAndForm, campTargets, mActionTargets, curTarget,
                    mFormType, mCenterPointType, selfObj, mFindTargetRangeType, targetPostion, mForward,
                    mRight, mExcludeTargets);
    mActionTargets.clear();
    if (mFormType.mActionFormType == ActionFormType::RowAndColumn) {
        // This form has no cell search of its own here, so the whole camp is gathered and the
        // check narrows it down.
        FindRangeTargets(campTargets, mFindTargetRangeType, selfObj, false);
        _CheckRowAndColumn(selfObj, mCenterPointType.mActionCenterType, mFormType, campTargets,
                           mActionTargets, mExcludeTargets);
        return;
    }
    // Computed once and given to both stages. If they used different centres, the search could
    // miss units that the check would accept.
    const engine::Vector3 centre = GetFormCenter(curTarget, mCenterPointType, selfObj, targetPostion);
    const float a1 = mFormType.formAgrs1;
    const float a2 = mFormType.formAgrs2;
    switch (mFormType.mActionFormType) {
        case ActionFormType::Sphere:
            // The search works on cells, so its candidates may lie outside the radius. The check
            // below is still needed for the exact result, and it also receives the exclusions.
            _FindSphereTargetsInTable(campTargets, mFindTargetRangeType, selfObj, centre, a1, false);
            _CheckSphere(centre, a1, campTargets, mActionTargets, mExcludeTargets);
            break;
        case ActionFormType::Umbrella:
            // Range, angle and forward have to be the same in both calls, although the two methods
            // take them in a different order.
            _FindUmbrellaTargetsInTable(campTargets, mFindTargetRangeType, selfObj, centre, a1, a2, mForward,
                                        false);
            _CheckUmbrella(centre, a1, a2, campTargets, mActionTargets, mForward, mExcludeTargets);
            break;
        case ActionFormType::Rectangle:
            // Half the second argument goes to the search and to the check alike, so that both
            // cover the same width.
            _FindRectangleTargetsInTable(campTargets, mFindTargetRangeType, selfObj, centre, mForward, mRight,
                                         a1, a2 * 0.5f, false);
            _CheckRect(campTargets, mActionTargets, mExcludeTargets, centre, mForward, mRight, a1, a2 * 0.5f);
            break;
        case ActionFormType::RectangleContains:
            // Has its own search beside the plain rectangle, to pair with the check for this form.
            _FindRectContainTargetsInTable(campTargets, mFindTargetRangeType, selfObj, centre, mForward,
                                           mRight, a1, a2 * 0.5f, false);
            _CheckRectContains(campTargets, mActionTargets, mExcludeTargets, centre, mForward, mRight, a1,
                               a2 * 0.5f);
            break;
        // For an unknown form neither list is filled.
        default:
            break;
    }
}

// Shortcut for a caller that already knows the centre, so no CenterPointType is resolved. Unlike
// FindRangeAndFormTargets it always searches the grid, even when campTargets already holds units,
// and this method itself clears neither list.
void FasterFindTargetMgr::FindRangeAndFormTargetsSphere(Units& campTargets, Units& mActionTargets,
                                                        const FindTargetRangeType& mFindTargetRangeType,
                                                        ICaster* selfObj, engine::Vector3 sourcePostion,
                                                        float actionSphereRange,
                                                        const Units* mExcludeTargets) {
    RW_PATCH_STATIC(FasterFindTargetMgr, FindRangeAndFormTargetsSphere, campTargets, mActionTargets,
                    mFindTargetRangeType, selfObj, sourcePostion, actionSphereRange, mExcludeTargets);
    _FindSphereTargetsInTable(campTargets, mFindTargetRangeType, selfObj, sourcePostion, actionSphereRange,
                              false);
    // The check runs over all of campTargets, including units that were in it before the search
    // above appended its own.
    _CheckSphere(sourcePostion, actionSphereRange, campTargets, mActionTargets, mExcludeTargets);
}

// The umbrella counterpart of the sphere shortcut: the caller also supplies the facing, which is
// handed on without any turning by a centre angle.
void FasterFindTargetMgr::FindRangeAndFormTargetsUmbrella(
    Units& campTargets, Units& mActionTargets, const FindTargetRangeType& mFindTargetRangeType,
    ICaster* selfObj, engine::Vector3 sourcePostion, float actionUmbrellaRange, float actionUmbrellaAngle,
    engine::Vector3 sourceForward, const Units* mExcludeTargets) {
    RW_PATCH_STATIC(FasterFindTargetMgr, FindRangeAndFormTargetsUmbrella, campTargets, mActionTargets,
                    mFindTargetRangeType, selfObj, sourcePostion, actionUmbrellaRange, actionUmbrellaAngle,
                    sourceForward, mExcludeTargets);
    _FindUmbrellaTargetsInTable(campTargets, mFindTargetRangeType, selfObj, sourcePostion,
                                actionUmbrellaRange, actionUmbrellaAngle, sourceForward, false);
    _CheckUmbrella(sourcePostion, actionUmbrellaRange, actionUmbrellaAngle, campTargets, mActionTargets,
                   sourceForward, mExcludeTargets);
}

// Both distances are used exactly as given. FindRangeAndFormTargets halves the second form
// argument, but nothing is halved here, so a rectangle with 6 as that argument there needs a
// rightDistance of 3 here.
void FasterFindTargetMgr::FindRangeAndFormTargetsRectangle(
    Units& campTargets, Units& mActionTargets, const FindTargetRangeType& mFindTargetRangeType,
    ICaster* selfObj, const Units* mExcludeTargets, engine::Vector3 sourcePostion,
    engine::Vector3 sourceForward, engine::Vector3 sourceRight, float forwardDistance, float rightDistance) {
    RW_PATCH_STATIC(FasterFindTargetMgr, FindRangeAndFormTargetsRectangle, campTargets, mActionTargets,
                    mFindTargetRangeType, selfObj, mExcludeTargets, sourcePostion, sourceForward, sourceRight,
                    forwardDistance, rightDistance);
    _FindRectangleTargetsInTable(campTargets, mFindTargetRangeType, selfObj, sourcePostion, sourceForward,
                                 sourceRight, forwardDistance, rightDistance, false);
    // Must get the same point, axes and distances as the search, or the candidates would not fit
    // the area being tested.
    _CheckRect(campTargets, mActionTargets, mExcludeTargets, sourcePostion, sourceForward, sourceRight,
               forwardDistance, rightDistance);
}

void FasterFindTargetMgr::_FindSphereTargetsInTable(Units& targets,
                                                    const FindTargetRangeType& findTargetRangeType,
                                                    ICaster* selfObj, engine::Vector3 position, float range,
                                                    bool bCullIgnoreTarget) {
    RW_PATCH_STATIC(FasterFindTargetMgr, _FindSphereTargetsInTable, targets, findTargetRangeType, selfObj,
                    position, range, bCullIgnoreTarget);
    // GatherBySides calls this lambda at most twice, once per side, and is finished with it before
    // it returns, so capturing the parameters by reference is enough. The ignore list it fills has
    // been emptied by then.
    GatherBySides(targets, findTargetRangeType, selfObj, bCullIgnoreTarget, [&](bool searchEnemy) {
        AddObjToTargetSphereForm(targets, ignoreTargetList, findTargetRangeType, selfObj, bCullIgnoreTarget,
                                 position, range, searchEnemy);
    });
}

void FasterFindTargetMgr::_FindUmbrellaTargetsInTable(Units& targets,
                                                      const FindTargetRangeType& findTargetRangeType,
                                                      ICaster* selfObj, engine::Vector3 position, float range,
                                                      float angle, engine::Vector3 forward,
                                                      bool bCullIgnoreTarget) {
    RW_PATCH_STATIC(FasterFindTargetMgr, _FindUmbrellaTargetsInTable, targets, findTargetRangeType, selfObj,
                    position, range, angle, forward, bCullIgnoreTarget);
    // Only the per-side gatherer differs from the sphere version. The choice of sides, the reset
    // of the ignore list and the fall-back stay in GatherBySides, so a change to those rules is
    // made there.
    GatherBySides(targets, findTargetRangeType, selfObj, bCullIgnoreTarget, [&](bool searchEnemy) {
        AddObjToTargetUmbrellaForm(targets, ignoreTargetList, findTargetRangeType, selfObj, bCullIgnoreTarget,
                                   position, range, angle, forward, searchEnemy);
    });
}

void FasterFindTargetMgr::_FindRectangleTargetsInTable(Units& targets,
                                                       const FindTargetRangeType& findTargetRangeType,
                                                       ICaster* selfObj, engine::Vector3 position,
                                                       engine::Vector3 forward, engine::Vector3 right,
                                                       float forwardDistance, float rightDistance,
                                                       bool bCullIgnoreTarget) {
    RW_PATCH_STATIC(FasterFindTargetMgr, _FindRectangleTargetsInTable, targets, findTargetRangeType, selfObj,
                    position, forward, right, forwardDistance, rightDistance, bCullIgnoreTarget);
    // The axes and distances pass through unchanged, so rightDistance is already the halved value
    // when the call comes from _FindTargetsWithRangeAndForm.
    GatherBySides(targets, findTargetRangeType, selfObj, bCullIgnoreTarget, [&](bool searchEnemy) {
        AddObjToTargetRectangleForm(targets, ignoreTargetList, findTargetRangeType, selfObj,
                                    bCullIgnoreTarget, position, forward, right, forwardDistance,
                                    rightDistance, searchEnemy);
    });
}

void FasterFindTargetMgr::_FindRectContainTargetsInTable(Units& targets,
                                                         const FindTargetRangeType& findTargetRangeType,
                                                         ICaster* selfObj, engine::Vector3 position,
                                                         engine::Vector3 forward, engine::Vector3 right,
                                                         float forwardDistance, float rightDistance,
                                                         bool bCullIgnoreTarget) {
    RW_PATCH_STATIC(FasterFindTargetMgr, _FindRectContainTargetsInTable, targets, findTargetRangeType,
                    selfObj, position, forward, right, forwardDistance, rightDistance, bCullIgnoreTarget);
    // Follows the same path as the plain rectangle, ending in the cell search made for this form.
    GatherBySides(targets, findTargetRangeType, selfObj, bCullIgnoreTarget, [&](bool searchEnemy) {
        AddObjToTargetRectContainForm(targets, ignoreTargetList, findTargetRangeType, selfObj,
                                      bCullIgnoreTarget, position, forward, right, forwardDistance,
                                      rightDistance, searchEnemy);
    });
}

// Handles one side in three steps that the other per-side gatherers repeat: take the shared
// buffer, let IndexTable fill it from the cells, then move the matching units on. The exact shape
// is not tested here.
void FasterFindTargetMgr::AddObjToTargetSphereForm(Units& targets, Units& ignoreTargets,
                                                   const FindTargetRangeType& findTargetRangeType,
                                                   ICaster* selfObj, bool bCullIgnoreTarget,
                                                   engine::Vector3 position, float range, bool searchEnemy) {
    RW_PATCH_STATIC(FasterFindTargetMgr, AddObjToTargetSphereForm, targets, ignoreTargets,
                    findTargetRangeType, selfObj, bCullIgnoreTarget, position, range, searchEnemy);
    // The buffer comes back empty, so no candidate of the side searched before is handled twice.
    Units& candidates = CellCandidates();
    IndexTable::SearchSphereTarget(position, range, candidates, searchEnemy);
    KeepMatching(candidates, targets, ignoreTargets, findTargetRangeType, selfObj, bCullIgnoreTarget);
}

void FasterFindTargetMgr::AddObjToTargetUmbrellaForm(Units& targets, Units& ignoreTargets,
                                                     const FindTargetRangeType& findTargetRangeType,
                                                     ICaster* selfObj, bool bCullIgnoreTarget,
                                                     engine::Vector3 position, float range, float angle,
                                                     engine::Vector3 forward, bool searchEnemy) {
    RW_PATCH_STATIC(FasterFindTargetMgr, AddObjToTargetUmbrellaForm, targets, ignoreTargets,
                    findTargetRangeType, selfObj, bCullIgnoreTarget, position, range, angle, forward,
                    searchEnemy);
    Units& candidates = CellCandidates();
    // IndexTable takes forward ahead of angle, the reverse of this method's own parameter order.
    IndexTable::SearchUmbrellaTarget(position, range, forward, angle, candidates, searchEnemy);
    KeepMatching(candidates, targets, ignoreTargets, findTargetRangeType, selfObj, bCullIgnoreTarget);
}

void FasterFindTargetMgr::AddObjToTargetRectangleForm(Units& targets, Units& ignoreTargets,
                                                      const FindTargetRangeType& findTargetRangeType,
                                                      ICaster* selfObj, bool bCullIgnoreTarget,
                                                      engine::Vector3 position, engine::Vector3 forward,
                                                      engine::Vector3 right, float forwardDistance,
                                                      float rightDistance, bool searchEnemy) {
    RW_PATCH_STATIC(FasterFindTargetMgr, AddObjToTargetRectangleForm, targets, ignoreTargets,
                    findTargetRangeType, selfObj, bCullIgnoreTarget, position, forward, right,
                    forwardDistance, rightDistance, searchEnemy);
    Units& candidates = CellCandidates();
    // The raw candidates go into the buffer and not straight into targets, because the filter has
    // not been applied to them yet.
    IndexTable::SearchRectangleTarget(position, forward, right, forwardDistance, rightDistance, candidates,
                                      searchEnemy);
    KeepMatching(candidates, targets, ignoreTargets, findTargetRangeType, selfObj, bCullIgnoreTarget);
}

void FasterFindTargetMgr::AddObjToTargetRectContainForm(Units& targets, Units& ignoreTargets,
                                                        const FindTargetRangeType& findTargetRangeType,
                                                        ICaster* selfObj, bool bCullIgnoreTarget,
                                                        engine::Vector3 position, engine::Vector3 forward,
                                                        engine::Vector3 right, float forwardDistance,
                                                        float rightDistance, bool searchEnemy) {
    RW_PATCH_STATIC(FasterFindTargetMgr, AddObjToTargetRectContainForm, targets, ignoreTargets,
                    findTargetRangeType, selfObj, bCullIgnoreTarget, position, forward, right,
                    forwardDistance, rightDistance, searchEnemy);
    Units& candidates = CellCandidates();
    IndexTable::SearchRectContainTarget(position, forward, right, forwardDistance, rightDistance, candidates,
                                        searchEnemy);
    // The candidates are consumed before this method returns, which leaves the shared buffer free
    // for the next side.
    KeepMatching(candidates, targets, ignoreTargets, findTargetRangeType, selfObj, bCullIgnoreTarget);
}

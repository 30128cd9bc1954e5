// The exact shape tests of the form finders (ground plane only), formation rows and columns, and
// the appointed-hero filter.

#include <algorithm>
#include <cmath>

#include "battle/targeting/faster_find_target_mgr.h"
#include "battle/targeting/index_table.h"
#include "battle/targeting/target_area_debug.h"
#include "battle/targeting/targeting_detail.h"
#include "battle/units/i_character.h"
#include "config/generated/records/TDAppointhero.h"
#include "config/generated/records/hero.h"
#include "foundation/patch/patch_hook.h"

using Units = FasterFindTargetMgr::Units;

namespace {

using targeting_detail::Excluded;

// The unit's offset from the centre in the ground plane.
engine::Vector3 Offset(ICharacter* unit, engine::Vector3 pos) {
    // Zeroing y takes height out of the tests: a unit 5 above the ground is measured from the spot
    // beneath it.
    const engine::Vector3 p = unit->Position();
    return engine::Vector3{p.x - pos.x, 0.0f, p.z - pos.z};
}

// Because forward and right are unit vectors, the product with an offset is a signed distance
// along that direction, which the rectangle tests compare directly with lengths. The y parts are
// ignored even if a direction has one.
float DotXZ(engine::Vector3 a, engine::Vector3 b) {
    return a.x * b.x + a.z * b.z;
}

// The common walk behind the shape tests. The result is cleared before the candidates are read, so
// mTargets must not be the same list as mCampTarget, or nothing would be left to test. Null
// entries and excluded units are dropped before inside runs, so the predicate may dereference its
// unit. Candidate order is kept, and a unit listed twice is tested and added twice.
template <class Inside>
void Select(const Units& mCampTarget, Units& mTargets, const Units* mExcludeTargets, Inside&& inside) {
    mTargets.clear();
    for (ICharacter* unit : mCampTarget) {
        if (!unit || Excluded(mExcludeTargets, unit)) continue;
        if (inside(unit)) mTargets.push_back(unit);
    }
}

// Entries are alternatives, so one match is enough and an empty pattern matches nothing. With base
// 0 an entry is an absolute place; with the caster's place as base it is an offset: base 2 and
// entry -1 match value 1. The wildcard is compared before base is added, so it holds for every
// base.
bool RowOrColumnMatches(const std::vector<std::int32_t>& pattern, std::int32_t base, std::int32_t value) {
    for (std::int32_t entry : pattern)
        if (entry == FormType::kAllRowsOrColumns || base + entry == value) return true;
    return false;
}

// The hero-row column an appointed entry compares; nothing for an unknown type.
std::optional<std::int32_t> ComparedColumn(const hero& row, TDAppointhero::AppointType type) {
    // A type and its Opps twin read the same column, since they differ in the side searched and
    // not in what is compared. A value outside the enumerators falls past the switch to nullopt,
    // which callers treat as no match.
    switch (type) {
        case TDAppointhero::AppointType::Hero:
        case TDAppointhero::AppointType::HeroOpps:
            return row.Id;
        case TDAppointhero::AppointType::Carer:
        case TDAppointhero::AppointType::CarerOpps:
            return row.career;
        case TDAppointhero::AppointType::FiveAttr:
        case TDAppointhero::AppointType::FiveAttrOpps:
            return row.fiveAttr;
    }
    return std::nullopt;
}

bool OtherSide(TDAppointhero::AppointType type) {
    return type == TDAppointhero::AppointType::HeroOpps || type == TDAppointhero::AppointType::CarerOpps ||
           type == TDAppointhero::AppointType::FiveAttrOpps;
}

}  // namespace

// Keeps the units within range of pos, border included. Squared lengths are compared, which saves
// a square root per unit: with range 5, an offset of x 3 and z 4 gives 25 >= 25 and is inside.
void FasterFindTargetMgr::_CheckSphere(engine::Vector3 pos, float range, const Units& mCampTarget,
                                       Units& mTargets, const Units* mExcludeTargets) {
    RW_PATCH_STATIC(FasterFindTargetMgr, _CheckSphere, pos, range, mCampTarget, mTargets, mExcludeTargets);
    if (TargetAreaDebug::show && TargetAreaDebug::drawer) TargetAreaDebug::drawer->Sphere(pos, range);
    if (mCampTarget.empty()) return;
    const float r2 = range * range;
    Select(mCampTarget, mTargets, mExcludeTargets, [&](ICharacter* unit) {
        if (unit->IsNull()) return false;
        const engine::Vector3 v = Offset(unit, pos);
        return r2 >= v.x * v.x + v.z * v.z;
    });
}

// A sector test: angle is the full opening in degrees, split evenly to both sides of forward. The
// border is left out, both at the radius and along the two edges.
void FasterFindTargetMgr::_CheckUmbrella(engine::Vector3 pos, float radius, float angle,
                                         const Units& mCampTarget, Units& mTargets, engine::Vector3 forward,
                                         const Units* mExcludeTargets) {
    RW_PATCH_STATIC(FasterFindTargetMgr, _CheckUmbrella, pos, radius, angle, mCampTarget, mTargets, forward,
                    mExcludeTargets);
    if (TargetAreaDebug::show && TargetAreaDebug::drawer)
        TargetAreaDebug::drawer->Umbrella(pos, forward, radius, angle);
    if (mCampTarget.empty()) return;
    // Degrees become radians and are halved, since a unit may deviate from forward by at most half
    // the opening. An angle of 90 gives cos 45, about 0.707.
    const float h = std::cos(angle * 0.017453292f * 0.5f);
    const float r2 = radius * radius;
    Select(mCampTarget, mTargets, mExcludeTargets, [&](ICharacter* unit) {
        const engine::Vector3 v = Offset(unit, pos);
        const float d2 = v.x * v.x + v.z * v.z;
        // The dot product equals the distance times the cosine of the deviation, so scaling h by
        // the distance avoids a division that would fail at distance 0. With forward along z and
        // angle 90, offset (1, 2) in x and z gives 2 > 1.58 and is inside; offset (2, 1) gives 1
        // and is not. A unit exactly at pos gives 0 > 0 and is left out.
        return r2 > d2 && DotXZ(forward, v) > h * std::sqrt(d2);
    });
}

void FasterFindTargetMgr::_CheckRect(const Units& mCampTarget, Units& mTargets, const Units* mExcludeTargets,
                                     engine::Vector3 pos, engine::Vector3 forward, engine::Vector3 right,
                                     float forwardDistance, float rightDistance) {
    RW_PATCH_STATIC(FasterFindTargetMgr, _CheckRect, mCampTarget, mTargets, mExcludeTargets, pos, forward,
                    right, forwardDistance, rightDistance);
    if (TargetAreaDebug::show && TargetAreaDebug::drawer)
        TargetAreaDebug::drawer->Rect(pos, forward, right, forwardDistance, rightDistance);
    // An empty mCampTarget also goes through Select, so the result is then an empty list.
    Select(mCampTarget, mTargets, mExcludeTargets, [&](ICharacter* unit) {
        return _RectAttackJubge(unit, pos, forward, right, forwardDistance, rightDistance);
    });
}

void FasterFindTargetMgr::_CheckRectContains(const Units& mCampTarget, Units& mTargets,
                                             const Units* mExcludeTargets, engine::Vector3 pos,
                                             engine::Vector3 forward, engine::Vector3 right,
                                             float forwardDistance, float rightDistance) {
    RW_PATCH_STATIC(FasterFindTargetMgr, _CheckRectContains, mCampTarget, mTargets, mExcludeTargets, pos,
                    forward, right, forwardDistance, rightDistance);
    if (TargetAreaDebug::show && TargetAreaDebug::drawer)
        TargetAreaDebug::drawer->RectContains(pos, forward, right, forwardDistance, rightDistance);
    Select(mCampTarget, mTargets, mExcludeTargets, [&](ICharacter* unit) {
        return _RectContainsAttackJubge(unit, pos, forward, right, forwardDistance, rightDistance);
    });
}

// The rectangle starts at pos and reaches ahead of it. rightDistance is measured to each side, so
// it is half the width.
bool FasterFindTargetMgr::_RectAttackJubge(ICharacter* target, engine::Vector3 pos, engine::Vector3 forward,
                                           engine::Vector3 right, float forwardDistance,
                                           float rightDistance) {
    RW_PATCH_STATIC(FasterFindTargetMgr, _RectAttackJubge, target, pos, forward, right, forwardDistance,
                    rightDistance);
    if (!target) return false;
    const engine::Vector3 v = Offset(target, pos);
    const float f = DotXZ(forward, v);
    // With forwardDistance 6 and rightDistance 2, a unit 6 ahead and 1.9 aside is inside, while
    // one level with pos, or exactly 2 aside, is outside.
    return f > 0.0f && f <= forwardDistance && std::fabs(DotXZ(right, v)) < rightDistance;
}

// Here pos is the middle of the rectangle and not its near edge, so units behind it can be inside
// too.
bool FasterFindTargetMgr::_RectContainsAttackJubge(ICharacter* target, engine::Vector3 pos,
                                                   engine::Vector3 forward, engine::Vector3 right,
                                                   float forwardDistance, float rightDistance) {
    RW_PATCH_STATIC(FasterFindTargetMgr, _RectContainsAttackJubge, target, pos, forward, right,
                    forwardDistance, rightDistance);
    if (!target) return false;
    const engine::Vector3 v = Offset(target, pos);
    // forwardDistance is the full length and is halved, while rightDistance is already a half
    // width. Lengths 6 and 2 cover -3 to 3 along forward, ends included, and less than 2 to each
    // side.
    return std::fabs(DotXZ(forward, v)) <= forwardDistance * 0.5f &&
           std::fabs(DotXZ(right, v)) < rightDistance;
}

// Chooses by formation place instead of position. Around the target the pattern names absolute
// rows and columns; around the caster it names offsets from the caster's own place. Row and column
// must both match.
void FasterFindTargetMgr::_CheckRowAndColumn(ICaster* selfObj, ActionCenterType mActionCenterType,
                                             const FormType& mFormType, const Units& mCampTarget,
                                             Units& mTargets, const Units* mExcludeTargets) {
    RW_PATCH_STATIC(FasterFindTargetMgr, _CheckRowAndColumn, selfObj, mActionCenterType, mFormType,
                    mCampTarget, mTargets, mExcludeTargets);
    // Needed for the early returns below: another centre type, or a caster that is not a
    // character, must yield an empty list and not the previous content.
    mTargets.clear();
    if (mActionCenterType == ActionCenterType::Target) {
        Select(mCampTarget, mTargets, mExcludeTargets, [&](ICharacter* unit) {
            return RowOrColumnMatches(mFormType.rows, 0, unit->SkillRow()) &&
                   RowOrColumnMatches(mFormType.columns, 0, unit->SkillColumn());
        });
        return;
    }
    if (mActionCenterType != ActionCenterType::Self) return;
    // A caster need not be a character, and without one there is no row or column to count from.
    auto* self = dynamic_cast<ICharacter*>(selfObj);
    if (!self) return;
    const std::int32_t row = self->SkillRow();
    const std::int32_t column = self->SkillColumn();
    // Offsets from the caster's own place; the excluded list does not apply here.
    Select(mCampTarget, mTargets, nullptr, [&](ICharacter* unit) {
        return RowOrColumnMatches(mFormType.rows, row, unit->SkillRow()) &&
               RowOrColumnMatches(mFormType.columns, column, unit->SkillColumn());
    });
}

// Walks a whole side of the grid for each entry value and appends to targets without clearing it,
// so the caller decides what the list starts with.
void FasterFindTargetMgr::AddObjToTarget(Units& targets, const Appointheroes& hereos, bool searchEnemy) {
    RW_PATCH_STATIC_OVERLOAD(FasterFindTargetMgr, AddObjToTarget, 1, targets, hereos, searchEnemy);
    // Each living hero at most once, in the order the entries first take it; units already in
    // targets are not taken again.
    for (const std::unique_ptr<TDAppointhero>& item : hereos) {
        if (!item) continue;
        const TDAppointhero& entry = *item;
        // The Opps types flip the side: with searchEnemy true, Hero looks through the enemy table
        // and HeroOpps through the player table.
        const bool enemyTable = OtherSide(entry.type) ? !searchEnemy : searchEnemy;
        const GridArray& camp = enemyTable ? IndexTable::allEnemies : IndexTable::allPlayers;
        // The values form the outer loop, so units follow the order of args first and the order of
        // the cells second.
        for (std::int32_t value : entry.args)
            for (const auto& row : camp)
                for (const GridData& cell : row)
                    for (ICharacter* unit : cell.units) {
                        // The null test must come first, and units without a hero row are passed
                        // over before the row is read.
                        if (!unit || unit->BDead() || unit->IsNull() || !unit->HasTbHero()) continue;
                        const hero* tb = unit->TbHero();
                        if (!tb || tb->kind != 0) continue;
                        const std::optional<std::int32_t> column = ComparedColumn(*tb, entry.type);
                        if (!column || *column != value) continue;
                        if (std::find(targets.begin(), targets.end(), unit) == targets.end())
                            targets.push_back(unit);
                    }
    }
}

// Tests one unit against the entries and stops at the first match; an empty list gives false. The
// side plays no part here, so HeroOpps accepts the same unit as Hero.
bool FasterFindTargetMgr::IsAppointhero(ICharacter* target, const Appointheroes& hereos) {
    RW_PATCH_STATIC(FasterFindTargetMgr, IsAppointhero, target, hereos);
    if (!target || !target->HasTbHero()) return false;
    const hero* tb = target->TbHero();
    if (!tb || tb->type != 1) return false;
    for (const std::unique_ptr<TDAppointhero>& item : hereos) {
        if (!item) continue;
        const TDAppointhero& entry = *item;
        const std::optional<std::int32_t> column = ComparedColumn(*tb, entry.type);
        // An entry of unknown type is skipped, and later entries can still match.
        if (!column) continue;
        for (std::int32_t value : entry.args)
            if (*column == value) return true;
    }
    return false;
}

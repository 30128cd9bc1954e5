// The rule finders: a skill's cast target from the camp searches of the grid. Each collects the
// candidates of the first filter (then of the default filter when that finds nothing and comes
// from another source), drops the last cast target when it may not be chosen again and others
// remain, and picks by its rule. The single-target finders share their answer with the other
// units of the caster's slot for the rest of the frame, for the same question only.

#include <algorithm>

#include "battle/targeting/fast_find_target_mgr.h"
#include "battle/targeting/faster_find_special_value.h"
#include "battle/targeting/faster_find_target_mgr.h"
#include "battle/targeting/index_table.h"
#include "battle/units/i_character.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "util/fast_layer_mask.h"

using Units = FasterFindTargetMgr::Units;
using SlotCacheKey = FasterFindTargetMgr::SlotCacheKey;

namespace {

// The keys stored beside IndexTable's per-slot targets (which the grid empties every frame of a
// fight); a key is only read while its slot's target is set.
std::vector<SlotCacheKey>& CacheKeys(bool enemySide) {
    // Both lists start empty and get their size in SetCacheTargetBySlot, so a reader has to check
    // the length before it indexes them.
    static std::vector<SlotCacheKey> players;
    static std::vector<SlotCacheKey> enemies;
    return enemySide ? enemies : players;
}

// The index of a slot key into its side's per-slot lists, or nothing.
struct SlotIndex {
    // Says which side's lists to use and the position in them. The target list and the key list of
    // a side share the same index.
    bool enemySide = false;
    std::size_t index = 0;
};

// Maps one number range onto two lists. With 7 player entries, the keys 1 to 6 are player slots,
// while 0, 7 and negative keys are not. If enemySlotStart were 100 with 10 enemy entries, 100 to
// 109 would become the enemy indices 0 to 9.
std::optional<SlotIndex> ToSlotIndex(std::int32_t key) {
    // The sizes are cast to signed values so that a negative key compares as negative; against an
    // unsigned size it would turn into a huge number.
    const auto players = static_cast<std::int32_t>(IndexTable::cacheTargetsPlayers.size());
    const auto enemies = static_cast<std::int32_t>(IndexTable::cacheTargetsEnemies.size());
    // The player index is the key itself, so entry 0 of that list is never used through this
    // function.
    if (key > 0 && key < players) return SlotIndex{false, static_cast<std::size_t>(key)};
    if (key >= IndexTable::enemySlotStart && key < IndexTable::enemySlotStart + enemies)
        return SlotIndex{true, static_cast<std::size_t>(key - IndexTable::enemySlotStart)};
    // Callers treat a key outside both ranges as having no cache, not as an error.
    return std::nullopt;
}

// The pointer is tested first, so null entries can be passed in directly.
bool Alive(ICharacter* unit) {
    return unit && !unit->BDead() && !unit->IsNull();
}

// The fixed values of one collection.
struct Collect {
    // Decides which IndexTable search is run in AddObjToTargetWithRangeAndOrder. The fields below
    // that a finder does not set keep these defaults and are passed along anyway; each search
    // takes just the ones it needs.
    SkillTargetSelecteRule rule = SkillTargetSelecteRule::CurTarget;
    bool bCullIgnoreTarget = false;
    float range = 0.0f;
    float ignoreYAxis = 0.0f;
    // Passed to the general search only; the neutral 1 stays unless the weighted finder replaces
    // it.
    float xWeight = 1.0f;
    // Read only by the ZValueMax search, where it sets the direction.
    bool isMaxZValue = false;
    // Used by the searches behind WuZeTian, QinShiHuang and XiongMao, together with topN.
    float skillReleaseRange = 5.0f;
    // Read only by the DiscreteMulti search.
    std::int32_t maxTargetCount = 6;
    std::int32_t topN = 1;
};

// The collection of every finder: conditionTargets holds the candidates afterwards; false when
// neither filter found any.
bool CollectCandidates(const FindTargetRangeType& first, const FindTargetRangeType& fallback,
                       ICharacter* selfObj, ICharacter* lastCastTarget, bool canChoseLastTarget,
                       const Collect& c) {
    // The list is static and shared by the finders: the next collection overwrites it. A caller
    // that wants to keep the candidates has to copy them, as FindDiscreteMultiTarget does.
    Units& targets = FasterFindTargetMgr::conditionTargets;
    targets.clear();
    // Both filters run with the same settings. The three preference flags are false and the
    // special value is empty here, so such preferences take effect in the selector that follows
    // and not in the search.
    auto collect = [&](const FindTargetRangeType& filter) {
        FasterFindTargetMgr::_FindTargetsWithRangeAndOrder(
            targets, filter, selfObj, c.rule, c.bCullIgnoreTarget, false, false, false, c.range, c.xWeight,
            c.ignoreYAxis, c.skillReleaseRange, {}, c.isMaxZValue, c.maxTargetCount, c.topN);
        // Some searches fill their count with untested units: a dead one is never a candidate.
        std::erase_if(targets, [](ICharacter* unit) { return !Alive(unit); });
    };
    // Dead units are removed inside the lambda, before the emptiness test below. When the first
    // filter finds only dead units, the default filter therefore still gets its turn.
    collect(first);
    // Asking the same range again would give the same empty answer, so an equal fallback is
    // skipped.
    if (targets.empty() && !first.RangeEquels(fallback)) collect(fallback);
    if (targets.empty()) return false;
    // The size test keeps a lone candidate selectable. With A and B found and A cast at last, B
    // remains; with A alone, A is kept, so the caster is not left without a target.
    if (lastCastTarget && !canChoseLastTarget && targets.size() > 1) {
        auto it = std::find(targets.begin(), targets.end(), lastCastTarget);
        // The last target need not be among the candidates, and erasing the end iterator is
        // undefined behaviour, hence the test.
        if (it != targets.end()) targets.erase(it);
    }
    // Still true after the removal above, which takes one entry from a list of at least two.
    return !targets.empty();
}

// Builds the description of a question that a cached answer is matched against. Anything that can
// change the result for a slot belongs in it; otherwise one finder could be handed the answer to
// another's question. The preference flags are not set here, and FindMinDistanceTarget adds them
// itself.
SlotCacheKey KeyOf(SkillTargetSelecteRule rule, const FindTargetRangeType& first,
                   const FindTargetRangeType& fallback, float range, float ignoreYAxis,
                   bool bCullIgnoreTarget, std::string_view specialValue = {}) {
    SlotCacheKey key;
    key.rule = rule;
    // A filter is represented by the id of its source data and not by its contents, which keeps
    // the comparison short.
    key.firstSource = first.mSourceDataStringId;
    key.defaultSource = fallback.mSourceDataStringId;
    key.range = range;
    key.ignoreYAxis = ignoreYAxis;
    key.bCullIgnoreTarget = bCullIgnoreTarget;
    // The text is copied because the key is kept in CacheKeys after this call, while a string_view
    // only refers to the caller's characters.
    key.specialValue.assign(specialValue);
    return key;
}

// The single-target pattern: the slot's answer when it has one, else collect, pick and store.
template <class Pick>
ICharacter* FindSingle(const SlotCacheKey& key, const FindTargetRangeType& first,
                       const FindTargetRangeType& fallback, ICharacter* selfObj, std::int32_t fastAiSlotId,
                       ICharacter* lastCastTarget, bool canChoseLastTarget, const Collect& c, Pick&& pick) {
    // On a hit nothing is collected, so conditionTargets still holds whatever the previous finder
    // left in it.
    if (ICharacter* cached = FasterFindTargetMgr::GetCacheTargetBySlot(fastAiSlotId, key)) return cached;
    // A failed search stores nothing, so the next unit of the slot runs its own search.
    if (!CollectCandidates(first, fallback, selfObj, lastCastTarget, canChoseLastTarget, c)) return nullptr;
    // The selector is never given an empty list, since the collection has just succeeded.
    ICharacter* picked = pick(FasterFindTargetMgr::conditionTargets);
    // Should the selector return null, storing it does no more than clear the slot, because a null
    // target reads as a miss.
    FasterFindTargetMgr::SetCacheTargetBySlot(fastAiSlotId, picked, key);
    return picked;
}

}  // namespace

void FasterFindTargetMgr::SetCacheTargetBySlot(std::int32_t fastAiSlotId, ICharacter* target,
                                               const SlotCacheKey& key) {
    RW_PATCH_STATIC(FasterFindTargetMgr, SetCacheTargetBySlot, fastAiSlotId, target, key);
    const std::optional<SlotIndex> slot = ToSlotIndex(fastAiSlotId);
    // A unit whose slot key fits neither side simply goes uncached.
    if (!slot) return;
    Units& targets = slot->enemySide ? IndexTable::cacheTargetsEnemies : IndexTable::cacheTargetsPlayers;
    std::vector<SlotCacheKey>& keys = CacheKeys(slot->enemySide);
    // The keys follow the size of the target list, which is owned by IndexTable. They only ever
    // grow, so a valid slot index has a key to write to.
    if (keys.size() < targets.size()) keys.resize(targets.size());
    // Target and key are written as a pair. With the target alone, a reader would compare its
    // question with the key of an older answer.
    targets[slot->index] = target;
    keys[slot->index] = key;
}

// Answers only when the slot has a target, the stored key equals the question asked and the unit
// is still alive. In every other case it returns null, which FindSingle takes as a reason to
// search.
ICharacter* FasterFindTargetMgr::GetCacheTargetBySlot(std::int32_t fastAiSlotId, const SlotCacheKey& key) {
    RW_PATCH_STATIC(FasterFindTargetMgr, GetCacheTargetBySlot, fastAiSlotId, key);
    const std::optional<SlotIndex> slot = ToSlotIndex(fastAiSlotId);
    if (!slot) return nullptr;
    const Units& targets =
        slot->enemySide ? IndexTable::cacheTargetsEnemies : IndexTable::cacheTargetsPlayers;
    const std::vector<SlotCacheKey>& keys = CacheKeys(slot->enemySide);
    // The index needs no further test for this list, because ToSlotIndex measured it against the
    // size of this same list.
    ICharacter* target = targets[slot->index];
    // The order matters: the length test guards the access to keys, which may be shorter than the
    // target list before the first store.
    if (!target || slot->index >= keys.size() || !(keys[slot->index] == key)) return nullptr;
    // The unit may have died after it was stored, so its state is asked again at each read.
    return Alive(target) ? target : nullptr;
}

// Searches by rule instead of by shape. It chooses the sides from the filter's layer, appends what
// the rule's search yields for each side and adds the culled fall-back at the end. It does not
// clear targets; CollectCandidates does that before the call.
void FasterFindTargetMgr::_FindTargetsWithRangeAndOrder(
    Units& targets, const FindTargetRangeType& mFindTargetRangeType, ICharacter* selfObj,
    SkillTargetSelecteRule selectRule, bool bCullIgnoreTarget, bool heroFirst, bool specialFirst,
    bool xRangeFirst, float mRange, float xWeight, float ignoreYAxis, float skillReleaseRange,
    std::string_view specialValue, bool isMaxZValue, std::int32_t maxTargetCount, std::int32_t topN) {
    RW_PATCH_STATIC(FasterFindTargetMgr, _FindTargetsWithRangeAndOrder, targets, mFindTargetRangeType,
                    selfObj, selectRule, bCullIgnoreTarget, heroFirst, specialFirst, xRangeFirst, mRange,
                    xWeight, ignoreYAxis, skillReleaseRange, specialValue, isMaxZValue, maxTargetCount, topN);
    if (mFindTargetRangeType.mSkillTargetCampType == SkillTargetCampType::OnlyMyself) {
        if (!selfObj) return;
        ICharacter* owner = selfObj->Owner();
        // Mirrors AppendMyself, but here the caster is already an ICharacter and so needs no cast
        // when it has no owner.
        targets.push_back(owner ? owner : selfObj);
        return;
    }
    // Must come before the next line, which calls a method on the caster.
    if (!selfObj) return;
    const std::int32_t layer = FastFindTargetMgr::GetTargetLayer(selfObj->GameObject(), mFindTargetRangeType);
    // Cleared once for both sides, so the fall-back below compares the ignored units of the two
    // sides together.
    ignoreTargetList.clear();
    // Binds everything but the side, so the branches below differ only in which sides they search.
    // It is called before this method returns, so capturing by reference is enough.
    auto side = [&](bool searchEnemy) {
        AddObjToTargetWithRangeAndOrder(targets, ignoreTargetList, mFindTargetRangeType, selfObj, selectRule,
                                        bCullIgnoreTarget, searchEnemy, heroFirst, mRange, xWeight,
                                        ignoreYAxis, skillReleaseRange, specialFirst, xRangeFirst,
                                        specialValue, isMaxZValue, maxTargetCount, topN);
    };
    // The branches exclude one another, and a layer that equals none of the three searches
    // nothing.
    if (layer == FastLayerMask::Soldier_LayerValue()) {
        side(false);
    } else if (layer == FastLayerMask::Enemy_LayerValue()) {
        side(true);
    } else if (layer == FastLayerMask::Both_LayerValue()) {
        // Each side is searched and appended separately, so the joined list is ordered within a
        // side at best and not across both. The selectors must therefore compare the units
        // themselves and not rely on the first entry.
        side(false);
        side(true);
    }
    // Only when culling has left no ordinary target does an ignored unit step in.
    if (bCullIgnoreTarget && targets.empty())
        if (ICharacter* unit = GetLowestIgnoreLevelICharacter(ignoreTargetList)) targets.push_back(unit);
}

// Runs the IndexTable search that belongs to the rule for one side, then copies its result out.
// The searches return nothing: they leave their units in IndexTable::searchedCandiEnemies,
// whichever side was asked for, so that list is read right after the call and before the other
// side is searched.
void FasterFindTargetMgr::AddObjToTargetWithRangeAndOrder(
    Units& targets, Units& ignoreTargets, const FindTargetRangeType& findTargetRangeType, ICharacter* selfObj,
    SkillTargetSelecteRule selectRule, bool bCullIgnoreTarget, bool searchEnemy, bool heroFirst, float range,
    float xWeight, float ignoreYAxis, float skillReleaseRange, bool specialFirst, bool xRangeFirst,
    std::string_view specialValue, bool isMaxZValue, std::int32_t maxTargetCount, std::int32_t topN) {
    RW_PATCH_STATIC(FasterFindTargetMgr, AddObjToTargetWithRangeAndOrder, targets, ignoreTargets,
                    findTargetRangeType, selfObj, selectRule, bCullIgnoreTarget, searchEnemy, heroFirst,
                    range, xWeight, ignoreYAxis, skillReleaseRange, specialFirst, xRangeFirst, specialValue,
                    isMaxZValue, maxTargetCount, topN);
    const FindTargetRangeType& f = findTargetRangeType;
    switch (selectRule) {
        case SkillTargetSelecteRule::DistanceMax:
            IndexTable::SearchCampWithRangeAndOrderMaxDist(selfObj, range, f, searchEnemy, ignoreYAxis);
            break;
        // This search is given no range, so the caller's range has no influence on the candidates
        // of this rule.
        case SkillTargetSelecteRule::RangeTargetFirst:
            IndexTable::SearchCampWithRangeAndOrderMinDist(selfObj, f, searchEnemy, heroFirst, specialFirst,
                                                           xRangeFirst, specialValue, ignoreYAxis);
            break;
        case SkillTargetSelecteRule::ZValueMax:
            IndexTable::SearchCampWithRangeAndOrderZValue(selfObj, range, f, searchEnemy, isMaxZValue,
                                                          ignoreYAxis);
            break;
        // maxTargetCount goes to each side's search on its own, and the joined list is not trimmed
        // afterwards.
        case SkillTargetSelecteRule::DiscreteMulti:
            IndexTable::SearchCampWithRangeAndOrderDiscreteMulti(selfObj, range, f, searchEnemy,
                                                                 maxTargetCount, ignoreYAxis);
            break;
        // Two rules share one search, so a finder may pass either of them and get the same
        // candidates.
        case SkillTargetSelecteRule::WuZeTian:
        case SkillTargetSelecteRule::QinShiHuang:
            IndexTable::SearchCampWithRangeAndOrderSpecialHeros(selfObj, range, f, searchEnemy,
                                                                skillReleaseRange, topN, ignoreYAxis);
            break;
        case SkillTargetSelecteRule::XiongMao:
            IndexTable::SearchUltimate_XiongMao(selfObj, range, f, searchEnemy, skillReleaseRange, topN,
                                                ignoreYAxis);
            break;
        // Lowest hp, highest damage, random and weighted distance all end up here. Their
        // candidates come from the same general search, and the selector of the finder makes the
        // difference.
        default:
            IndexTable::SearchCampWithRangeAndOrder(selfObj, range, f, searchEnemy, xWeight, ignoreYAxis);
            break;
    }
    // CheckRuleMatch is not called here, unlike in the form gatherers: the filter was handed to
    // the search itself. Only the ignore mark is applied, and only when culling is on.
    for (ICharacter* unit : IndexTable::searchedCandiEnemies)
        (bCullIgnoreTarget && unit->NeedIgnore() ? ignoreTargets : targets).push_back(unit);
}

ICharacter* FasterFindTargetMgr::GetLowestIgnoreLevelICharacter(const Units& ignoreTargets) {
    RW_PATCH_STATIC(FasterFindTargetMgr, GetLowestIgnoreLevelICharacter, ignoreTargets);
    // Strictly lower replaces, so the first of equal levels wins; a dead unit is never the answer.
    ICharacter* lowest = nullptr;
    // With the levels 3, 1 and 1 the second unit is returned. An empty list, or one with only dead
    // units, gives null.
    for (ICharacter* unit : ignoreTargets)
        if (Alive(unit) && (!lowest || unit->IgnoreLevel() < lowest->IgnoreLevel())) lowest = unit;
    return lowest;
}

// Picks the unit nearest to the average position of the group, so the answer is always a real unit
// and not a bare point. Heights are left out, and the list is expected to hold no null entries.
ICharacter* FasterFindTargetMgr::FindMaxDensityTargetCenterUnit(const Units& targets) {
    RW_PATCH_STATIC(FasterFindTargetMgr, FindMaxDensityTargetCenterUnit, targets);
    if (targets.empty()) return nullptr;
    // Two units are equally far from their midpoint and a single one is its own centre, so the
    // first is taken without any arithmetic.
    if (targets.size() <= 2) return targets.front();
    float sumX = 0.0f;
    float sumZ = 0.0f;
    for (ICharacter* unit : targets) {
        const engine::Vector3 p = unit->Position();
        sumX += p.x;
        sumZ += p.z;
    }
    // Division by zero cannot happen, as the list has at least three units here.
    const float n = static_cast<float>(targets.size());
    const float meanX = sumX / n;
    const float meanZ = sumZ / n;
    ICharacter* best = nullptr;
    // The starting bound is compared with squared distances, so a unit some 3162 or more away from
    // the average can never be chosen. If that held for all of them, the result would be null.
    float bestD = 9999999.0f;
    for (ICharacter* unit : targets) {
        const engine::Vector3 p = unit->Position();
        const float dx = p.x - meanX;
        const float dz = p.z - meanZ;
        // Squared distances have the same order as real ones, so no square root is needed. For
        // units at x = 0, 2 and 10 on one line the average is 4 and the values are 16, 4 and 36,
        // so the second unit wins.
        const float d = dx * dx + dz * dz;
        // Strictly smaller, so the earlier of two equally near units stays.
        if (d < bestD) {
            bestD = d;
            best = unit;
        }
    }
    return best;
}

// --- single-target finders

ICharacter* FasterFindTargetMgr::FindMinDistanceTarget(const FindTargetRangeType& mFirstFindTargetRangeType,
                                                       const FindTargetRangeType& mDefaultFindTargetRangeType,
                                                       ICharacter* selfObj, std::int32_t fastAiSlotId,
                                                       ICharacter* lastCastTarget, bool canChoseLastTarget,
                                                       bool bCullIgnoreTarget, bool heroFirst, float mRange,
                                                       float ignoreYAxis, bool specialFirst, bool xRangeFirst,
                                                       std::string_view specialValue) {
    RW_PATCH_STATIC(FasterFindTargetMgr, FindMinDistanceTarget, mFirstFindTargetRangeType,
                    mDefaultFindTargetRangeType, selfObj, fastAiSlotId, lastCastTarget, canChoseLastTarget,
                    bCullIgnoreTarget, heroFirst, mRange, ignoreYAxis, specialFirst, xRangeFirst,
                    specialValue);
    // Not const, unlike the key in FindByRange, because the three preference flags are filled in
    // below.
    SlotCacheKey key =
        KeyOf(SkillTargetSelecteRule::RangeTargetFirst, mFirstFindTargetRangeType,
              mDefaultFindTargetRangeType, mRange, ignoreYAxis, bCullIgnoreTarget, specialValue);
    // The flags change which candidate the selector prefers, so two callers with different flags
    // must not share an answer.
    key.heroFirst = heroFirst;
    key.specialFirst = specialFirst;
    key.xRangeFirst = xRangeFirst;
    // The flags have no place in Collect, so the search runs without them and they are given to
    // the selector instead.
    Collect c;
    c.rule = SkillTargetSelecteRule::RangeTargetFirst;
    c.bCullIgnoreTarget = bCullIgnoreTarget;
    c.range = mRange;
    c.ignoreYAxis = ignoreYAxis;
    // The lambda reads the parameters by reference, including the view of the special value. It is
    // run, if at all, before FindSingle returns.
    return FindSingle(key, mFirstFindTargetRangeType, mDefaultFindTargetRangeType, selfObj, fastAiSlotId,
                      lastCastTarget, canChoseLastTarget, c, [&](const Units& targets) {
                          return _FindMinDistanceTarget(targets, selfObj, heroFirst, specialFirst,
                                                        xRangeFirst, specialValue);
                      });
}

namespace {

// The finders of the range search family: their rule, their collection, their selector.
template <class Pick>
ICharacter* FindByRange(SkillTargetSelecteRule finderRule, SkillTargetSelecteRule collectRule,
                        const FindTargetRangeType& first, const FindTargetRangeType& fallback,
                        ICharacter* selfObj, std::int32_t fastAiSlotId, ICharacter* lastCastTarget,
                        bool canChoseLastTarget, float mRange, bool bCullIgnoreTarget, float ignoreYAxis,
                        std::string_view specialValue, Collect c, Pick&& pick) {
    // The key carries the finder's own rule and not the one used for collecting. The attribute and
    // buff finders both collect as HpDamageMax, and with that rule in the key they could be given
    // an answer of FindMaxDamageTarget.
    const SlotCacheKey key =
        KeyOf(finderRule, first, fallback, mRange, ignoreYAxis, bCullIgnoreTarget, specialValue);
    // c is a copy that arrives with any special settings, such as xWeight or isMaxZValue, already
    // in it. The four common fields are overwritten here, so setting them beforehand has no
    // effect.
    c.rule = collectRule;
    c.bCullIgnoreTarget = bCullIgnoreTarget;
    c.range = mRange;
    c.ignoreYAxis = ignoreYAxis;
    return FindSingle(key, first, fallback, selfObj, fastAiSlotId, lastCastTarget, canChoseLastTarget, c,
                      std::forward<Pick>(pick));
}

}  // namespace

ICharacter* FasterFindTargetMgr::FindMaxDistanceTarget(const FindTargetRangeType& mFirstFindTargetRangeType,
                                                       const FindTargetRangeType& mDefaultFindTargetRangeType,
                                                       ICharacter* selfObj, std::int32_t fastAiSlotId,
                                                       ICharacter* lastCastTarget, bool canChoseLastTarget,
                                                       float mRange, bool bCullIgnoreTarget,
                                                       float ignoreYAxis) {
    RW_PATCH_STATIC(FasterFindTargetMgr, FindMaxDistanceTarget, mFirstFindTargetRangeType,
                    mDefaultFindTargetRangeType, selfObj, fastAiSlotId, lastCastTarget, canChoseLastTarget,
                    mRange, bCullIgnoreTarget, ignoreYAxis);
    // The same rule serves as question and as search. The two empty braces stand for no special
    // value and a Collect with its defaults.
    return FindByRange(SkillTargetSelecteRule::DistanceMax, SkillTargetSelecteRule::DistanceMax,
                       mFirstFindTargetRangeType, mDefaultFindTargetRangeType, selfObj, fastAiSlotId,
                       lastCastTarget, canChoseLastTarget, mRange, bCullIgnoreTarget, ignoreYAxis, {}, {},
                       [&](const Units& targets) { return _FindMaxDistanceTarget(targets, selfObj); });
}

ICharacter* FasterFindTargetMgr::FindMinHpTarget(const FindTargetRangeType& mFirstFindTargetRangeType,
                                                 const FindTargetRangeType& mDefaultFindTargetRangeType,
                                                 ICharacter* selfObj, std::int32_t fastAiSlotId,
                                                 ICharacter* lastCastTarget, bool canChoseLastTarget,
                                                 float mRange, bool bCullIgnoreTarget, float ignoreYAxis) {
    RW_PATCH_STATIC(FasterFindTargetMgr, FindMinHpTarget, mFirstFindTargetRangeType,
                    mDefaultFindTargetRangeType, selfObj, fastAiSlotId, lastCastTarget, canChoseLastTarget,
                    mRange, bCullIgnoreTarget, ignoreYAxis);
    // The candidates come from the general search, which is not ordered for hp by anything shown
    // to it but the usual range values; the selector decides and needs no caster.
    return FindByRange(SkillTargetSelecteRule::HpLeftMin, SkillTargetSelecteRule::HpLeftMin,
                       mFirstFindTargetRangeType, mDefaultFindTargetRangeType, selfObj, fastAiSlotId,
                       lastCastTarget, canChoseLastTarget, mRange, bCullIgnoreTarget, ignoreYAxis, {}, {},
                       [](const Units& targets) { return _FindMinHpTarget(targets); });
}

ICharacter* FasterFindTargetMgr::FindMaxDamageTarget(const FindTargetRangeType& mFirstFindTargetRangeType,
                                                     const FindTargetRangeType& mDefaultFindTargetRangeType,
                                                     ICharacter* selfObj, std::int32_t fastAiSlotId,
                                                     ICharacter* lastCastTarget, bool canChoseLastTarget,
                                                     float mRange, bool bCullIgnoreTarget,
                                                     float ignoreYAxis) {
    RW_PATCH_STATIC(FasterFindTargetMgr, FindMaxDamageTarget, mFirstFindTargetRangeType,
                    mDefaultFindTargetRangeType, selfObj, fastAiSlotId, lastCastTarget, canChoseLastTarget,
                    mRange, bCullIgnoreTarget, ignoreYAxis);
    // Shares its collecting rule with the attribute and buff finders, yet keeps its own cache
    // entry because the key names the finder's rule.
    return FindByRange(SkillTargetSelecteRule::HpDamageMax, SkillTargetSelecteRule::HpDamageMax,
                       mFirstFindTargetRangeType, mDefaultFindTargetRangeType, selfObj, fastAiSlotId,
                       lastCastTarget, canChoseLastTarget, mRange, bCullIgnoreTarget, ignoreYAxis, {}, {},
                       [](const Units& targets) { return _FindMaxDamageTarget(targets); });
}

ICharacter* FasterFindTargetMgr::FindRandomTarget(const FindTargetRangeType& mFirstFindTargetRangeType,
                                                  const FindTargetRangeType& mDefaultFindTargetRangeType,
                                                  ICharacter* selfObj, std::int32_t fastAiSlotId,
                                                  ICharacter* lastCastTarget, bool canChoseLastTarget,
                                                  float mRange, bool bCullIgnoreTarget, float ignoreYAxis) {
    RW_PATCH_STATIC(FasterFindTargetMgr, FindRandomTarget, mFirstFindTargetRangeType,
                    mDefaultFindTargetRangeType, selfObj, fastAiSlotId, lastCastTarget, canChoseLastTarget,
                    mRange, bCullIgnoreTarget, ignoreYAxis);
    // The draw is stored for the slot like any other answer, so units asking the same question in
    // that frame get the same unit instead of a new draw.
    return FindByRange(SkillTargetSelecteRule::Random, SkillTargetSelecteRule::Random,
                       mFirstFindTargetRangeType, mDefaultFindTargetRangeType, selfObj, fastAiSlotId,
                       lastCastTarget, canChoseLastTarget, mRange, bCullIgnoreTarget, ignoreYAxis, {}, {},
                       [](const Units& targets) { return _FindRandomTarget(targets); });
}

ICharacter* FasterFindTargetMgr::FindMaxZValueTarget(const FindTargetRangeType& mFirstFindTargetRangeType,
                                                     const FindTargetRangeType& mDefaultFindTargetRangeType,
                                                     ICharacter* selfObj, std::int32_t fastAiSlotId,
                                                     ICharacter* lastCastTarget, bool canChoseLastTarget,
                                                     float mRange, bool bCullIgnoreTarget,
                                                     float ignoreYAxis) {
    RW_PATCH_STATIC(FasterFindTargetMgr, FindMaxZValueTarget, mFirstFindTargetRangeType,
                    mDefaultFindTargetRangeType, selfObj, fastAiSlotId, lastCastTarget, canChoseLastTarget,
                    mRange, bCullIgnoreTarget, ignoreYAxis);
    // Both the caster and its object are tested before the layer is read; if either is missing,
    // the direction is false.
    engine::GameObject* go = selfObj ? selfObj->GameObject() : nullptr;
    // The direction depends on the caster's side: a caster on the soldier layer looks for the
    // highest z, any other gets false.
    const bool isMaxZValue = go && go->Layer() == FastLayerMask::Soldier_LayerValue();
    Collect c;
    // The search and the selector must be given the same direction. Otherwise the search could
    // gather units from one end while the selector looks for the other.
    c.isMaxZValue = isMaxZValue;
    return FindByRange(SkillTargetSelecteRule::ZValueMax, SkillTargetSelecteRule::ZValueMax,
                       mFirstFindTargetRangeType, mDefaultFindTargetRangeType, selfObj, fastAiSlotId,
                       lastCastTarget, canChoseLastTarget, mRange, bCullIgnoreTarget, ignoreYAxis, {}, c,
                       [&](const Units& targets) { return _FindMaxZValueTarget(targets, isMaxZValue); });
}

ICharacter* FasterFindTargetMgr::FindMinXZValueWeightTarget(
    const FindTargetRangeType& mFirstFindTargetRangeType,
    const FindTargetRangeType& mDefaultFindTargetRangeType, ICharacter* selfObj, std::int32_t fastAiSlotId,
    ICharacter* lastCastTarget, bool canChoseLastTarget, float mRange, std::string_view mSpecialValueStr,
    bool bCullIgnoreTarget, float ignoreYAxis) {
    RW_PATCH_STATIC(FasterFindTargetMgr, FindMinXZValueWeightTarget, mFirstFindTargetRangeType,
                    mDefaultFindTargetRangeType, selfObj, fastAiSlotId, lastCastTarget, canChoseLastTarget,
                    mRange, mSpecialValueStr, bCullIgnoreTarget, ignoreYAxis);
    Collect c;
    // The text is parsed once, ahead of the cache lookup, and the same number then serves the
    // search and the selector.
    c.xWeight = special_value::ParseDecimal(mSpecialValueStr, "x weight");
    // A missing caster gives a zero position, which only keeps this line from failing: the search
    // finds nothing without a caster, so the selector does not run.
    const engine::Vector3 casterPostion = selfObj ? selfObj->Position() : engine::Vector3{};
    // The key gets the original text and not the parsed number, so two spellings of the same
    // weight count as different questions.
    return FindByRange(
        SkillTargetSelecteRule::XzWeightValueMin, SkillTargetSelecteRule::XzWeightValueMin,
        mFirstFindTargetRangeType, mDefaultFindTargetRangeType, selfObj, fastAiSlotId, lastCastTarget,
        canChoseLastTarget, mRange, bCullIgnoreTarget, ignoreYAxis, mSpecialValueStr, c,
        [&](const Units& targets) { return _FindMinXZValueWeightTarget(targets, c.xWeight, casterPostion); });
}

ICharacter* FasterFindTargetMgr::FindAttributeTarget(const FindTargetRangeType& mFirstFindTargetRangeType,
                                                     const FindTargetRangeType& mDefaultFindTargetRangeType,
                                                     ICharacter* selfObj, std::int32_t fastAiSlotId,
                                                     ICharacter* lastCastTarget, bool canChoseLastTarget,
                                                     float mRange, std::string_view mSpecialValueStr,
                                                     bool bCullIgnoreTarget, float ignoreYAxis) {
    RW_PATCH_STATIC(FasterFindTargetMgr, FindAttributeTarget, mFirstFindTargetRangeType,
                    mDefaultFindTargetRangeType, selfObj, fastAiSlotId, lastCastTarget, canChoseLastTarget,
                    mRange, mSpecialValueStr, bCullIgnoreTarget, ignoreYAxis);
    // Collects with the general search through HpDamageMax, and the special value then tells the
    // selector what to compare. The same text is part of the key, so units asking for different
    // attributes do not share an answer.
    return FindByRange(SkillTargetSelecteRule::Attribute, SkillTargetSelecteRule::HpDamageMax,
                       mFirstFindTargetRangeType, mDefaultFindTargetRangeType, selfObj, fastAiSlotId,
                       lastCastTarget, canChoseLastTarget, mRange, bCullIgnoreTarget, ignoreYAxis,
                       mSpecialValueStr, {},
                       [&](const Units& targets) { return _FindAttributeTarget(targets, mSpecialValueStr); });
}

ICharacter* FasterFindTargetMgr::FindBuffIdOrBuffTypeTarget(
    const FindTargetRangeType& mFirstFindTargetRangeType,
    const FindTargetRangeType& mDefaultFindTargetRangeType, ICharacter* selfObj, std::int32_t fastAiSlotId,
    ICharacter* lastCastTarget, bool canChoseLastTarget, float mRange, std::string_view mSpecialValueStr,
    bool bCullIgnoreTarget, float ignoreYAxis) {
    RW_PATCH_STATIC(FasterFindTargetMgr, FindBuffIdOrBuffTypeTarget, mFirstFindTargetRangeType,
                    mDefaultFindTargetRangeType, selfObj, fastAiSlotId, lastCastTarget, canChoseLastTarget,
                    mRange, mSpecialValueStr, bCullIgnoreTarget, ignoreYAxis);
    // Works like the attribute finder with another selector; its own rule in the key keeps the two
    // apart even when their special values are the same text.
    return FindByRange(
        SkillTargetSelecteRule::Buff, SkillTargetSelecteRule::HpDamageMax, mFirstFindTargetRangeType,
        mDefaultFindTargetRangeType, selfObj, fastAiSlotId, lastCastTarget, canChoseLastTarget, mRange,
        bCullIgnoreTarget, ignoreYAxis, mSpecialValueStr, {},
        [&](const Units& targets) { return _FindBuffIdOrBuffTypeTarget(targets, mSpecialValueStr); });
}

// --- list and density finders (no per-slot cache)

std::optional<Units> FasterFindTargetMgr::FindDiscreteMultiTarget(
    const FindTargetRangeType& mFirstFindTargetRangeType,
    const FindTargetRangeType& mDefaultFindTargetRangeType, ICharacter* selfObj, std::int32_t fastAiSlotId,
    ICharacter* lastCastTarget, bool canChoseLastTarget, float mRange, std::int32_t maxTargetCount,
    bool bCullIgnoreTarget, float ignoreYAxis) {
    RW_PATCH_STATIC(FasterFindTargetMgr, FindDiscreteMultiTarget, mFirstFindTargetRangeType,
                    mDefaultFindTargetRangeType, selfObj, fastAiSlotId, lastCastTarget, canChoseLastTarget,
                    mRange, maxTargetCount, bCullIgnoreTarget, ignoreYAxis);
    // Filled by hand instead of through FindByRange, because that path ends in a single unit and
    // the slot cache, while this finder returns a whole list. fastAiSlotId plays no part in the
    // search.
    Collect c;
    c.rule = SkillTargetSelecteRule::DiscreteMulti;
    c.bCullIgnoreTarget = bCullIgnoreTarget;
    c.range = mRange;
    c.ignoreYAxis = ignoreYAxis;
    c.maxTargetCount = maxTargetCount;
    // Finding nobody is reported as an empty optional, so a returned list always has at least one
    // unit.
    if (!CollectCandidates(mFirstFindTargetRangeType, mDefaultFindTargetRangeType, selfObj, lastCastTarget,
                           canChoseLastTarget, c))
        return std::nullopt;
    // Copied out because conditionTargets is reused by the next collection.
    return Units(conditionTargets.begin(), conditionTargets.end());
}

namespace {

// Shared core of the density finders: collect by the given rule, then take the unit nearest to the
// middle of what was collected. Nothing is cached, so each call searches anew.
ICharacter* DensityCentre(SkillTargetSelecteRule rule, const FindTargetRangeType& first,
                          const FindTargetRangeType& fallback, ICharacter* selfObj,
                          ICharacter* lastCastTarget, bool canChoseLastTarget, float mSearchRange,
                          float skillReleaseRange, bool bCullIgnoreTarget, std::int32_t topN) {
    Collect c;
    c.rule = rule;
    c.bCullIgnoreTarget = bCullIgnoreTarget;
    c.range = mSearchRange;
    // Fixed here, since the density finders have no such parameter of their own.
    c.ignoreYAxis = 10000.0f;
    c.skillReleaseRange = skillReleaseRange;
    c.topN = topN;
    // A last target that may not be chosen again is dropped before the average is taken, so it
    // does not pull the centre towards itself either.
    if (!CollectCandidates(first, fallback, selfObj, lastCastTarget, canChoseLastTarget, c)) return nullptr;
    return FasterFindTargetMgr::FindMaxDensityTargetCenterUnit(FasterFindTargetMgr::conditionTargets);
}

}  // namespace

ICharacter* FasterFindTargetMgr::FindMaxDensityTargetSpecialHeros(
    const FindTargetRangeType& mFirstFindTargetRangeType,
    const FindTargetRangeType& mDefaultFindTargetRangeType, ICharacter* selfObj, std::int32_t fastAiSlotId,
    ICharacter* lastCastTarget, bool canChoseLastTarget, float mSearchRange, float skillReleaseRange,
    bool bCullIgnoreTarget, std::int32_t topN) {
    RW_PATCH_STATIC(FasterFindTargetMgr, FindMaxDensityTargetSpecialHeros, mFirstFindTargetRangeType,
                    mDefaultFindTargetRangeType, selfObj, fastAiSlotId, lastCastTarget, canChoseLastTarget,
                    mSearchRange, skillReleaseRange, bCullIgnoreTarget, topN);
    // The rule only selects the search, and QinShiHuang leads to the same one, so this finder
    // covers both.
    return DensityCentre(SkillTargetSelecteRule::WuZeTian, mFirstFindTargetRangeType,
                         mDefaultFindTargetRangeType, selfObj, lastCastTarget, canChoseLastTarget,
                         mSearchRange, skillReleaseRange, bCullIgnoreTarget, topN);
}

ICharacter* FasterFindTargetMgr::FindMaxDensityTargetXiongMaoTopN(
    const FindTargetRangeType& mFirstFindTargetRangeType,
    const FindTargetRangeType& mDefaultFindTargetRangeType, ICharacter* selfObj, ICharacter* lastCastTarget,
    bool canChoseLastTarget, float mSearchRange, float skillReleaseRange, bool bCullIgnoreTarget,
    std::int32_t topN) {
    RW_PATCH_STATIC(FasterFindTargetMgr, FindMaxDensityTargetXiongMaoTopN, mFirstFindTargetRangeType,
                    mDefaultFindTargetRangeType, selfObj, lastCastTarget, canChoseLastTarget, mSearchRange,
                    skillReleaseRange, bCullIgnoreTarget, topN);
    // Differs from the special-hero finder in its rule, which leads to a search of its own. topN
    // is passed straight through, and FindMaxDensityTargetXiongMao raises it from call to call.
    return DensityCentre(SkillTargetSelecteRule::XiongMao, mFirstFindTargetRangeType,
                         mDefaultFindTargetRangeType, selfObj, lastCastTarget, canChoseLastTarget,
                         mSearchRange, skillReleaseRange, bCullIgnoreTarget, topN);
}

std::optional<Units> FasterFindTargetMgr::FindMaxDensityTargetXiongMao(
    const FindTargetRangeType& mFirstFindTargetRangeType,
    const FindTargetRangeType& mDefaultFindTargetRangeType, ICharacter* selfObj, std::int32_t fastAiSlotId,
    ICharacter* lastCastTarget, bool canChoseLastTarget, float mSearchRange, float skillReleaseRange,
    bool bCullIgnoreTarget) {
    RW_PATCH_STATIC(FasterFindTargetMgr, FindMaxDensityTargetXiongMao, mFirstFindTargetRangeType,
                    mDefaultFindTargetRangeType, selfObj, fastAiSlotId, lastCastTarget, canChoseLastTarget,
                    mSearchRange, skillReleaseRange, bCullIgnoreTarget);
    // Reset once before the loop and not between the passes, so nothing kept from an earlier call
    // reaches this one while the three passes can still share the cache.
    IndexTable::searchCacheXiongMaoTopN.Reset();
    Units found;
    found.reserve(8);
    // Asks for three centres in turn, from topN 1 to 3, so the result holds at most three units in
    // that order.
    for (std::int32_t topN = 1; topN <= 3; ++topN) {
        ICharacter* unit = FindMaxDensityTargetXiongMaoTopN(
            mFirstFindTargetRangeType, mDefaultFindTargetRangeType, selfObj, lastCastTarget,
            canChoseLastTarget, mSearchRange, skillReleaseRange, bCullIgnoreTarget, topN);
        // The first pass without a unit ends the loop, and higher values of topN are not tried.
        // Units found so far are kept.
        if (!unit) break;
        // Different passes can settle on the same unit. Centres A, A and B give the list A, B, so
        // the caller gets each unit once.
        if (std::find(found.begin(), found.end(), unit) == found.end()) found.push_back(unit);
    }
    // As in FindDiscreteMultiTarget, no result is an empty optional and never an empty list.
    if (found.empty()) return std::nullopt;
    return found;
}

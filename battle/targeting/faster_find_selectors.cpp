// The selectors of the rule finders: one unit of a candidate list by the rule's order. Each walks
// the list once in order; a comparison is strict, so the first of equal units wins. No selector
// answers a dead unit.

#include <cmath>
#include <string>
#include <vector>

#include "battle/targeting/faster_find_special_value.h"
#include "battle/targeting/faster_find_target_mgr.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_character.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/random.h"

using Units = FasterFindTargetMgr::Units;

namespace {

// Picks one living unit from a list of candidates, by distance, hit points, attribute, buffs,
// position or chance. The simple rules hand a key function and a direction to one shared scan; the
// rules that need a fallback, a weighted cut-off or a random draw run their own loops. Rules that
// depend on text parse it once before the scan, so the loop works on plain values. Nothing is kept
// between calls, and a null result means that no living candidate was found or that a required
// caster was null.
bool NotDead(ICharacter* unit) {
    return unit && !unit->BDead();
}

// Squared distance keeps the same order as true distance and saves the root, so compare it only
// with other squared values, never with a range in units.
float Distance2(engine::Vector3 a, engine::Vector3 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

// The living unit of the smallest (largest) key, the first of equal keys.
template <class Key>
ICharacter* BestAlive(const Units& targets, bool largest, Key&& key) {
    ICharacter* best = nullptr;
    float bestKey = 0.0f;
    for (ICharacter* unit : targets) {
        if (!NotDead(unit)) continue;
        const float k = key(unit);
        // The null test on best lets the first living unit in whatever its key, so the starting 0
        // is never compared. Without it, a search for the smallest key would miss a list whose
        // keys are all positive.
        if (!best || (largest ? k > bestKey : k < bestKey)) {
            best = unit;
            bestKey = k;
        }
    }
    return best;
}

}  // namespace

// Tracks two winners in one pass: the closest living unit, and the closest one that meets the
// active preference. The second is answered if it exists, else the first. heroFirst overrides
// specialFirst, which overrides xRangeFirst. self is not filtered out, so if it is in the list its
// distance of 0 counts.
ICharacter* FasterFindTargetMgr::_FindMinDistanceTarget(const Units& targets, ICharacter* self,
                                                        bool heroFirst, bool specialFirst, bool xRangeFirst,
                                                        std::string_view specialValue) {
    RW_PATCH_STATIC(FasterFindTargetMgr, _FindMinDistanceTarget, targets, self, heroFirst, specialFirst,
                    xRangeFirst, specialValue);
    if (!self) return nullptr;
    const engine::Vector3 origin = self->Position();
    std::vector<std::int32_t> models;
    float xRange = 0.0f;
    // The text is parsed only for the preference that will be used, since its meaning differs
    // between the two.
    if (!heroFirst && specialFirst)
        models = special_value::ParseModelIds(specialValue);
    else if (!heroFirst && xRangeFirst)
        xRange = special_value::ParseDecimal(specialValue, "x range");

    ICharacter* closest = nullptr;
    float closestD = 0.0f;
    ICharacter* preferred = nullptr;
    // Holds a squared distance under specialFirst but a plain x offset under xRangeFirst. The two
    // never mix, because the flags stay the same for the whole scan.
    float preferredD = 0.0f;
    for (ICharacter* unit : targets) {
        if (!NotDead(unit)) continue;
        const engine::Vector3 p = unit->Position();
        const float d = Distance2(p, origin);
        if (!closest || d < closestD) {
            closest = unit;
            closestD = d;
        }
        if (heroFirst) continue;  // the preferred unit is the closest one
        if (specialFirst) {
            const std::int32_t model = unit->ModelId();
            bool listed = false;
            // Only membership matters here, so the order of the ids has no effect on the choice.
            for (auto it = models.rbegin(); it != models.rend() && !listed; ++it)
                listed = *it == model;
            if (listed && (!preferred || d < preferredD)) {
                preferred = unit;
                preferredD = d;
            }
        } else if (xRangeFirst) {
            const float dx = std::fabs(p.x - origin.x);
            // The limit is inclusive, and units within it are ranked by x offset alone. With the
            // origin at 0 and a range of 3, a unit at x 1, z 9 beats one at x 2, z 0, though the
            // latter is closer overall.
            if (dx <= xRange && (!preferred || dx < preferredD)) {
                preferred = unit;
                preferredD = dx;
            }
        }
    }
    return preferred ? preferred : closest;
}

ICharacter* FasterFindTargetMgr::_FindMaxDistanceTarget(const Units& targets, ICharacter* objCast) {
    RW_PATCH_STATIC(FasterFindTargetMgr, _FindMaxDistanceTarget, targets, objCast);
    if (!objCast) return nullptr;
    const engine::Vector3 origin = objCast->Position();
    return BestAlive(targets, true, [&](ICharacter* unit) { return Distance2(unit->Position(), origin); });
}

ICharacter* FasterFindTargetMgr::_FindMinHpTarget(const Units& targets) {
    RW_PATCH_STATIC(FasterFindTargetMgr, _FindMinHpTarget, targets);
    return BestAlive(targets, false, [](ICharacter* unit) { return unit->Hp(); });
}

ICharacter* FasterFindTargetMgr::_FindMaxDamageTarget(const Units& targets) {
    RW_PATCH_STATIC(FasterFindTargetMgr, _FindMaxDamageTarget, targets);
    // Ranks by absolute hit points lost, not by share: 700 of 1000 (300 lost) beats 10 of 200 (190
    // lost).
    return BestAlive(targets, true, [](ICharacter* unit) { return unit->MaxHp() - unit->Hp(); });
}

ICharacter* FasterFindTargetMgr::_FindRandomTarget(const Units& targets) {
    RW_PATCH_STATIC(FasterFindTargetMgr, _FindRandomTarget, targets);
    // One draw over the living candidates: with none dead it is the draw over the whole list.
    std::int32_t living = 0;
    for (ICharacter* unit : targets)
        if (NotDead(unit)) ++living;
    // Leaves before the draw, so a list without living units uses up no random number.
    if (living == 0) return nullptr;
    // The index counts living units only; the second pass lowers it just for those. With dead, A,
    // null, B and a draw of 1, A lowers it to 0 and B is answered.
    std::int32_t index = engine::Random::Range(0, living);
    for (ICharacter* unit : targets)
        if (NotDead(unit) && index-- == 0) return unit;
    return nullptr;
}

ICharacter* FasterFindTargetMgr::_FindMinXZValueWeightTarget(const Units& targets, float xWeight,
                                                             engine::Vector3 casterPostion) {
    RW_PATCH_STATIC(FasterFindTargetMgr, _FindMinXZValueWeightTarget, targets, xWeight, casterPostion);
    ICharacter* best = nullptr;
    float bestWeight = 0.0f;
    for (ICharacter* unit : targets) {
        if (!NotDead(unit)) continue;
        const engine::Vector3 p = unit->Position();
        const float dz = std::fabs(p.z - casterPostion.z);
        // The x part only adds to dz when xWeight is not negative, so a unit whose dz already
        // reaches the best weight cannot win and is skipped early. With a best of 4, a dz of 5 is
        // dropped without looking at x. A negative xWeight would break this shortcut.
        if (best && !(dz < bestWeight)) continue;
        const float weight = std::fabs(p.x - casterPostion.x) * xWeight + dz;
        if (!best || weight < bestWeight) {
            best = unit;
            bestWeight = weight;
        }
    }
    return best;
}

ICharacter* FasterFindTargetMgr::_FindMaxZValueTarget(const Units& targets, bool isMaxZValue) {
    RW_PATCH_STATIC(FasterFindTargetMgr, _FindMaxZValueTarget, targets, isMaxZValue);
    // Passing false turns the search round and answers the smallest z.
    return BestAlive(targets, isMaxZValue, [](ICharacter* unit) { return unit->Position().z; });
}

ICharacter* FasterFindTargetMgr::_FindAttributeTarget(const Units& targets,
                                                      std::string_view specialValueStr) {
    RW_PATCH_STATIC(FasterFindTargetMgr, _FindAttributeTarget, targets, specialValueStr);
    const special_value::AttributeRule rule = special_value::ParseAttributeRule(specialValueStr);
    const AttrEnum attr = rule.attr;
    const bool current = rule.current;
    const bool largest = rule.largest;
    return BestAlive(targets, largest, [&](ICharacter* unit) {
        float value = 0.0f;
        if (current) {
            unit->DictAttrsData().TryGetValue(attr, value);
        } else {
            const GlobalData::AttrTable& initial = unit->DictAttrsInitData();
            // A unit without the attribute keeps the value 0 and still competes, so it can win a
            // search for the smallest value.
            if (auto it = initial.find(attr); it != initial.end()) value = it->second;
        }
        return value;
    });
}

ICharacter* FasterFindTargetMgr::_FindBuffIdOrBuffTypeTarget(const Units& targets,
                                                             std::string_view specialValueStr) {
    RW_PATCH_STATIC(FasterFindTargetMgr, _FindBuffIdOrBuffTypeTarget, targets, specialValueStr);
    if (targets.empty()) return nullptr;
    const std::vector<special_value::BuffRuleEntry> entries = special_value::ParseBuffRule(specialValueStr);
    IBuffsLinks& buffs = BattleLinks::Buffs();
    // A unit matches when, for some entry, the type lookup succeeds and one of that entry's ids is
    // found on it.
    auto matches = [&](ICharacter& unit) {
        if (!buffs.HasBuffList(unit)) return false;
        for (const special_value::BuffRuleEntry& entry : entries) {
            if (!buffs.TryGetBuffTypeByBuffList(unit, static_cast<std::int32_t>(entry.type))) continue;
            for (std::int32_t id : entry.ids)
                if (buffs.HasBuffById(unit, id)) return true;
        }
        return false;
    };
    ICharacter* chosen = nullptr;
    for (ICharacter* unit : targets) {
        if (!NotDead(unit)) continue;
        // The first living unit is taken untested as the fallback. Each later match replaces the
        // choice and the loop runs on, so the last match in the list is answered: with A, B, C
        // where B and C match, the result is C.
        if (!chosen || matches(*unit)) chosen = unit;
    }
    return chosen;
}

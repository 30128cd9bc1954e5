/*
 * Decides whether one reported change of an attribute sets off a value-watching skill. IsMatch
 * passes the change through three gates in a fixed order: the watched key, a random draw against
 * the probability, then the comparison with a threshold or with the reported change status. The
 * rule itself is not altered by matching, but each call for the watched key advances the shared
 * random sequence. waitTime is only stored here and plays no part in the match.
 */
#include "battle/skills/value_observer_skill_match_rule.h"

#include "battle/units/value_change_status.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/base/random.h"

namespace {

// Compared exactly, so only -1 counts as unset; a maximum of 0 is accepted and makes a
// proportional threshold 0.
constexpr float kNoMaximum = -1.0f;

}  // namespace

ValueObserverSkillMatchRule::ValueObserverSkillMatchRule(AttrEnum mObserverKey_, std::int32_t mProbability_,
                                                         ObserverValueType mObserverValueType_,
                                                         SpecValueType mSpecValueType_, float specValue_,
                                                         bool needRelaseImmediate_, float waitTime_)
    : mObserverKey(mObserverKey_),
      mObserverValueType(mObserverValueType_),
      mSpecValueType(mSpecValueType_),
      specValue(specValue_),
      needRelaseImmediate(needRelaseImmediate_),
      waitTime(waitTime_),
      mProbability(mProbability_) {}

ValueObserverSkillMatchRule::ValueObserverSkillMatchRule(const BattleCells::ValueObserverRule& rule)
    : ValueObserverSkillMatchRule(rule.attr, rule.probability, rule.observer, rule.specType, rule.specValue,
                                  rule.immediate, rule.time) {}

bool ValueObserverSkillMatchRule::IsMatch(std::int32_t key, float curValue, float maxValue,
                                          std::int32_t mValueChangeStatus, bool& immediate) const {
    // Set before the first return, so the caller gets the rule's flag even when nothing matches.
    immediate = needRelaseImmediate;
    if (key != static_cast<std::int32_t>(mObserverKey)) return false;
    // A probability of 30 passes the draws 0 to 29, and 0 passes none. Moving this line past the
    // comparison, or ahead of the key test, would change how many draws are used and so shift
    // every later result of a seeded run.
    if (!(engine::Random::Range(0, 100) < mProbability)) return false;
    switch (mObserverValueType) {
        case ObserverValueType::Change:
            return true;
        case ObserverValueType::EquelSpecValue:
        case ObserverValueType::BigOrEqualSpecValue:
        case ObserverValueType::SmallOrEqualSpecValue: {
            float threshold = specValue;
            if (mSpecValueType == SpecValueType::Prop) {
                if (maxValue == kNoMaximum) {
                    engine::Debug::LogWarning("最大值未设置，不允许进行比例运算");
                    return false;
                }
                // A share of 0.3 with a maximum of 100 puts the threshold at about 30.
                threshold = specValue * maxValue;
            }
            // Equality has no tolerance: the current value must be the very same float as the
            // threshold.
            if (mObserverValueType == ObserverValueType::EquelSpecValue) return curValue == threshold;
            if (mObserverValueType == ObserverValueType::BigOrEqualSpecValue) return curValue >= threshold;
            return curValue <= threshold;
        }
        // The three status cases ignore specValue and maxValue and rely on the caller having
        // compared the new value with the last one.
        case ObserverValueType::ValueEquelLast:
            return mValueChangeStatus == static_cast<std::int32_t>(ValueChangeStatus::Equel);
        case ObserverValueType::ValueBigLast:
            return mValueChangeStatus == static_cast<std::int32_t>(ValueChangeStatus::Big);
        case ObserverValueType::ValueSmallLast:
            return mValueChangeStatus == static_cast<std::int32_t>(ValueChangeStatus::Small);
    }
    // Reached for an observer type outside the cases above, after the draw has been used.
    return false;
}

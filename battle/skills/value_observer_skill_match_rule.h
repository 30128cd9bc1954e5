#pragma once
// The match rule of a passive skill that watches a value of its own unit (attribute table,
// tracked values, special values): which key, which change, with what chance, and whether the
// skill goes at once or may go within a window. Made from the rule the PassiveType cell reader
// parsed; a small value copied into the releaser's tables.

#include <cstdint>

#include "config/records/battle/skill_cells.h"
#include "config/records/battle/skill_enums.h"

class ValueObserverSkillMatchRule {
public:
    // The empty rule: key None, never matches.
    ValueObserverSkillMatchRule() = default;
    ValueObserverSkillMatchRule(AttrEnum mObserverKey, std::int32_t mProbability,
                                ObserverValueType mObserverValueType, SpecValueType mSpecValueType,
                                float specValue, bool needRelaseImmediate, float waitTime);
    explicit ValueObserverSkillMatchRule(const BattleCells::ValueObserverRule& rule);

    // The notification (key, new value, the value's maximum or -1, change status) matches. For the
    // watched key one number in 0..99 is drawn before any comparison; a share of a value without a
    // maximum warns and never matches. `immediate` is the rule's release flag whatever the outcome.
    bool IsMatch(std::int32_t key, float curValue, float maxValue, std::int32_t mValueChangeStatus,
                 bool& immediate) const;

    AttrEnum mObserverKey = AttrEnum::None;
    ObserverValueType mObserverValueType = ObserverValueType::Change;
    SpecValueType mSpecValueType = SpecValueType::Value;
    float specValue = 0;
    bool needRelaseImmediate = false;
    float waitTime = 0;
    std::int32_t mProbability = 0;
};

#pragma once
// Small steps the target finders and the report files share: the instance id of a caster's object,
// the exclusion test of a candidate, and the report statuses that end a battle.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "battle/targeting/tbq_statistic.h"
#include "battle/units/i_caster.h"
#include "battle/units/i_character.h"
#include "platform/core/game_object.h"

namespace targeting_detail {

// The instance id of the caster's scene object; 0 without a caster or an object.
inline std::int32_t ObjectId(ICaster* caster) {
    engine::GameObject* go = caster ? caster->GameObject() : nullptr;
    return go ? go->InstanceId() : 0;
}

// The unit is in the exclusion list (none without a list).
inline bool Excluded(const std::vector<ICharacter*>* excluded, ICharacter* unit) {
    return excluded && std::find(excluded->begin(), excluded->end(), unit) != excluded->end();
}

// A report status that ends the battle: FAILED, SUCCESS or PING.
inline bool IsFinal(std::int32_t status) {
    using TbqStatistic::FightLogStatus;
    return status == static_cast<std::int32_t>(FightLogStatus::FAILED) ||
           status == static_cast<std::int32_t>(FightLogStatus::SUCCESS) ||
           status == static_cast<std::int32_t>(FightLogStatus::PING);
}

}  // namespace targeting_detail

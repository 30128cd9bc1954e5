#pragma once
// The kinds the tower climb's files read from its table rows (not for other code).

#include <cstdint>

namespace tower_detail {

// tower_buff: type.
inline constexpr std::int32_t kSkillBuff = 1;
inline constexpr std::int32_t kBattleBuff = 2;
inline constexpr std::int32_t kAttrBuff = 3;

// skill: skillType.
inline constexpr std::int32_t kGainedSkill = 3;
inline constexpr std::int32_t kAttrSkill = 4;

// skill: addType1.
inline constexpr std::int32_t kHealAll = 6;
inline constexpr std::int32_t kReviveOne = 7;

}  // namespace tower_detail

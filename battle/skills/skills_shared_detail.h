#pragma once
// Constants and a small step that several files of the battle skills use alike: the height limit
// of a new target search that takes any height and the registration of a skill class by its AttackType.

#include <cstdint>
#include <memory>

#include "battle/skills/skill.h"

namespace skills_detail {

// The height limit of a new target search that takes targets at any height.
inline constexpr float kNoHeightLimit = 10000.0f;

// Registers T as the skill class of the AttackType.
template <class T>
void Take(std::int32_t attackType) {
    SkillClassRegistry::Register(attackType, [] { return std::make_unique<T>(); });
}

}  // namespace skills_detail

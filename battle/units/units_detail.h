#pragma once
// Small pieces the hero and enemy files share: the soldier types of the hero rows, the side numbers
// of the logs, the state values of the unit machines, and a few steps over values and model names.

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "battle/units/global_data.h"
#include "util/attr_enum.h"
#include "util/observer_dictionary.h"

namespace units_detail {

// The soldier types of the hero table's rows, as the rows store them.
inline constexpr std::int32_t kRowHero = static_cast<std::int32_t>(GlobalData::SoldierType::Hero);
inline constexpr std::int32_t kRowSoldier = static_cast<std::int32_t>(GlobalData::SoldierType::Soldier);
inline constexpr std::int32_t kRowGod = static_cast<std::int32_t>(GlobalData::SoldierType::God);

// Side numbers of the targeting logs, the task log and the peak-PVP winner buffs.
inline constexpr std::int32_t kHeroSide = 1;
inline constexpr std::int32_t kEnemySide = 2;

// State values of the unit machines.
inline constexpr std::int32_t kTrack = 0;
inline constexpr std::int32_t kAttack = 1;
inline constexpr std::int32_t kDied = 2;
inline constexpr std::int32_t kIdle = 3;

// Multiplies one value of the dictionary by `f`.
inline void Mul(ObserverDictionary& d, AttrEnum key, float f) {
    d.Set(key, d.Get(key) * f);
}

// A float truncated toward zero; values out of the integer range (or NaN) give 0.
inline std::int32_t Truncate(float value) {
    if (!std::isfinite(value) || std::fabs(value) >= 2147483648.0f) return 0;
    return static_cast<std::int32_t>(value);
}

// The model name holds `part`.
inline bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

}  // namespace units_detail

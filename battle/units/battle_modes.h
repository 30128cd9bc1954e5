#pragma once
// The values of the battle controller that the units test.

#include <cstdint>

// GameCtrl.GameType values the units test.
namespace BattleModes {
inline constexpr std::int32_t TroopFlow = 8;
inline constexpr std::int32_t Babel = 18;
inline constexpr std::int32_t TowerDefense = 22;
inline constexpr std::int32_t PVE = 1;
inline constexpr std::int32_t PVP = 2;
inline constexpr std::int32_t Boss = 3;
inline constexpr std::int32_t AtkCity = 4;
inline constexpr std::int32_t RobCity = 5;
inline constexpr std::int32_t GridCity = 6;
inline constexpr std::int32_t SecretArea = 7;
inline constexpr std::int32_t WorldMap_RobCity = 9;
inline constexpr std::int32_t WorldMap_PVE = 10;
inline constexpr std::int32_t NeutralCity_PVE = 11;
inline constexpr std::int32_t NeutralCity_PVP = 12;
inline constexpr std::int32_t SuperPVP = 15;
inline constexpr std::int32_t Record = 21;
}  // namespace BattleModes
// GameCtrl.GameStatus.Fighting.
inline constexpr std::int32_t kGameStatusFighting = 1;

#pragma once
// The tower-defence entry on the formation controller (FightTeam.instance): the scene load with
// its loading picture and 1 s timer, the steps after the scene is in, and the start of fighting.
// The scripts reach these as operations of FightTeam, and their hooks are FightTeam's.

#include <cstdint>
#include <functional>
#include <string>

namespace TowerDefenseEntry {

// FightTeam.InitTownerDefense: LoadTownerDefense with game type TowerDefense.
void InitTownerDefense(const std::string& scene, std::function<void()> action);
void LoadTownerDefense(const std::string& scene, std::int32_t gtype, std::function<void()> action);
// FightTeam.ClearSlots: every slot's models destroyed and its object hidden.
void ClearSlots();
// FightTeam.StartTowerDefense.
void StartTowerDefense(bool clearTomb);

}  // namespace TowerDefenseEntry

#pragma once
// The tower-defence entry on the formation controller: the scene load with its loading picture and
// 1 s timer, the steps after the scene is in, the battle window and the start of fighting.

#include <functional>
#include <string>

#include "platform/core/coroutine.h"

class FightTeam;

namespace TowerDefenseEntry {

// FightTeam.InitTownerDefense: LoadTownerDefense with game type TowerDefense.
void InitTownerDefense(const std::string& scene, std::function<void()> action);
void LoadTownerDefense(const std::string& scene, int gtype, std::function<void()> action);
// FightTeam.ClearSlots: every slot's models destroyed and its object hidden.
void ClearSlots(FightTeam& team);
// Opens the battle window; when it is open, the map is loaded and built, then `loadtpover` runs.
void OnLoadOver(const std::string& assetName, std::function<void()> loadtpover);
// Waits 1 s, then polls every 0.1 s for the window and starts the battle.
engine::Coroutine StartFightAnim();
// FightTeam.StartTowerDefense.
void StartTowerDefense(bool clearTomb);

}  // namespace TowerDefenseEntry

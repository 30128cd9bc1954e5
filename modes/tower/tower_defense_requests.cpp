// What the tower defence asks of the scripts that carry its server traffic ("TowerDefenseService",
// "TowerBagMgr"), a hero's death, and the script surface of the sync text and the requests. A
// request whose script function is missing or raises is logged; the battle goes on.
#include <cstdint>
#include <string>

#include "config/generated/records/hero_tower.h"
#include "foundation/patch/patch_hook.h"
#include "modes/tower/tower_defense_detail.h"
#include "modes/tower/tower_defense_manager.h"
#include "modes/tower/tower_detail.h"
#include "modes/tower/tower_hero.h"
#include "modes/tower/tower_scripts.h"
#include "platform/base/debug_log.h"
#include "script/lua/script_binder.h"
#include "script/script_call.h"

namespace {

using tower_defense_detail::kService;
constexpr const char* kBag = "TowerBagMgr";

}  // namespace

void TowerDefenseManager::SyncBattle(const std::string& data) {
    RW_PATCH_STATIC(TowerDefenseManager, SyncBattle, data);
    engine::Debug::Log("SyncBattle=" + data);
    ScriptCall::CallLogged(kBag, "SyncBattle", data);
}

void TowerDefenseManager::RequestArrangingBattleArray() {
    RW_PATCH_STATIC(TowerDefenseManager, RequestArrangingBattleArray);
    ScriptCall::CallLogged(kService, "RequestArrangingBattleArray");
}

void TowerDefenseManager::RequestTowerDefenceInfo(std::int32_t id) {
    RW_PATCH_STATIC(TowerDefenseManager, RequestTowerDefenceInfo, id);
    ScriptCall::CallLogged(kService, "RequestTowerDefenceInfo", id);
}

void TowerDefenseManager::OnHeroDied(TowerHero* towerHero, std::int32_t monsterID) {
    RW_PATCH_STATIC(TowerDefenseManager, OnHeroDied, towerHero, monsterID);
    if (!towerHero || towerHero->card_id.empty()) return;
    ScriptCall::CallLogged(kService, "RequestHeroDied", towerHero->card_id,
                           towerHero->ht ? towerHero->ht->Id : 0, monsterID);
    tower_detail::Fire("TowerHeroUpAndDownMsg");
    CheckHeroMerge();
}

namespace TowerScripts {

void BindTowerDefenseSync(ScriptBinder& b) {
    using TDM = TowerDefenseManager;
    b.Class<TDM>()
        .Static("SyncData", &TDM::SyncData)
        .Static("SyncBattle", &TDM::SyncBattle)
        .Static("RequestArrangingBattleArray", &TDM::RequestArrangingBattleArray)
        .Static("RequestTowerDefenceInfo", &TDM::RequestTowerDefenceInfo);
}

}  // namespace TowerScripts

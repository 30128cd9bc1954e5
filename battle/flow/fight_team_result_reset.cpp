// The formation put back between battles and PVP rounds: coins, counters, tombstones, skills,
// the formation root and the grid origin, the player side's units, the slot plates and the
// battle's statistics; the full clear also empties the pools and caches first.
#include "assets/pool_manager.h"
#include "assets/res_cache_policy_mgr.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "battle/flow/grid_template.h"
#include "battle/targeting/faster_find_target_mgr.h"
#include "battle/targeting/fight_statistics.h"
#include "battle/targeting/index_table.h"
#include "battle/targeting/index_table_mgr.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/hero.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_targeting_links.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "util/asset_utility.h"

void FightTeam::ResetFightData() {
    RW_PATCH(FightTeam, ResetFightData);
    // Coins go back under the path of the coin prefab, which has to be the one they are pooled by;
    // another path would mix them into a different pool.
    if (PoolManager* pool = PoolManager::Instance.Get()) {
        const std::string coinPath = AssetUtility::GetModelPrefabAsset(kBossDropCoin);
        for (const engine::Ref<engine::GameObject>& coin : dropCoinsList)
            pool->Push(coinPath, coin.Get());
    }
    // Emptied even when there is no pool. Coins left on the list would be pushed a second time by
    // the next reset.
    dropCoinsList.clear();
    SetcurRound(1);
    SetbToBattleArray(false);
    bCanRevive = true;
    ClearTombstonsAll();
    ClearActiveSkill();
    dictOwnInspireSkills.clear();
    dictEnemyInspireSkills.clear();
    BattleLinks::Audio().StopMusic();
    // The formation root and the origin of the index table go back to zero together; resetting
    // just one would leave the slots and the grid offset against each other.
    if (engine::Transform* root = tfArray.Get()) root->SetLocalPosition(engine::Vector3::Zero());
    if (IndexTableMgr* grid = IndexTableMgr::instance())
        grid->SetIndexTableOriginPointOffset(engine::Vector3::Zero());
    // The old units leave before the slot plates are shown again below.
    ClearAllHero();
    // Bounded by both lists, as slotPos and slotTemplate need not have the same length.
    for (std::size_t i = 0; i < slotPos.size() && i < slotTemplate.size(); ++i) {
        const std::shared_ptr<GridTemplate>& grid = slotTemplate[i];
        if (!grid) continue;
        if (engine::GameObject* go = grid->gameObject.Get()) go->SetActive(true);
        grid->SetMeshActive(true);
    }
    FightStatistics::Instance().ClearAll();
    if (GameCtrl* ctrl = GameCtrl::Instance()) ctrl->bEnvironmentTriggleEable = false;
    BattleLinks::Targeting().FightLogClear();
}

void FightTeam::ClearAllHero() {
    RW_PATCH(FightTeam, ClearAllHero);
    engine::Transform* side = playerSpawn.Get();
    if (!side) return;
    // Runs from the last child to the first, because recycling or destroying a child can take it
    // out of the root, and a forward walk would then skip its neighbour.
    for (int i = side->ChildCount() - 1; i >= 0; --i) {
        engine::GameObject* child = side->GetChild(i)->GetGameObject();
        // Units with a Hero are recycled through their own code; any other child is destroyed at
        // once, so it is gone before the reset goes on.
        if (Hero* hero = FastCasterCacheExtend::FastGetCache<Hero>(child))
            hero->Recycle();
        else
            engine::Object::DestroyImmediate(child);
    }
}

void FightTeam::ClearOldData() {
    RW_PATCH(FightTeam, ClearOldData);
    // Pools and caches are emptied before anything is built again, so InitGridTeam does not start
    // with objects of the last battle.
    if (PoolManager* pool = PoolManager::Instance.Get()) pool->ClearPool();
    // Only resources held under the scene cache policy are unloaded here.
    ResCachePolicyMgr::UnloadCachePolicy(eResCachePolicy::SceneCache, false, std::nullopt);
    FasterFindTargetMgr::EndBattleClearAll();
    IndexTable::ClearAllGrid();
    InitGridTeam();
    // Comes last because it walks slotTemplate and sets the grid origin, both of which belong to
    // the grid team set up one line above.
    ResetFightData();
}

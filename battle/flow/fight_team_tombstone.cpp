// Tombstones: the effect a unit that may still come back leaves where it fell, one per model id
// and side, with the side's revive bars, clone counts and dead-slot records. An effect object
// always goes back to the pool of the effect it was shown as, whichever effect replaces it.
#include <vector>

#include "assets/pool_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/grid_template.h"
#include "battle/flow/slot_model.h"
#include "battle/units/i_presentation_links.h"
#include "config/data_manager.h"
#include "config/generated/records/effect.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "util/asset_utility.h"

namespace {

// Gives the object back to the pool of its own effect row (nothing without a pool or a row).
void ReturnToEffectPool(std::int32_t effectId, engine::GameObject* go) {
    if (!go) return;
    PoolManager* pool = PoolManager::Instance.Get();
    const std::string key = FightTeam::EffectPoolKey(effectId);
    // An empty key means that the effect row is unknown; the object is then left as it is instead
    // of being pushed under a meaningless key.
    if (pool && !key.empty()) pool->Push(key, go);
}

}  // namespace

// The key is the prefab asset of the row's name, so effects that share a name share a pool. An
// unknown id gives an empty string, which callers must treat as "no pool".
std::string FightTeam::EffectPoolKey(std::int32_t effectId) {
    RW_PATCH_STATIC(FightTeam, EffectPoolKey, effectId);
    const ::effect* row = DataManager::Instance().GetEffectById(effectId);
    return row ? AssetUtility::GetEffectPrefabAsset(row->name) : std::string();
}

void FightTeam::TryCreateTombstone(std::int32_t _effectId, engine::Transform* _tranParent, bool _IsHeroEnemy,
                                   std::int32_t _modelId) {
    RW_PATCH(FightTeam, TryCreateTombstone, _effectId, _tranParent, _IsHeroEnemy, _modelId);
    // The effect object arrives through a callback, which may find the team gone. The reference
    // then yields null, where a captured this would dangle.
    engine::Ref<FightTeam> self(this);
    BattleLinks::Presentation().ShowEffectNoAutoRecycle(
        _effectId, _tranParent, [self, _effectId, _IsHeroEnemy, _modelId](engine::GameObject* go) {
            FightTeam* team = self.Get();
            if (!go || !team) return;
            engine::Transform* t = go->GetTransform();
            engine::Vector3 pos = t->Position();
            // The tombstone is put at height 0 whatever the parent's height: (3, 1.5, 7) becomes
            // (3, 0, 7).
            pos.y = 0.0f;
            t->SetPosition(pos);
            auto& effects = _IsHeroEnemy ? team->HeroTombstoneEffects : team->EnemeyTombstoneEffects;
            if (const auto it = effects.find(_modelId); it != effects.end()) {
                // The replaced one goes home to its own effect's pool.
                ReturnToEffectPool(it->second.TombstoneEffectId, it->second.EffectObj.Get());
                // Erased before the revive check below, so a model that may no longer come back
                // ends up with neither the old tombstone nor a new one.
                effects.erase(it);
            }
            const auto& disabled =
                _IsHeroEnemy ? team->DisabledReviveHeroLists : team->DisabledReviveEnemyLists;
            // Asked when the object arrives, not when it was requested, so a model barred in
            // between is caught as well. The fresh object then goes straight to the pool and is
            // not recorded.
            if (disabled.contains(_modelId)) {
                ReturnToEffectPool(_effectId, go);
                return;
            }
            effects[_modelId] = TombstoneEffect{_effectId, engine::Ref<engine::GameObject>(go)};
        });
}

void FightTeam::ClearTombstonsEffect(bool isHeroOrEnemy) {
    RW_PATCH_OVERLOAD(FightTeam, ClearTombstonsEffect, 0, isHeroOrEnemy);
    auto& effects = isHeroOrEnemy ? HeroTombstoneEffects : EnemeyTombstoneEffects;
    // Taken out first: a pool callback may reach the table again.
    const auto taken = std::move(effects);
    effects.clear();
    for (const auto& [modelId, tombstone] : taken)
        ReturnToEffectPool(tombstone.TombstoneEffectId, tombstone.EffectObj.Get());
    // Clearing a whole side also forgets its clone counts and barred models. The overload for a
    // single model leaves both alone.
    ClearTombstonsState(isHeroOrEnemy);
}

void FightTeam::ClearTombstonsEffect(bool isHeroOrEnemy, std::int32_t _heroId) {
    RW_PATCH_OVERLOAD(FightTeam, ClearTombstonsEffect, 1, isHeroOrEnemy, _heroId);
    auto& effects = isHeroOrEnemy ? HeroTombstoneEffects : EnemeyTombstoneEffects;
    const auto it = effects.find(_heroId);
    if (it == effects.end()) return;
    // Copied out before the erase, which would invalidate the iterator and the entry behind it.
    const TombstoneEffect tombstone = it->second;
    effects.erase(it);
    ReturnToEffectPool(tombstone.TombstoneEffectId, tombstone.EffectObj.Get());
}

void FightTeam::ClearTombstonsState(bool _isHero) {
    RW_PATCH(FightTeam, ClearTombstonsState, _isHero);
    if (_isHero) {
        HeroCloneLiveNum.clear();
        DisabledReviveHeroLists.clear();
    } else {
        EnmeyCloneLiveNum.clear();
        DisabledReviveEnemyLists.clear();
    }
}

void FightTeam::ClearTombstonsAll(bool _isHero) {
    RW_PATCH_OVERLOAD(FightTeam, ClearTombstonsAll, 0, _isHero);
    // Takes the effects, the clone counts and the barred models of the side; the dead-slot records
    // are separate and follow below.
    ClearTombstonsEffect(_isHero);
    if (_isHero)
        HeroDeadHeroSoltIdList.clear();
    else
        ResetEnemyTombstoneData();
}

// Drops only the dead-slot records. Enemy effects that are still shown keep their entries, which
// is why CheckBattleArrayOver can call this between waves.
void FightTeam::ResetEnemyTombstoneData() {
    RW_PATCH(FightTeam, ResetEnemyTombstoneData);
    EnemeyDeadHeroSoltIdList.clear();
}

void FightTeam::ClearTombstonsAll() {
    RW_PATCH_OVERLOAD(FightTeam, ClearTombstonsAll, 1);
    ClearTombstonsAll(true);
    ClearTombstonsAll(false);
}

// Moves the tombstones of fallen own units to their slots' current places once the formation has
// walked back, and updates the recorded positions to match.
void FightTeam::ResetTombstoneData() {
    RW_PATCH(FightTeam, ResetTombstoneData);
    std::vector<std::int32_t> slotIds;
    slotIds.reserve(HeroDeadHeroSoltIdList.size());
    // The ids are copied first because the second loop writes to the same map.
    for (const auto& [slotId, pos] : HeroDeadHeroSoltIdList)
        slotIds.push_back(slotId);
    for (const std::int32_t slotId : slotIds) {
        if (slotId < 1 || static_cast<std::size_t>(slotId) > slotTemplate.size()) continue;
        const std::shared_ptr<GridTemplate>& grid = slotTemplate[static_cast<std::size_t>(slotId - 1)];
        SlotModel* model = grid ? grid->slotModel.Get() : nullptr;
        engine::Transform* anchor = grid ? grid->modelTran.Get() : nullptr;
        if (!model || !anchor) continue;
        // Tombstones are stored by model id, so the slot's model gives the key. A slot without one
        // keeps its old recorded position.
        const auto it = HeroTombstoneEffects.find(model->modelTid);
        if (it == HeroTombstoneEffects.end()) continue;
        const engine::Vector3 pos = anchor->Position();
        if (engine::GameObject* go = it->second.EffectObj.Get()) go->GetTransform()->SetPosition(pos);
        // Updated even when the effect object itself no longer exists.
        HeroDeadHeroSoltIdList[slotId] = pos;
    }
}

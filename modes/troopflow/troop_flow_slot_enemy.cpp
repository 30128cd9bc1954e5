/*
 * Feeds enemies into one lane and raises the level of those already queued there. Both build entry
 * points go through Pop, which asks the pool for a plane; the delivery callback runs Release,
 * which places the plane, gives it a TroopEnemySprite and adds that to the lane's front queue in
 * TroopEnemyManager. That queue, found by the config's slotIndex, is the state shared by
 * releasing, the enableBornEnemy test and the two level methods. The level methods work out
 * attributes from the config tables through GetAttributesByLevel and hand each sprite only the
 * difference between its old and new level.
 */
#include "modes/troopflow/troop_flow_slot_enemy.h"

#include <fmt/format.h>

#include "assets/pool_manager.h"
#include "battle/flow/game_ctrl.h"
#include "battle/units/fake_behaviour_manager.h"
#include "config/data_manager.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/monster.h"
#include "config/generated/records/type_fb_TroopFlow.h"
#include "foundation/patch/patch_hook.h"
#include "modes/troopflow/troop_enemy_manager.h"
#include "modes/troopflow/troop_enemy_sprite.h"
#include "platform/base/debug_log.h"
#include "platform/base/layer_mask.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

// The model arguments reach only the patch hook, because what is released depends on
// kEnemyMonsterId and the slot's config. The list returned here is empty; look for the new enemy
// in the lane's queue, after the pool has delivered.
std::vector<ICharacter*> TroopFlowSlotEnemy::OnBuildUnit(std::int32_t _modelTid, std::int32_t _modelLv,
                                                         std::int32_t _modelDegree,
                                                         std::int32_t _modelQualityLv,
                                                         std::int32_t _modelStarLv,
                                                         std::int32_t _modelBreachLv, bool _bBornAni) {
    RW_PATCH(TroopFlowSlotEnemy, OnBuildUnit, _modelTid, _modelLv, _modelDegree, _modelQualityLv,
             _modelStarLv, _modelBreachLv, _bBornAni);
    Pop(false, 0, 0.0f, 0);
    return {};
}

std::vector<ICharacter*> TroopFlowSlotEnemy::OnTroopBuildUnit(
    std::int32_t _modelTid, std::int32_t _modelLv, std::int32_t _modelDegree, std::int32_t _modelQualityLv,
    std::int32_t _modelStarLv, std::int32_t _modelBreachLv, bool _bBornAni, std::int32_t line,
    float offsetTime, std::int32_t batchNum) {
    RW_PATCH(TroopFlowSlotEnemy, OnTroopBuildUnit, _modelTid, _modelLv, _modelDegree, _modelQualityLv,
             _modelStarLv, _modelBreachLv, _bBornAni, line, offsetTime, batchNum);
    // The timed flag makes Release use the longer loadEnemy overload and leave the plane's own
    // rotation alone; line, offsetTime and batchNum are passed through unchanged.
    Pop(true, line, offsetTime, batchNum);
    return {};
}

void TroopFlowSlotEnemy::Pop(bool timed, std::int32_t line, float offsetTime, std::int32_t batchNum) {
    PoolManager* pool = PoolManager::Instance.Get();
    if (!pool) {
        engine::Debug::LogError("TroopFlowSlotEnemy: no object pool for TroopEnemyPlane");
        return;
    }
    // The callback goes through a Ref and tests it, so it does nothing if the slot can no longer
    // be reached when the plane arrives.
    engine::Ref<TroopFlowSlotEnemy> self(this);
    pool->Pop("TroopEnemyPlane",
              engine::Unowned([self, timed, line, offsetTime, batchNum](engine::GameObject* plane) {
                  if (TroopFlowSlotEnemy* slot = self.Get())
                      slot->Release(plane, timed, line, offsetTime, batchNum);
              }));
}

// All the refusals come before the sprite is set up, so a refused plane changes neither the enemy
// count nor the queue.
bool TroopFlowSlotEnemy::Release(engine::GameObject* plane, bool timed, std::int32_t line, float offsetTime,
                                 std::int32_t batchNum) {
    RW_PATCH(TroopFlowSlotEnemy, Release, plane, timed, line, offsetTime, batchNum);
    if (!plane || !slotData || !slotData->config) return false;
    const ::monster* row = DataManager::Instance().GetMonsterById(kEnemyMonsterId);
    TroopEnemyManager& tm = TroopEnemyManager::GetInstance();
    const std::int32_t lane = slotData->config->slotIndex;
    // A lane whose queue already fills its cells has no cell for another enemy.
    if (!tm.getTargetPos(lane)) {
        engine::Debug::LogError("FindEmptySlot null");
        // The plane has already left the pool and will get no sprite, so it is destroyed here
        // instead of staying in the scene.
        engine::Object::Destroy(plane);
        return false;
    }
    plane->SetLayer(engine::LayerMask::NameToLayer("Enemy"));
    engine::Transform* t = plane->GetTransform();
    // Parenting to the slot first makes the random x offset relative to the slot. With the slot at
    // scale 4 under an unscaled parent, 0.8 becomes up to 3.2 world units to either side.
    t->SetParent(GetTransform(), true);
    if (!timed) t->SetLocalEulerAngles(slotData->eulerAngles);
    t->SetLocalPosition(engine::Vector3{engine::Random::Range(-0.8f, 0.8f), 0.0f, 0.0f});
    GameCtrl* ctrl = GameCtrl::Instance();
    // Keeping the world pose (true) preserves the place just chosen while the plane moves out from
    // under the slot. Without a GameCtrl the plane ends up with no parent.
    t->SetParent(ctrl ? ctrl->enemySpawn.Get() : nullptr, true);
    // A plane may already carry the sprite component, so it is looked up before one is added; a
    // second one on the same object would be a separate enemy script.
    auto* sprite = plane->GetComponent<TroopEnemySprite>();
    if (!sprite) sprite = FakeBehaviourManager::AddComponent<TroopEnemySprite>(plane);
    sprite->InitAttrsData(row);
    // This counter is static and so shared by all lanes; WillMaxEnemy reads it.
    TroopEnemyManager::enemySpriteNum += 1;
    tm.bundleBornPos(lane, sprite);
    if (timed)
        sprite->loadEnemy(slotData->config, line, offsetTime, batchNum);
    else
        sprite->loadEnemy(slotData->config);
    // The sprite joins the queue last, after InitAttrsData and loadEnemy, so the level methods
    // that walk the queue do not meet it half set up.
    tm.addFrontQueueEnemy(sprite);
    return true;
}

bool TroopFlowSlotEnemy::enableBornEnemy() {
    RW_PATCH(TroopFlowSlotEnemy, enableBornEnemy);
    if (!slotData || !slotData->config) return false;
    TroopEnemyManager& tm = TroopEnemyManager::GetInstance();
    const std::int32_t lane = slotData->config->slotIndex;
    const MapSlot* cell = tm.getTargetPos(lane);
    if (!cell) return false;  // a full lane
    // The comparison is strict: with the free cell at z 40, a slot centre at 40.5 may release and
    // one at exactly 40 may not.
    if (!(slotData->center.z > cell->targetZ)) return false;
    // With maxEnemyCount at 10, a queue of 9 still allows a release and a queue of 10 does not.
    return tm.getFrontEnemyQueueLen(lane) < tm.maxEnemyCount;
}

// This is a window, not a threshold: 1100 gives false, 1101 and 1199 give true, 1200 gives false
// again. A false result therefore does not tell a caller that the count is low.
bool TroopFlowSlotEnemy::WillMaxEnemy() {
    const std::int32_t n = TroopEnemyManager::enemySpriteNum;
    return n >= 1101 && n < 1200;
}

// Linear and unclamped: base 100 and plus 12 at level 5 give 160. Level 0 gives the bare base, so
// level 1 already contains one step.
float TroopFlowSlotEnemy::GetAttributeEquationByPve(float attrBase, float attrPlus, std::int32_t level) {
    return static_cast<float>(level) * attrPlus + attrBase;
}

// Looks the row up by id and passes it to the overload below. An unknown id or a soldier type
// other than the two constants gives nullopt, which callers must test.
std::optional<ObserverDictionary> TroopFlowSlotEnemy::GetAttributesByLevel(std::int32_t cfgId,
                                                                           std::int32_t soldierType,
                                                                           std::int32_t level) {
    if (soldierType == kSoldierMonster) {
        const ::monster* m = DataManager::Instance().GetMonsterById(cfgId);
        if (!m) return std::nullopt;
        return GetAttributesByLevel(nullptr, m, soldierType, level);
    }
    if (soldierType == kSoldierHero) {
        const ::hero* h = DataManager::Instance().GetHeroById(cfgId, 0, false);
        if (!h) return std::nullopt;
        return GetAttributesByLevel(h, nullptr, soldierType, level);
    }
    return std::nullopt;
}

std::optional<ObserverDictionary> TroopFlowSlotEnemy::GetAttributesByLevel(const ::hero* hero_cfg,
                                                                           const ::monster* monster_cfg,
                                                                           std::int32_t soldierType,
                                                                           std::int32_t level) {
    if (!hero_cfg && !monster_cfg) return std::nullopt;
    // The hero row counts only when the soldier type is also hero; otherwise values come from the
    // monster row, if there is one.
    const bool asHero = soldierType == kSoldierHero && hero_cfg;
    ObserverDictionary d;
    const auto perLevel = [&](float base, float plus) {
        return monster_cfg && !asHero ? GetAttributeEquationByPve(base, plus, level) : 0.0f;
    };
    // The outer test is needed although perLevel checks monster_cfg too: the arguments read the
    // row before perLevel runs.
    d.Set(AttrEnum::attBase, monster_cfg ? perLevel(monster_cfg->attBase, monster_cfg->attPlus) : 0.0f);
    d.Set(AttrEnum::defBase, monster_cfg ? perLevel(monster_cfg->defBase, monster_cfg->defPlus) : 0.0f);
    d.Set(AttrEnum::hpBase, monster_cfg ? perLevel(monster_cfg->hpBase, monster_cfg->hpPlus) : 0.0f);
    // The generic lambda lets one column picker serve both row types, so a column used here must
    // have the same name in the hero and monster tables.
    const auto col = [&](auto pick) -> float {
        if (asHero) return static_cast<float>(pick(*hero_cfg));
        return monster_cfg ? static_cast<float>(pick(*monster_cfg)) : 0.0f;
    };
    d.Set(AttrEnum::atkSpeedAdd, col([](const auto& r) { return r.attSpeedAdd; }));
    d.Set(AttrEnum::criProp, col([](const auto& r) { return r.criProp; }));
    d.Set(AttrEnum::hitProp, col([](const auto& r) { return r.hitProp; }));
    d.Set(AttrEnum::evaBaseProp, col([](const auto& r) { return r.evaBaseProp; }));
    d.Set(AttrEnum::spe, col([](const auto& r) { return r.spe; }));
    d.Set(AttrEnum::defcriProp, col([](const auto& r) { return r.defcriProp; }));
    d.Set(AttrEnum::harmReduceProp, col([](const auto& r) { return r.harmReduceProp; }));
    d.Set(AttrEnum::criDamProp, col([](const auto& r) { return r.criDamProp; }));
    if (asHero)
        d.Set(AttrEnum::moraleRise, static_cast<float>(DataManager::Instance().GetHeromoraleRise(*hero_cfg)));
    else if (monster_cfg)
        d.Set(AttrEnum::moraleRise,
              static_cast<float>(DataManager::Instance().GetMonstermoraleRise(*monster_cfg)));
    // These entries come from no table: the four bonuses start at 0 and the base attack speed at
    // 1.
    d.Set(AttrEnum::harmUpProp, 0.0f);
    d.Set(AttrEnum::moraleUpProp, 0.0f);
    d.Set(AttrEnum::cureUpProp, 0.0f);
    d.Set(AttrEnum::speProp, 0.0f);
    d.Set(AttrEnum::attSpeedBase, 1.0f);
    return d;
}

void TroopFlowSlotEnemy::UpdateEnemyAttriData(std::int32_t Lv) {
    RW_PATCH(TroopFlowSlotEnemy, UpdateEnemyAttriData, Lv);
    if (!slotData || !slotData->config) return;
    // enemy_list points at the manager's own queue; the slot does not own it.
    enemy_list = &TroopEnemyManager::GetInstance().getFrontEnemyQueue(slotData->config->slotIndex);
    // The loop walks a copy, so a change to the lane's queue during the calls below cannot
    // invalidate the iteration.
    const std::vector<TroopEnemySprite*> queue = *enemy_list;
    for (TroopEnemySprite* e : queue) {
        if (!e || e->IsNull()) continue;
        const auto before = GetAttributesByLevel(e->modelId(), kSoldierMonster, e->Level());
        const auto after = GetAttributesByLevel(e->modelId(), kSoldierMonster, Lv);
        if (before && after) {
            // Only the difference is passed, so the base cancels out: with attPlus 10, going from
            // level 3 to 5 adds 20 attack.
            e->ChangeAttrs(after->Get(AttrEnum::attBase) - before->Get(AttrEnum::attBase),
                           after->Get(AttrEnum::defBase) - before->Get(AttrEnum::defBase),
                           after->Get(AttrEnum::hpBase) - before->Get(AttrEnum::hpBase), true);
        }
        // The level must be stored after the old attributes are computed, since e->Level() is
        // their input. Repeating the call with the same Lv then gives differences of 0.
        e->SetLevel(Lv);
    }
}

// Not a plain read: it moves the first live enemy of the queue to level Lv, then returns that
// enemy's attack. The rest of the queue keeps its level, and a lane with no live enemy gives 0.
float TroopFlowSlotEnemy::GetEnemyAttriData(std::int32_t Lv) {
    RW_PATCH(TroopFlowSlotEnemy, GetEnemyAttriData, Lv);
    if (!slotData || !slotData->config) return 0.0f;
    enemy_list = &TroopEnemyManager::GetInstance().getFrontEnemyQueue(slotData->config->slotIndex);
    for (TroopEnemySprite* e : *enemy_list) {
        if (!e || e->IsNull()) continue;
        const auto before = GetAttributesByLevel(e->modelId(), kSoldierMonster, e->Level());
        const auto after = GetAttributesByLevel(e->modelId(), kSoldierMonster, Lv);
        if (before && after) {
            e->ChangeAttrs(after->Get(AttrEnum::attBase) - before->Get(AttrEnum::attBase),
                           after->Get(AttrEnum::defBase) - before->Get(AttrEnum::defBase),
                           after->Get(AttrEnum::hpBase) - before->Get(AttrEnum::hpBase), true);
        }
        e->SetLevel(Lv);
        return e->DictAttrsData().Get(AttrEnum::attBase);
    }
    return 0.0f;
}

/*
 * Summons a group of enemies at a scene zone the first time something enters its trigger, then
 * removes the zone. Awake looks up the monster row and turns the trigger off, Update switches it
 * along with the battle flow's environment flag, and OnTriggerEnter latches bSpawned, requests the
 * models and destroys the object. Each model arrives through the static OnSummoned, which works
 * only from values captured beforehand and so does not need the zone to be alive.
 */
#include "battle/units/monster_spawn.h"

#include <memory>
#include <string>

#include "assets/pool_manager.h"
#include "battle/units/enemy.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_targeting_links.h"
#include "config/data_manager.h"
#include "config/data_manager_links.h"
#include "config/generated/records/monster.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/transform.h"
#include "util/fast_layer_mask.h"
#include "util/p.h"

MonsterSpawn::MonsterSpawn() {
    RW_PATCH_CTOR(MonsterSpawn);
}

// The row, the collider reference and bSpawned start at their defaults, so a copy of a fired zone
// can fire again once its own Awake has run.
MonsterSpawn::MonsterSpawn(const MonsterSpawn& other)
    : AbsComMono(other),
      engine::PhysicsReceiver(other),
      monsterId(other.monsterId),
      summonTime(other.summonTime),
      effectId(other.effectId),
      summonCount(other.summonCount) {}

MonsterSpawn::~MonsterSpawn() = default;

void MonsterSpawn::Awake() {
    RW_PATCH(MonsterSpawn, Awake);
    mMonsterData = DataManager::Instance().GetMonsterById(monsterId);
    mCollider = GetComponent<engine::Collider>();
    // Off until Update sees the environment flag, so a unit already standing in the zone does not
    // set it off early.
    if (engine::Collider* collider = mCollider.Get()) collider->SetEnabled(false);
    bSpawned = false;
}

void MonsterSpawn::Update() {
    RW_PATCH(MonsterSpawn, Update);
    engine::Collider* collider = mCollider.Get();
    if (!collider) return;
    if (BattleLinks::Flow().bEnvironmentTriggleEable()) {
        // Testing bSpawned keeps a fired zone's trigger from being switched on again should Update
        // run before the object is gone.
        if (!collider->Enabled() && !bSpawned) collider->SetEnabled(true);
    } else if (collider->Enabled()) {
        collider->SetEnabled(false);
    }
}

void MonsterSpawn::OnTriggerEnter(engine::Collider* other) {
    RW_PATCH(MonsterSpawn, OnTriggerEnter, other);
    if (bSpawned) return;
    // Latched before any other work, so a second unit entering returns at the test above and does
    // not summon another group.
    bSpawned = true;
    if (engine::Collider* collider = mCollider.Get()) collider->SetEnabled(false);
    engine::Transform* own = GetTransform();
    const engine::Vector3 position = own->Position();
    const engine::Vector3 forward = own->Forward();
    if (const ::monster* record = mMonsterData) {
        const float life = summonTime;
        const std::int32_t effect = effectId;
        // The summons share one position and facing. A count of zero or less requests nothing, yet
        // the zone is still used up.
        for (std::int32_t i = 0; i < summonCount; ++i)
            BattleLinks::Buffs().InstantiateObj(
                record->model, "Enemy", [record, life, effect, position, forward](engine::GameObject* model) {
                    // Everything is captured by value, with no this, because the zone is destroyed
                    // at the end of this method and the model may be delivered later.
                    OnSummoned(model, record, life, effect, position, forward);
                });
    } else {
        P::LogError("MonsterSpawn: no monster row " + std::to_string(monsterId) + ", nothing summoned");
    }
    // Reported even when the monster row was missing; an entering object that resolves to no unit
    // is left out of the log.
    if (other)
        if (ICharacter* unit = FastCasterCacheExtend::FastGetCache<ICharacter>(other->GetGameObject()))
            BattleLinks::Targeting().BuffFired(*unit, monsterId);
    engine::Destroy(GetGameObject());
}

void MonsterSpawn::OnSummoned(engine::GameObject* model, const ::monster* record, float summonTime,
                              std::int32_t effectId, engine::Vector3 position, engine::Vector3 forward) {
    RW_PATCH_STATIC(MonsterSpawn, OnSummoned, model, record, summonTime, effectId, position, forward);
    if (!model || !record) return;
    const int layer = FastLayerMask::Enemy_LayerValue();
    // A negative layer is not applied, and the model keeps the one it came with.
    if (layer >= 0) model->SetLayer(layer);
    Enemy* enemy = FastCasterCacheExtend::FastGetOrAddCaster<Enemy>(model);
    if (!enemy) return;
    enemy->SetBSummon(true);
    enemy->SetSummonTime(summonTime);
    model->GetTransform()->SetParent(BattleLinks::Flow().enemySpawn());
    const std::string& name = record->model;
    // The pool key is hashed from the same model name and "Enemy" pair that the instantiation
    // request used; keep the two in step.
    enemy->InitData(record, name, PoolManager::KeyHash(PoolManager::GetModelCacheKey(name, "Enemy")), 1, 1,
                    position, std::make_shared<HeroSkinCollection>(), nullptr, 1.0f, CharacterHpType::None);
    enemy->SetPosition(position);
    enemy->SetForward(forward);
    BattleLinks::Presentation().ShowEffect(effectId, enemy, enemy);
    // Comes last, so the enemy is initialised, placed and turned before it starts to fight.
    enemy->StartFight(true);
}

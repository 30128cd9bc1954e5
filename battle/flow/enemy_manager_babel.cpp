// Tower-climb layer enemies: the layer's grid wave, the born points of the layer's scene loaded
// from its row, and each enemy a born point releases during the fight.
#include <utility>

#include "assets/pool_manager.h"
#include "battle/flow/enemy_manager.h"
#include "battle/flow/flow_helpers.h"
#include "battle/flow/game_ctrl.h"
#include "battle/targeting/fight_task_log.h"
#include "battle/units/enemy.h"
#include "battle/units/enemy_born_point.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/fight_timer_manager.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/i_tower_links.h"
#include "config/data_manager.h"
#include "config/generated/records/monster.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace {

// A born enemy starts fighting this long after it was placed (battle time).
constexpr float kBornFightDelay = 0.75f;

}  // namespace

// Starts the layer's wave as round 1 and then refreshes the born points. A wave that places
// nothing runs the callback inside SpawnEnemies, so the callback must not rely on the new layer's
// born points being loaded.
void EnemyManager::SpawnBabelEnemies(engine::Transform* trSpawn, std::int32_t fbId,
                                     std::function<void()> callback) {
    RW_PATCH(EnemyManager, SpawnBabelEnemies, trSpawn, fbId, callback);
    // The wrapper accepts an empty callback, since invoking an empty std::function would throw.
    SpawnEnemies(trSpawn, fbId, 1, [callback] {
        if (callback) callback();
    });
    // Emptied before the scene root is looked up, so a scene without that root does not keep the
    // points of the previous layer.
    if (enemyBornPoints)
        enemyBornPoints->clear();
    else
        enemyBornPoints = std::make_unique<std::vector<engine::Ref<EnemyBornPoint>>>();
    const ::tower_fb* row = DataManager::Instance().GetTownFbByLayer(fbId);
    engine::GameObject* root = engine::GameObject::Find("EnemyBornPoint");
    if (!root) return;
    *enemyBornPoints = EnemyBornPoint::LoadLayer(root->GetTransform(), row);
}

// Prepares the name and log entry now, then finishes the enemy in the pool's callback: place it,
// initialise it, announce it, and start its fight after a delay. A missing row or pool ends the
// call before anything is logged or requested.
void EnemyManager::CreateBornEnemy(engine::Transform* trBorn,
                                   const EnemyBornPoint_EnemyBornModel& currentModel) {
    RW_PATCH(EnemyManager, CreateBornEnemy, trBorn, currentModel);
    Enemy::CleanCachedAttr();
    const ::monster* row = DataManager::Instance().GetMonsterById(currentModel.id);
    PoolManager* pool = PoolManager::Instance.Get();
    if (!row || !pool) return;
    std::string name = row->model;
    // Type 2 rows add their order to the model name only above 1: model "abc" with order 3 becomes
    // "abc3", with order 1 it stays "abc".
    if (row->type == 2 && row->soldierOrder > 1) name += std::to_string(row->soldierOrder);
    const std::string modelName = GameCtrl::ModelVariantName(name);
    FightTaskLog::Instance().AddCharacterByCurrentFight(currentModel.id,
                                                        static_cast<std::int32_t>(TaskLogBattleTeam::Enemy));
    // The callback captures a Ref to the born point and a copy of the model data, so it does not
    // depend on the caller's reference staying valid.
    engine::Ref<engine::Transform> born = trBorn;
    const EnemyBornPoint_EnemyBornModel model = currentModel;
    pool->GetModelFromPoolSync(
        modelName, "Enemy", engine::Unowned([row, modelName, born, model](engine::GameObject* go) {
            GameCtrl* ctrl = GameCtrl::Instance();
            EnemyManager* manager = EnemyManager::Instance();
            engine::Transform* parent = ctrl ? ctrl->enemySpawn.Get() : nullptr;
            engine::Transform* point = born.Get();
            if (!go) return;
            // Controller, spawner and born point are looked up again on arrival. If one is gone,
            // the delivered object is destroyed, because nothing else here would take charge of
            // it.
            if (!parent || !manager || !point) {
                engine::Destroy(go);
                return;
            }
            if (model.effId > 0)
                BattleLinks::Presentation().ShowEffectNoAutoRecycleAt(model.effId, point, point, nullptr);
            // The point's local position is applied unchanged under the enemy spawn root, so it is
            // read as an offset from that root.
            const engine::Vector3 local = point->LocalPosition();
            Enemy* enemy = PlaceSpawnedEnemy(go, parent, local, manager->defAngles);
            if (!enemy) return;
            // Set before InitData; a level of 0 or less leaves the unit's own level as it is.
            if (model.lv > 0) enemy->level = model.lv;
            enemy->InitData(row, modelName,
                            PoolManager::KeyHash(PoolManager::GetModelCacheKey(modelName, "Enemy")), 155, 155,
                            local, std::make_shared<HeroSkinCollection>(HeroSkinCollection::Value0()),
                            nullptr, 1.0f, CharacterHpType::None);
            flow_detail::Fire("UpdateAliveSoldiers");
            // The same alive-count event that was just fired is also recorded for replays. It
            // carries no values, so one static factory serves all born enemies.
            static const IReplayLinks::EventFactory kAliveEvent = [] {
                return std::optional<RecordedEvent>(
                    RecordedEvent{nullptr, RecordedGlobalEventKind::UpdateAliveSoldiers, {}});
            };
            BattleLinks::Replay().RecordValuesEvent(kAliveEvent);
            // The timer holds a LiveRef instead of a raw pointer, because the enemy can die or go
            // away during the delay. An enemy placed at battle time 10 is checked again at 10.75
            // and skipped if it is no longer alive.
            LiveRef<Enemy> unit(enemy);
            FightTimerManager::AddTimer(
                [unit] {
                    Enemy* e = unit.Get();
                    if (!e || !FakeBehaviour::Alive(e) || e->BDead()) return;
                    // The tower's attribute changes go in before the fight starts, so the enemy
                    // does not begin fighting without them.
                    BattleLinks::Tower().SetBabelEnemyFixAttrs(*e);
                    e->StartFight(true);
                },
                kBornFightDelay);
        }));
}

bool EnemyManager::IsEnemyBornOver() {
    RW_PATCH(EnemyManager, IsEnemyBornOver);
    // No list at all counts as over, so a battle that never loaded born points is not held up
    // waiting for them.
    return !enemyBornPoints || EnemyBornPoint::AllBornOver(*enemyBornPoints);
}

void EnemyManager::ClearEnemyBornPoints() {
    RW_PATCH(EnemyManager, ClearEnemyBornPoints);
    if (enemyBornPoints) enemyBornPoints->clear();
    // Dropping the list, not just emptying it, makes IsEnemyBornOver answer true until
    // SpawnBabelEnemies creates a new one.
    enemyBornPoints.reset();
}

// The spawner's queue of waves, the tick of the current one and the making of each monster.
#include "modes/tower/tower_spawner.h"

#include <fmt/format.h>

#include <utility>

#include "assets/pool_manager.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/recorded_model.h"
#include "config/data_manager.h"
#include "config/data_manager_links.h"
#include "config/generated/records/monster.h"
#include "foundation/patch/patch_hook.h"
#include "modes/tower/tower_defense_manager.h"
#include "modes/tower/tower_enemy.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace {

// The pool request and the cache key hashed for the unit both use this variant, so the two have to
// stay the same or the hash would name another pool entry.
constexpr const char* kVariant = "Enemy";
// Shared by all monsters made here, so it cannot tell them apart; their place in the wave is set
// through SetTowerIndex.
constexpr std::int32_t kSlotId = 9999999;

}  // namespace

TowerSpawner::Task::Task(std::int32_t seq, std::vector<std::int32_t> monsterIds, std::vector<float> times,
                         std::vector<std::int32_t> monsterLevel, std::int32_t bossId, std::int32_t bossLevel,
                         std::string bosses)
    : seq(seq),
      monsterIds(std::move(monsterIds)),
      times(std::move(times)),
      monsterLevel(std::move(monsterLevel)),
      bossId(bossId),
      bossLevel(bossLevel),
      bosses(std::move(bosses)) {
    // The vector and string parameters were moved from above and hide the members of the same
    // name, hence this-> here and below.
    RW_PATCH_CTOR(Task, seq, this->monsterIds, this->times, this->monsterLevel, bossId, bossLevel,
                  this->bosses);
    // The first entry is the delay before the first monster. With no times the interval is 0, and
    // the first tick already spawns.
    interval = this->times.empty() ? 0.0f : this->times.front();
}

// Builds the callback that reports one spawn to the manager. It captures only values, never the
// task, so it stays valid however late the model arrives. A null enemy is reported as a failure,
// so each requested monster is accounted for.
TowerSpawner::Task::Callback TowerSpawner::Task::Arrival(std::int32_t position,
                                                         engine::Vector3 end_point) const {
    const std::int32_t wave = seq;
    return [position, end_point, wave](TowerEnemy* enemy) {
        if (!enemy) {
            TowerDefenseManager::PushEnemyFail();
            return;
        }
        // The index is set before the manager receives the enemy. The walk is started on the enemy
        // itself, not on the task.
        enemy->SetTowerIndex(position);
        TowerDefenseManager::PushEnemy(enemy);
        enemy->StartCoroutine(enemy->StartTowerMove(wave, end_point));
    };
}

// Adds the frame time to clock and releases at most one monster per call. The call that releases
// the last monster already returns false, so Update can move on in the same tick. With times {2,
// 5, 3}, monster 0 comes after 2 seconds, monster 1 another 2 seconds later and monster 2 another
// 5 seconds after that.
bool TowerSpawner::Task::Spawn(engine::Vector3 start_point, engine::Vector3 end_point) {
    RW_PATCH(Task, Spawn, start_point, end_point);
    const std::int32_t count = MonsterCount();
    // Covers an empty wave as well as a finished one, and keeps the index into monsterIds in
    // range.
    if (index >= count) return false;
    clock += engine::Time::DeltaTime();
    if (clock < interval) return true;
    // The overshoot is dropped, not carried over: at interval 1.0 a clock of 1.03 restarts from 0,
    // so long frames stretch the wave a little.
    clock = 0.0f;
    const std::int32_t i = index;
    const auto at = static_cast<std::size_t>(i);
    // monsterLevel may be shorter than monsterIds; monsters past its end get level 1.
    const std::int32_t level = at < monsterLevel.size() ? monsterLevel[at] : 1;
    // Positions are 1-based, so the monster at index 0 arrives as 1.
    SpawnEnemy(BattleLinks::Flow().enemySpawn(), monsterIds[at], start_point, level,
               Arrival(i + 1, end_point));
    engine::Debug::Log(fmt::format("SpawnEnemy={},{},{},{}", seq, i, count, monsterIds[at]));
    // Once times runs out the interval is 0, and the remaining monsters follow one per tick.
    interval = at < times.size() ? times[at] : 0.0f;
    index = i + 1;
    return index < count;
}

// Leaves index and clock alone, so the boss can come at any point of the wave. True means that the
// spawn was requested; a failure shows only in the callback. The boss takes the position after the
// last monster, 11 in a wave of 10.
bool TowerSpawner::Task::SpawnBoss(engine::Vector3 start_point, engine::Vector3 end_point) {
    RW_PATCH(Task, SpawnBoss, start_point, end_point);
    if (bossId == 0) return false;
    SpawnEnemy(BattleLinks::Flow().enemySpawn(), bossId, start_point, bossLevel,
               Arrival(MonsterCount() + 1, end_point));
    return true;
}

// Resolves the row and the model name, then asks the pool for the model. The rest happens in
// OnSpawnEnemyCallback once the pool answers.
void TowerSpawner::Task::SpawnEnemy(engine::Transform* trSpawn, std::int32_t monsterId,
                                    engine::Vector3 start_point, std::int32_t modelLv, Callback _callback) {
    RW_PATCH(Task, SpawnEnemy, trSpawn, monsterId, start_point, modelLv, _callback);
    const ::monster* tbMonster = DataManager::Instance().GetMonsterById(monsterId);
    PoolManager* pool = PoolManager::Instance.Get();
    if (!tbMonster || !pool) {
        // No row or no pool gives no model: the wave counts it as a failed spawn.
        engine::Debug::LogError(fmt::format("TowerSpawner: monster {} cannot be made", monsterId));
        if (_callback) _callback(nullptr);
        return;
    }
    std::string modelName = tbMonster->model;
    // For this type the order number is appended before the variant lookup: model "abc" with
    // soldierOrder 3 is looked up as "abc3", with soldierOrder 1 as "abc".
    if (tbMonster->type == 2) {
        if (tbMonster->soldierOrder > 1) modelName += std::to_string(tbMonster->soldierOrder);
        modelName = BattleLinks::Flow().ModelVariantName(modelName);
    }
    // The root may be gone by the time the model arrives, so it is held as a reference and read
    // again on completion.
    engine::Ref<engine::Transform> root(trSpawn);
    // A load that completes later keeps its task.
    std::shared_ptr<Task> keep = weak_from_this().lock();
    pool->GetModelFromPoolSync(
        modelName, kVariant,
        engine::Unowned([this, keep, tbMonster, modelName, root, monsterId, start_point, modelLv,
                         callback = std::move(_callback)](engine::GameObject* go) {
            (void)keep;
            OnSpawnEnemyCallback(go, tbMonster, modelName, root.Get(), monsterId, start_point, modelLv,
                                 callback);
        }),
        ReLoadClassify::TemporaryCache, eResCachePolicy::SceneCache);
}

// Turns a pooled model into a placed, initialised enemy. Each way out runs the callback once, with
// null for a failure; a new early return must do the same or the wave loses count of a monster.
void TowerSpawner::Task::OnSpawnEnemyCallback(engine::GameObject* enemy, const ::monster* tbMonster,
                                              const std::string& modelName, engine::Transform* trSpawn,
                                              std::int32_t monsterId, engine::Vector3 start_point,
                                              std::int32_t modelLv, const Callback& _callback) {
    RW_PATCH(Task, OnSpawnEnemyCallback, enemy, tbMonster, modelName, trSpawn, monsterId, start_point,
             modelLv, _callback);
    if (!enemy) {
        if (_callback) _callback(nullptr);
        return;
    }
    if (!trSpawn) {
        // Without the enemy root the model cannot join the battle; it still counts, as a failed
        // spawn, so that its wave can end.
        engine::Destroy(enemy);
        engine::Debug::LogError(fmt::format("TowerSpawner: no enemy root for monster {}", monsterId));
        if (_callback) _callback(nullptr);
        return;
    }
    RecordedModel::RecordPooled(enemy, modelName);
    engine::Transform* t = enemy->GetTransform();
    // Parenting comes first because the position and angles below are local: start_point is
    // relative to the enemy root.
    t->SetParent(trSpawn, false);
    BattleLinks::Replay().UpdateParent(enemy);
    t->SetLocalPosition(start_point);
    t->SetLocalEulerAngles(defAngles);
    // A model from the pool may still carry the component of its last use, which is why it is
    // fetched or added here and cleared before the new level and data are set.
    TowerEnemy* unit = FastCasterCacheExtend::FastGetOrAddCaster<TowerEnemy>(enemy);
    enemy->SetActive(true);
    BattleLinks::Replay().RecordActive(enemy);
    if (!unit) {
        if (_callback) _callback(nullptr);
        return;
    }
    unit->Clear();
    unit->SetLevel(modelLv);
    unit->InitData(tbMonster, modelName,
                   PoolManager::KeyHash(PoolManager::GetModelCacheKey(modelName, kVariant)), 0, kSlotId,
                   start_point, std::make_shared<HeroSkinCollection>(HeroSkinCollection::Value0()), nullptr,
                   1.0f, CharacterHpType::None);
    if (_callback) _callback(unit);
}

TowerSpawner::TowerSpawner(engine::Vector3 start_point, engine::Vector3 end_point)
    : start_point(start_point), end_point(end_point) {
    RW_PATCH_CTOR(TowerSpawner, start_point, end_point);
}

// Waves may queue up, but the boss and the total describe only the wave added last: after waves of
// 10 and 5 monsters GetTotal gives 5. A wave without a boss also drops a boss not yet released.
void TowerSpawner::AddTask(std::shared_ptr<Task> t) {
    RW_PATCH(TowerSpawner, AddTask, t);
    if (!t) return;
    // Both reads of t must stay ahead of the move into the queue.
    task_boss = t->bossId >= 1 ? t : nullptr;
    monster_count = t->MonsterCount();
    tasks.push_back(std::move(t));
}

// Ticks the current wave. When it has nothing left the next one is taken at once, but its clock
// first advances on the following call.
void TowerSpawner::Update() {
    RW_PATCH(TowerSpawner, Update);
    if (task_curr && task_curr->Spawn(start_point, end_point)) return;
    if (!tasks.empty()) {
        task_curr = tasks.front();
        tasks.pop_front();
    } else {
        task_curr = nullptr;
    }
}

// True once no wave is left to release; monsters still loading or fighting, and an unreleased
// boss, do not count.
bool TowerSpawner::IsEnd() const {
    return !task_curr && tasks.empty();
}

std::int32_t TowerSpawner::GetTotal() const {
    return monster_count;
}

// Gives -1 when the last added wave has no boss, and also once the boss has been released.
std::int32_t TowerSpawner::GetBoss() const {
    return task_boss ? task_boss->bossId : -1;
}

// Releases the boss once per wave: task_boss is emptied before the spawn, so a second call returns
// false. The local pointer keeps the task alive during the call even if the queue has dropped it.
bool TowerSpawner::SpawnBoss() {
    RW_PATCH(TowerSpawner, SpawnBoss);
    if (!task_boss) return false;
    std::shared_ptr<Task> boss = std::move(task_boss);
    task_boss = nullptr;
    boss->SpawnBoss(start_point, end_point);
    return true;
}

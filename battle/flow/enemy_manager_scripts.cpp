// What the scripts see of the enemy spawner.
#include <optional>

#include "battle/flow/enemy_manager.h"
#include "config/data_manager.h"
#include "config/generated/records/fb.h"
#include "foundation/base/delegate.h"
#include "platform/core/transform.h"
#include "script/lua/script_binder.h"

// Registers the spawner with the script binder, so that scripts can start spawns, destroy enemies
// and read or set a few counters and ids. Spawn calls that take a callback turn the script's
// delegate into a std::function first, and wave lists go back as copies, so a script cannot change
// the spawner's own list through them.
void EnemyManager::BindScript(ScriptBinder& b) {
    using Done = Delegate<void()>;
    // A script callback as the spawner's done callback (none stays none).
    auto done = [](Done callback) -> std::function<void()> {
        // The test is needed because a lambda around an empty delegate would look like a real
        // callback to the spawner.
        if (!callback) return nullptr;
        return [callback] { callback(); };
    };
    b.Class<EnemyManager>()
        .StaticProperty("instance", [] { return EnemyManager::Instance(); })
        .Static("DestroyAllEnemy", &EnemyManager::DestroyAllEnemy)
        .Method("SpawnEnemies",
                [done](EnemyManager& self, engine::Transform* trSpawn, std::int32_t curGuan,
                       std::int32_t round, Done callback) {
                    // A null list, which means no wave rows, reaches the script as an empty one.
                    const WaveRows* list = self.SpawnEnemies(trSpawn, curGuan, round, done(callback));
                    return list ? *list : WaveRows{};
                })
        .Method("SpawnEnemiesByRow",
                [](EnemyManager& self, engine::Transform* trSpawn, std::int32_t fbId, std::int32_t round,
                   std::int32_t level) {
                    // Here the stage row is looked up by its id and passed on with a level; this
                    // form takes no callback.
                    const WaveRows* list =
                        self.SpawnEnemies(trSpawn, DataManager::Instance().GetFbById(fbId), round, level);
                    return list ? *list : WaveRows{};
                })
        .Method("SpawnTroopFlowEnemies", &EnemyManager::SpawnTroopFlowEnemies)
        .Method("SpawnNeutralTownEnemies", &EnemyManager::SpawnNeutralTownEnemies)
        .Method(
            "SpawnAtkCityEnemies",
            [done](EnemyManager& self, engine::Transform* trSpawn, std::int32_t curGuan, std::int32_t modelLv,
                   Done callback) { self.SpawnAtkCityEnemies(trSpawn, curGuan, modelLv, done(callback)); })
        .Property("monsterList",
                  [](EnemyManager& self) { return self.monsterList ? *self.monsterList : WaveRows{}; })
        .Field("RowOneZPositon", &EnemyManager::RowOneZPositon)
        .Field("monsterBossId", &EnemyManager::monsterBossId)
        .Field("m_opponentUserId", &EnemyManager::m_opponentUserId)
        .Field("pvpEnemyNum", &EnemyManager::pvpEnemyNum)
        .Field("pvpEnemyOverNum", &EnemyManager::pvpEnemyOverNum);
}

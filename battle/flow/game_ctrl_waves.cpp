// GameCtrl's calls of the enemy spawner for the stage: the first wave at once
// (EnemyManager.instance.SpawnEnemies(enemySpawn, stageId, 1, null)) and spread over frames
// (SpawnEnemiesE, run as the controller's routine). Without a spawner in the scene the done step
// runs at once, so the entry never waits for a wave that cannot come.
#include <utility>

#include "battle/flow/enemy_manager.h"
#include "battle/flow/game_ctrl.h"
#include "platform/core/transform.h"

void GameCtrl::SpawnStageEnemies(std::int32_t stageId, std::function<void()> done) {
    RW_PATCH(GameCtrl, SpawnStageEnemies, stageId, done);
    EnemyManager* spawner = EnemyManager::Instance();
    if (!spawner) {
        if (done) done();
        return;
    }
    spawner->SpawnEnemies(enemySpawn.Get(), stageId, 1, std::move(done));
}

void GameCtrl::SpawnStageEnemiesE(std::int32_t stageId, std::function<void()> done) {
    RW_PATCH(GameCtrl, SpawnStageEnemiesE, stageId, done);
    EnemyManager* spawner = EnemyManager::Instance();
    if (!spawner) {
        if (done) done();
        return;
    }
    StartCoroutine(spawner->SpawnEnemiesE(enemySpawn.Get(), stageId, 1, std::move(done)));
}

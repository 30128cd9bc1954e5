// GameCtrl's calls of the enemy spawner for the stage: the first wave at once
// (EnemyManager.instance.SpawnEnemies(enemySpawn, stageId, 1, null)) and spread over frames
// (SpawnEnemiesE). Until the spawner answers here, each runs its done step at once.
#include <utility>

#include "battle/flow/game_ctrl.h"

void GameCtrl::SpawnStageEnemies(std::int32_t stageId, std::function<void()> done) {
    RW_PATCH(GameCtrl, SpawnStageEnemies, stageId, done);
    (void)stageId;
    if (done) done();
}

void GameCtrl::SpawnStageEnemiesE(std::int32_t stageId, std::function<void()> done) {
    RW_PATCH(GameCtrl, SpawnStageEnemiesE, stageId, done);
    (void)stageId;
    if (done) done();
}

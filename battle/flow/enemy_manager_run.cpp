// The test run's enemy side: the session's enemy rows spawned in place of the stage's waves.
#include <algorithm>
#include <string>

#include "battle/flow/enemy_manager.h"
#include "battle/units/battle_links.h"
#include "battle/units/i_presentation_links.h"
#include "util/p.h"

// Replaces whatever stands under the spawn root with the enemies of a test session. Old enemies
// and scene objects go first, and dicPoses is emptied so that the lookup in initMonster cannot
// find a position from an earlier spawn. The scene objects are generated last, even when the
// session had no rows.
void EnemyManager::SpawnEnemiesRun(engine::Transform* spawnRoot, std::int32_t stageId, std::int32_t round) {
    RW_PATCH(EnemyManager, SpawnEnemiesRun, spawnRoot, stageId, round);
    recycleMonster(spawnRoot);
    hideSceneThings();
    dicPoses.clear();
    initMonster(spawnRoot, stageId, round);
    genSceneThings();
}

void EnemyManager::recycleMonster(engine::Transform* spawnRoot) {
    RW_PATCH(EnemyManager, recycleMonster, spawnRoot);
    monsterBoss = nullptr;
    DestroyAllEnemy(spawnRoot);
}

void EnemyManager::hideSceneThings() {
    RW_PATCH(EnemyManager, hideSceneThings);
    BattleLinks::Presentation().hideSceneThings();
}

void EnemyManager::initMonster(engine::Transform* spawnRoot, std::int32_t stageId, std::int32_t round) {
    RW_PATCH(EnemyManager, initMonster, spawnRoot, stageId, round);
    // An unset runEnemies hook counts as an unknown session, and in both cases the method logs and
    // leaves furthestEnemyPos alone.
    const std::optional<std::vector<RunEnemy>> rows = runEnemies ? runEnemies(stageId) : std::nullopt;
    if (!rows || rows->empty()) {
        P::LogError("test run: " + std::string(rows ? "session " : "no session ") + std::to_string(stageId) +
                    (rows ? " has no enemy rows" : "") + "; no enemies spawned, the furthest enemy kept");
        return;
    }
    // The starting value gives way to the lowest index found: rows at 4, 2 and 7 give 2, whose
    // position then sets the furthest enemy.
    std::int32_t minIndex = kNoSpawnIndex;
    for (const RunEnemy& row : *rows) {
        SpawnEnemy(spawnRoot, row.monsterId, row.index, row.modelLv, nullptr, nullptr);
        minIndex = std::min(minIndex, row.index);
    }
    if (dicPoses.find(minIndex) == dicPoses.end())
        P::LogError("test run: spawn index " + std::to_string(minIndex) +
                    " has no position; the furthest enemy kept");
    SetFurthestFrom(minIndex);
}

void EnemyManager::genSceneThings() {
    RW_PATCH(EnemyManager, genSceneThings);
    BattleLinks::Presentation().genSceneThings();
}

/*
 * Startup installs the two hooks by which the boot enters the test run and the enemy spawner gets
 * a session's rows, and Reset clears both; the hooks find the current flow when called, not when
 * installed.
 */
#include "simulation/test_run_startup.h"

#include <memory>

#include "battle/flow/enemy_manager.h"
#include "boot/procedures/test_run_links.h"
#include "simulation/test_run_game.h"

namespace {

class TestRunEntrance : public ITestRunLinks {
public:
    void GameInit() override { TestRunGame::Current()->GameInit(); }
};

// An unknown session gives nullopt, while a known one without enemies gives an empty list.
std::optional<std::vector<EnemyManager::RunEnemy>> TestRunEnemies(std::int32_t session) {
    const std::shared_ptr<TestRunGame> flow = TestRunGame::Current();
    const GameRunTeamConfig::Session* s = flow->GetSessionInfo(session);
    if (!s) return std::nullopt;
    std::vector<EnemyManager::RunEnemy> rows;
    for (const gamerunroleinfo* row : s->EnemyTeam)
        if (row) rows.push_back({row->soldierId, row->slotId, row->soldierLv});
    return rows;
}

}  // namespace

namespace TestRunStartup {

void Startup() {
    TestRunLinks::Set(std::make_shared<TestRunEntrance>());
    EnemyManager::runEnemies = &TestRunEnemies;
}

void Reset() {
    TestRunLinks::Set(nullptr);
    EnemyManager::runEnemies = nullptr;
}

}  // namespace TestRunStartup

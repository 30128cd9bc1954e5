// The spawner: the intervals of a wave, the latest wave's count and boss, the end of spawning and
// the wave positions of the monsters it makes.
#include <gtest/gtest.h>

#include "modes/tower/tests/td_wave_fixture.h"

namespace {

using engine::Vector3;
using td_test::TDM;

// Replaces model loading by an immediate spawn, so the time in spawnedAt is the moment the task
// asked for a monster. Some tests drive the spawner member directly, others go through TDM and its
// own list of spawners.
class TowerSpawnerTest : public td_test::WaveFixture {
protected:
    TowerSpawnerTest() {
        Monster(1001);
        Monster(9009, true);
        // Models come at once: each spawn is made on the mesh and its time kept.
        Rw::Patch::Registry::Instance()
            .Find("TowerSpawner.Task", "SpawnEnemy")
            ->Set<void(TowerSpawner::Task*, engine::Transform*, std::int32_t, Vector3, std::int32_t,
                       TowerSpawner::Task::Callback)>([this](TowerSpawner::Task*, engine::Transform*,
                                                             std::int32_t id, Vector3 at, std::int32_t,
                                                             TowerSpawner::Task::Callback cb) {
                spawnedAt.push_back(engine::Time::GetTime());
                cb(MakeEnemy(id, at, 0));
            });
    }
    static std::shared_ptr<TowerSpawner::Task> Task(std::vector<float> times, std::int32_t bossId = 0) {
        // Both lists take their length from times and so must be built before times is moved into
        // the task; ids, times and levels stay equally long.
        std::vector<std::int32_t> ids(times.size(), 1001), levels(times.size(), 1);
        return std::make_shared<TowerSpawner::Task>(1, ids, std::move(times), levels, bossId, 1, "");
    }
    std::vector<float> spawnedAt;
    TowerSpawner spawner{Vector3{0, 0, 20}, Vector3{}};
};

TEST_F(TowerSpawnerTest, TimesTwoThreeFourSpawnAtTwoFourAndSevenSecondsAndEndInTheLastTick) {
    spawner.AddTask(Task({2, 3, 4}));
    // The first Update only takes the task from the queue. The clock is read after it, so the
    // delays count from the moment the task is current.
    spawner.Update();  // it becomes current
    const float start = engine::Time::GetTime();
    bool endedWithLast = false;
    // Runs two seconds past the last expected spawn, so that a fourth one would show up in the
    // count.
    while (engine::Time::GetTime() - start < 9.0f) {
        player.RunFrame();
        const std::size_t before = spawnedAt.size();
        spawner.Update();
        // Samples IsEnd in the very tick that takes the count from 2 to 3, since the end has to be
        // reported without a further Update.
        if (spawnedAt.size() == 3 && before == 2) endedWithLast = spawner.IsEnd();
    }
    ASSERT_EQ(spawnedAt.size(), 3u);
    const float frame = 0.021f;
    // The gaps are 2, 2 and 3 seconds: the first value is waited for twice, then the second, and
    // the 4 delays nothing. Each spawn can be up to a frame late and the lateness adds up, hence
    // one, two and three frames of tolerance.
    EXPECT_NEAR(spawnedAt[0] - start, 2.0f, frame);
    EXPECT_NEAR(spawnedAt[1] - start, 4.0f, 2 * frame);
    EXPECT_NEAR(spawnedAt[2] - start, 7.0f, 3 * frame);
    EXPECT_TRUE(endedWithLast);
}

TEST_F(TowerSpawnerTest, TheLatestTaskGivesTotalAndBossAndTheBossSpawnsOnce) {
    spawner.AddTask(Task({1, 1, 1}, 9009));
    spawner.AddTask(Task({1, 1}, 9009));
    // The total is that of the second task, 2, and not the sum 5.
    EXPECT_EQ(spawner.GetTotal(), 2);
    EXPECT_EQ(spawner.GetBoss(), 9009);
    EXPECT_TRUE(spawner.SpawnBoss());
    // The first call uses the boss up: GetBoss falls to -1 and a second call spawns nothing. No
    // Update has run, so the single recorded spawn is the boss.
    EXPECT_FALSE(spawner.SpawnBoss());
    EXPECT_EQ(spawner.GetBoss(), -1);
    EXPECT_EQ(spawnedAt.size(), 1u);
    spawner.AddTask(Task({1}));
    EXPECT_EQ(spawner.GetBoss(), -1) << "a task without a boss clears it";
}

TEST_F(TowerSpawnerTest, MonstersOfAWaveAreNumberedOneToNAndItsBossNPlusOne) {
    TDM::spawners.push_back(std::make_unique<TowerSpawner>(Vector3{0, 0, 20}, Vector3{}));
    TDM::curr_seq = 3;
    // Monsters are separated by & and each may carry its interval after a bar; the last one has
    // none. The boss is made only by the SpawnBoss call below, which is why it gets number 4 after
    // the three monsters.
    TDM::OnWaveStart(0, "1001|0.1&1001|0.1&1001", 1, 0, 9009, 1, "");
    for (int i = 0; i < 40; ++i) {
        player.RunFrame();
        TDM::UpdateSpawn();
    }
    TDM::SpawnBoss();
    std::vector<std::int32_t> positions;
    for (const auto& e : TDM::enemys)
        positions.push_back(e->tower_index());
    EXPECT_EQ(positions, (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(TDM::curr_spawn, (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(TDM::enemys[3]->state, TowerEnemy::State::None) << "its walk starts half a second later";
    // 0.6 seconds is just past the half second before the walk, so the boss should now be moving
    // with the curr_seq set above.
    RunUntil(engine::Time::GetTime() + 0.6f);
    EXPECT_EQ(TDM::enemys[3]->seq, 3);
    EXPECT_EQ(TDM::enemys[3]->state, TowerEnemy::State::Move);
    EXPECT_TRUE(TDM::AllSpawnOver());
}

TEST_F(TowerSpawnerTest, AMissingModelCountsAFailedSpawn) {
    // Removes the immediate spawn, so the real SpawnEnemy runs and meets an id without a row.
    Rw::Patch::Registry::Instance().Find("TowerSpawner.Task", "SpawnEnemy")->Clear();
    TDM::spawners.push_back(std::make_unique<TowerSpawner>(Vector3{0, 0, 20}, Vector3{}));
    TDM::OnWaveStart(0, "4242", 1, 0, 0, 0, "");  // no monster row
    TDM::UpdateSpawn();
    player.RunFrame();
    // As in the interval test, the first update makes the task current and a later one, after a
    // frame has passed, tries the spawn.
    TDM::UpdateSpawn();
    EXPECT_EQ(TDM::curr_spawn_fail, 1);
}

}  // namespace
